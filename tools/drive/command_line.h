#pragma once
// Splitting one script line into its command word and arguments.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mobstat::drive {

// A command line that cannot be carried out; its message becomes the {"error": ...} line.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments a command takes: `plain` words, then `optional` more words, or else (with
// `text`) the rest of the line as one TEXT or PATH argument.
struct Signature {
  int plain = 0;
  int optional = 0;
  bool text = false;
};

struct CommandLine {
  std::string word;
  std::string rest;  // everything after the single space that follows the word
};

CommandLine SplitWord(std::string_view line);

// The arguments of `rest` by `signature`; the TEXT, if any, comes last with its escapes
// decoded. Throws CommandError for a missing, empty or extra argument or a bad escape.
std::vector<std::string> SplitArguments(std::string_view rest, const Signature& signature);

// Decodes \\ \s \t \r \n; any other backslash is a CommandError.
std::string DecodeEscapes(std::string_view text);

// A decimal integer (optional minus sign), or a CommandError naming `what`.
int ParseInteger(std::string_view text, std::string_view what);

}  // namespace mobstat::drive
