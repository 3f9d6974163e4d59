#pragma once
// The two ways numbers are read from texts.

#include <cstdint>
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

// A text's two readings, kept for the version of the text last read: a box whose text did not
// change since is read again for the cost of one comparison. `version` is the caller's count of
// the text's changes (a text box's revision); the same version must mean the same text. Gives
// exactly what the functions above give.
class NumberReadings {
 public:
  double lenient(std::string_view text, std::uint64_t version);
  std::optional<double> strict(std::string_view text, std::uint64_t version);
  // `decode` of the lenient reading, kept beside it. One set of readings must always be given
  // the same plain function here (a selector position of a code).
  std::optional<int> decodedLenient(std::string_view text, std::uint64_t version,
                                    std::optional<int> (*decode)(double));

 private:
  void renew(std::uint64_t version);
  std::uint64_t version_ = 0;
  bool known_ = false;
  bool lenientKnown_ = false;
  bool strictKnown_ = false;
  bool decodedKnown_ = false;
  double lenient_ = 0;
  std::optional<int> decoded_;
  std::optional<double> strict_;
};

// A whole number that the text holds strictly, within the 32-bit range; none otherwise.
std::optional<int> ReadWholeNumber(std::string_view text);

// Numbers written into widgets: plain decimal, no blanks, no leading zeros.
std::string DecimalText(long long value);

// Blanks (spaces and tabs) removed at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace mobstat::db
