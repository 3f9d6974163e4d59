#pragma once
// The commands that change data, through the headless window. Both throw CliError and change
// no file when they cannot be carried out.

#include <ostream>

#include "cli/arguments.h"

namespace mobstat::cli {

// The report goes to `out`, the summary for people to `err`.
int RunRewrite(const Arguments& args, std::ostream& out, std::ostream& err);
int RunAddMissing(const Arguments& args, std::ostream& out, std::ostream& err);

}  // namespace mobstat::cli
