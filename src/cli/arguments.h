#pragma once
// The command line: a command, its files and its options.

#include <optional>
#include <string>
#include <vector>

namespace mobstat::cli {

enum class Command { Diff, Check, Rewrite, AddMissing, Merge };
enum class Format { Text, Csv, Json };

// The argument that stands for standard input, in place of a file a command only reads.
inline constexpr const char* kStandardInput = "-";

struct Arguments {
  // None for the tool's own --help and --version.
  std::optional<Command> command;
  bool help = false;
  bool version = false;
  std::vector<std::string> files;
  Format format = Format::Text;
  std::optional<std::string> columns;
  std::optional<std::string> output;
  std::optional<std::string> ids;
  bool dryRun = false;
  // A file to be replaced that has other names (hard links) is replaced as a new file.
  bool breakLinks = false;
  // merge: how conflicts are resolved ("edit", "upstream"; none: not at all), and what becomes
  // of the monsters removed upstream ("keep", "drop").
  std::optional<std::string> prefer;
  std::optional<std::string> removed;
};

// Throws UsageError for anything the command does not take.
Arguments ParseArguments(const std::vector<std::string>& args);

}  // namespace mobstat::cli
