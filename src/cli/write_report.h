#pragma once
// The reports of the commands that write (rewrite, add-missing): what changed or would change,
// for scripts (JSON) and for people (text). The summary for people goes to standard error.

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"

namespace mobstat::cli {

struct FieldChange {
  int column;
  std::string label;  // in ORIGINAL's header line
  std::string before;
  std::string after;
};

struct RewrittenRow {
  std::string id;
  std::string name;  // the row's display name as written
  int editLine;
  std::vector<FieldChange> fields;
};

struct AddedMonster {
  std::string id;
  std::string name;
  int originalLine;
};

// The files of a writing command and whether the output is (or would be) written.
struct WriteTarget {
  std::string original;
  std::string edit;
  std::string output;  // EDIT without --output
  bool written = false;
  bool dryRun = false;
};

void WriteRewriteReport(const WriteTarget& target, const std::vector<RewrittenRow>& changed,
                        Format format, std::ostream& out);
// One line per added monster in text; the JSON object otherwise.
void WriteAddReport(const WriteTarget& target, const std::vector<AddedMonster>& added,
                    Format format, std::ostream& out);

}  // namespace mobstat::cli
