#pragma once
// diff: the paired monsters' differing values, the missing and the extra monsters, and the Mob
// IDs held more than once, from the comparison module's pairing. The report is written straight
// from the two tables and the comparison, so that its size costs no memory.

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/loaded_file.h"
#include "compare/comparison.h"
#include "db/json_writer.h"

namespace mobstat::cli {

struct Differences {
  const LoadedFile* original = nullptr;
  const LoadedFile* edit = nullptr;
  compare::Comparison comparison;
  std::vector<std::string> labels;  // [column], ORIGINAL's header labels
  // EDIT rows that no monster pairs with: those whose Mob ID ORIGINAL lacks (extra), and the
  // later rows of a Mob ID held more than once.
  std::vector<int> extraRows;
  int unpairedDuplicates = 0;

  // Anything to report: duplicates count too.
  bool any() const {
    return !comparison.differingPages().empty() || !extraRows.empty() || unpairedDuplicates > 0 ||
           !comparison.originalDuplicates().empty() || !comparison.editDuplicates().empty();
  }
};

Differences Diff(const LoadedFile& original, const LoadedFile& edit,
                 const std::vector<int>& columns);
// Prints the differences in the format; returns the exit status (0 or 1).
int ReportDifferences(const Differences& d, Format format, std::ostream& out);

// A report's list of the Mob IDs of `file` used more than once, as member `name`:
// [{"id": ID, "lines": [L, ...]}, ...]. The diff and merge reports share it.
void WriteDuplicates(db::JsonWriter& json, const char* name,
                     const std::vector<compare::DuplicateId>& list, const LoadedFile& file);

}  // namespace mobstat::cli
