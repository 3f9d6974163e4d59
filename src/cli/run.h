#pragma once
// The whole command line: parses the arguments, runs the command, prints its report on `out`
// and its errors on `err`, and gives the exit status (0, 1 or 2).

#include <ostream>
#include <string>
#include <vector>

namespace mobstat::cli {

// `args` without the program name.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace mobstat::cli
