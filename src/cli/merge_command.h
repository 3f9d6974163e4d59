#pragma once
// merge: carries an upstream update over an edited database with the window's three-way merge
// (merge/merge.h), reports it and writes the merged table as the window's Save writes it.

#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/loaded_file.h"
#include "db/file_layer.h"
#include "merge/merge.h"

namespace mobstat::cli {

// The report goes to `out`, the summary for people to `err`; the file is written through
// `writer`. Throws CliError and changes no file when the merge cannot be carried out.
int RunMerge(const Arguments& args, std::ostream& out, std::ostream& err,
             db::files::FileWriter& writer);

struct MergeInputs {
  const LoadedFile& base;
  const LoadedFile& upstream;
  const LoadedFile& edit;
};

struct MergeOutcome {
  std::string output;  // EDIT's path without --output
  bool written = false;
  bool dryRun = false;
  // One per conflict in plan order; empty while they are left unresolved.
  std::vector<merge::Side> choices;
  bool dropRemovedUpstream = false;
};

void WriteMergeReport(const merge::Plan& plan, const MergeInputs& files,
                      const MergeOutcome& outcome, Format format, std::ostream& out);

}  // namespace mobstat::cli
