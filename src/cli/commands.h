#pragma once
// The commands that change data, through the headless window. Both throw CliError and change
// no file when they cannot be carried out.

#include <ostream>

#include "cli/arguments.h"

namespace mobstat::cli {

int RunRewrite(const Arguments& args, std::ostream& out);
int RunAddMissing(const Arguments& args, std::ostream& out);

}  // namespace mobstat::cli
