#pragma once
// The files a command reads: ORIGINAL through a pipe as well as from a plain file, and the rule
// that --output never names one of them.

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/loaded_file.h"

namespace mobstat::cli {

struct InputFile {
  LoadedFile file;
  // Not a plain file (standard input, a pipe, a device): the window gets a copy of its bytes,
  // since it cannot be read again.
  bool copy = false;
};

// Reads a file the command needs whole; throws CliError.
InputFile ReadInput(const std::string& path);

// Refuses (CliError) an --output that is one of `inputs`, by any path or link.
void RefuseOutputOverInput(const Arguments& args, const std::vector<std::string>& inputs);

}  // namespace mobstat::cli
