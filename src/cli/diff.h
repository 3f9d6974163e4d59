#pragma once
// diff: the paired monsters' differing values, the missing and the extra monsters, and the Mob
// IDs held more than once, from the comparison module's pairing.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/loaded_file.h"

namespace mobstat::cli {

struct FieldDifference {
  int column;
  std::string label;  // in ORIGINAL's header line
  std::string original;
  std::string edit;
  std::optional<std::string> originalMeaning;
  std::optional<std::string> editMeaning;
};

struct ChangedMonster {
  std::string id;
  std::string name;  // ORIGINAL's display name
  int originalLine;
  int editLine;
  std::vector<FieldDifference> fields;
};

struct UnpairedMonster {
  std::string id;
  std::string name;
  int line;
};

struct DuplicateLines {
  std::string id;
  std::vector<int> lines;
};

struct Differences {
  std::string originalPath;
  std::string editPath;
  int originalMonsters = 0;
  int editMonsters = 0;
  std::vector<ChangedMonster> changed;
  std::vector<UnpairedMonster> missing;  // in ORIGINAL, not in EDIT
  std::vector<UnpairedMonster> extra;    // in EDIT, not in ORIGINAL
  std::vector<DuplicateLines> originalDuplicates;
  std::vector<DuplicateLines> editDuplicates;
  // EDIT rows that no monster pairs with although their Mob ID is in ORIGINAL (later rows of a
  // duplicate Mob ID).
  int unpairedDuplicates = 0;

  bool any() const {
    return !changed.empty() || !missing.empty() || !extra.empty() || unpairedDuplicates > 0;
  }
};

Differences Diff(const LoadedFile& original, const LoadedFile& edit,
                 const std::vector<int>& columns);
// Prints the differences in the format; returns the exit status (0 or 1).
int ReportDifferences(const Differences& d, Format format, std::ostream& out);

}  // namespace mobstat::cli
