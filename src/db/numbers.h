#pragma once
// The two ways numbers are read from texts.

#include <optional>
#include <string>
#include <string_view>

namespace mobstat::db {

// Leniently: the leading numeric part (an optional sign, digits, an optional fraction), blanks
// before it skipped; a text without one reads as 0.
double ReadLenient(std::string_view text);

// Strictly: the whole text, blanks around it allowed, must be a number (an optional sign,
// digits with an optional fraction, an optional exponent); none otherwise.
std::optional<double> ReadStrict(std::string_view text);

// A text's two readings, kept for the text last read: a box whose text did not change since is
// read again for the cost of one comparison. Gives exactly what the functions above give.
class NumberReadings {
 public:
  double lenient(std::string_view text);
  std::optional<double> strict(std::string_view text);

 private:
  void renew(std::string_view text);
  std::string text_;
  bool known_ = false;
  bool lenientKnown_ = false;
  bool strictKnown_ = false;
  double lenient_ = 0;
  std::optional<double> strict_;
};

// A whole number that the text holds strictly, within the 32-bit range; none otherwise.
std::optional<int> ReadWholeNumber(std::string_view text);

// Numbers written into widgets: plain decimal, no blanks, no leading zeros.
std::string DecimalText(long long value);

// Blanks (spaces and tabs) removed at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace mobstat::db
