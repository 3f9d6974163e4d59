/*
 * Builds the one-line text of a command's error from its optional parts, and finds words for a
 * failure number.
 */
#include "cli/cli_error.h"

#include "db/failure.h"
#include "db/failure_words.h"

namespace mobstat::cli {

// The base class copies the text before why_ moves it away, as bases are initialized before
// members.
CliError::CliError(std::string why, std::string file, std::optional<int> line,
                   std::optional<int> number)
    : std::runtime_error(why),
      why_(std::move(why)),
      file_(std::move(file)),
      line_(line),
      number_(number) {}

std::string OnOneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string CliError::oneLine() const {
  std::string out;
  if (!file_.empty()) {
    out.append(file_);
    // A line number is shown only along with a file name.
    if (line_) out.append(":").append(std::to_string(*line_));
    out.append(": ");
  }
  if (number_) out.append("エラー番号 ").append(std::to_string(*number_)).append(": ");
  out.append(why_);
  // Escaping comes last, so it covers line ends in the reason as well as in the file name.
  return OnOneLine(out);
}

std::string FailureDescription(int number) {
  const std::string_view words = db::FailureWords(number);
  return words.empty() ? "エラーが発生しました" : std::string(words);
}

}  // namespace mobstat::cli
