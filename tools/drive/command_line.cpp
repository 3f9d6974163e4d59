/*
 * Takes a script line apart in stages. SplitWord cuts off the command word, and SplitArguments
 * divides the rest by the command's Signature, passing a trailing text through DecodeEscapes.
 * ParseInteger then turns a single argument into a number. SplitWord accepts any line; the later
 * stages report bad input by throwing CommandError.
 */
#include "command_line.h"

#include <charconv>

namespace mobstat::drive {

namespace {

// The character an escape \c stands for.
std::optional<char> Unescaped(char c) {
  switch (c) {
    case '\\':
      return '\\';
    case 's':
      return ' ';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'n':
      return '\n';
    default:
      return std::nullopt;
  }
}

}  // namespace

// Only the first space separates: "go  x" gives "go" and " x", and the space left in front makes
// SplitArguments refuse an empty word.
CommandLine SplitWord(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return {std::string(line), ""};
  return {std::string(line.substr(0, space)), std::string(line.substr(space + 1))};
}

std::vector<std::string> SplitArguments(std::string_view rest, const Signature& signature) {
  std::vector<std::string> args;
  // Tells whether anything follows the last separator, which an empty rest cannot: after "a " the
  // rest is empty but an argument was begun.
  bool more = !rest.empty();
  const int words = signature.plain + signature.optional;
  while (more && static_cast<int>(args.size()) < words) {
    const auto space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    if (word.empty()) throw CommandError("empty argument (arguments are separated by one space)");
    args.emplace_back(word);
    more = space != std::string_view::npos;
    rest = more ? rest.substr(space + 1) : std::string_view{};
  }
  if (static_cast<int>(args.size()) < signature.plain) throw CommandError("missing argument");
  if (signature.text) {
    // An absent TEXT is the empty text; a present one is taken exactly, spaces and all.
    args.push_back(DecodeEscapes(more ? rest : std::string_view{}));
  } else if (more) {
    throw CommandError("too many arguments");
  }
  return args;
}

std::string DecodeEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the escaped character so that it is not looked at again: two backslashes and an s
    // give a backslash and an s, not a space.
    if (++i == text.size()) throw CommandError("backslash at the end of the text");
    const std::optional<char> decoded = Unescaped(text[i]);
    // Refused rather than kept, so a mistyped escape shows instead of testing the wrong text.
    if (!decoded) throw CommandError("unknown escape \\" + std::string(1, text[i]));
    out += *decoded;
  }
  return out;
}

int ParseInteger(std::string_view text, std::string_view what) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12a" shows by ptr falling short
  // of the end, and a value too large for int by ec.
  if (text.empty() || ec != std::errc() || ptr != end)
    throw CommandError(std::string(what) + " is not a number: " + std::string(text));
  return value;
}

}  // namespace mobstat::drive
