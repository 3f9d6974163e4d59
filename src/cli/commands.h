#pragma once
// The commands that change data, through the headless window. Both throw CliError and change
// no file when they cannot be carried out.

#include <ostream>

#include "cli/arguments.h"
#include "db/file_layer.h"

namespace mobstat::cli {

// The report goes to `out`, the summary for people to `err`; files are written through `writer`.
int RunRewrite(const Arguments& args, std::ostream& out, std::ostream& err,
               db::files::FileWriter& writer);
int RunAddMissing(const Arguments& args, std::ostream& out, std::ostream& err,
                  db::files::FileWriter& writer);

}  // namespace mobstat::cli
