#pragma once
// The usage texts of --help, for the tool and for each command.

#include <optional>
#include <string>

#include "cli/arguments.h"

namespace mobstat::cli {

std::string HelpText(std::optional<Command> command);
std::string VersionText();

}  // namespace mobstat::cli
