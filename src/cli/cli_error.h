#pragma once
// A command that cannot be carried out: the program exits with 2 and says why in one line on
// standard error, naming the file, the line and the failure number where there is one.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mobstat::cli {

class CliError : public std::runtime_error {
 public:
  explicit CliError(std::string why, std::string file = {}, std::optional<int> line = {},
                    std::optional<int> number = {});

  const std::string& file() const { return file_; }
  std::optional<int> line() const { return line_; }
  std::optional<int> number() const { return number_; }
  const std::string& why() const { return why_; }
  // "FILE:LINE: エラー番号 N: WHY", the parts there are.
  std::string oneLine() const;

 private:
  std::string why_;
  std::string file_;
  std::optional<int> line_;
  std::optional<int> number_;
};

// The text with its line ends shown as \r and \n: a file name may hold them, and the error
// stays one line.
std::string OnOneLine(std::string_view text);

// Bad arguments: the line also points to the help.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a failure number means, in the words the window uses (db/failure_words.h), for the
// error line.
std::string FailureDescription(int number);

}  // namespace mobstat::cli
