#pragma once
// The whole command line: parses the arguments, runs the command, prints its report on `out`
// and its errors on `err`, and gives the exit status (0, 1 or 2).

#include <ostream>
#include <string>
#include <vector>

#include "db/file_layer.h"

namespace mobstat::cli {

// `args` without the program name. Files are written through `writer`, where tests put a failing
// one.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        db::files::FileWriter& writer = db::files::SystemWriter());

}  // namespace mobstat::cli
