/*
 * Turns text into numbers in two ways that share one scanner: NumberLength measures how much of
 * the text is a number, and ParseDouble converts just that stretch. The lenient way takes the
 * leading number and ignores what follows; the strict way demands that the number fill the trimmed
 * text. NumberReadings keeps the results under the caller's version number and works each one out
 * only when it is first asked for.
 */
#include "db/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace mobstat::db {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The length of the number at the start of `s` (sign, digits, fraction and, when allowed, an
// exponent), or 0 when no digit stands in the mantissa.
std::size_t NumberLength(std::string_view s, bool allowExponent) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = SkipDigits(s, i);
  std::size_t digits = i - intStart;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracEnd = SkipDigits(s, i + 1);
    digits += fracEnd - (i + 1);
    // A point counts only with a digit on either side: "5." has length 2 and ".5" has length 2,
    // but "." alone gives 0.
    if (digits > 0) i = fracEnd;
  }
  if (digits == 0) return 0;
  if (allowExponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t expEnd = SkipDigits(s, j);
    // An exponent without digits is left out, so "1e+" has length 1, which the strict reading then
    // refuses as trailing text.
    if (expEnd > j) i = expEnd;
  }
  return i;
}

// from_chars takes no leading '+'. Codes and pages are short whole numbers, read on every
// page display: they skip the general conversion.
std::from_chars_result ParseDouble(std::string_view number, double& value) {
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  const bool negative = !number.empty() && number.front() == '-';
  const std::string_view digits = negative ? number.substr(1) : number;
  // Up to 15 digits fit a long long without overflow and stay below 2^53, so the double holds them
  // exactly.
  if (!digits.empty() && digits.size() <= 15 && SkipDigits(digits, 0) == digits.size()) {
    long long whole = 0;
    for (char c : digits) whole = whole * 10 + (c - '0');
    value = static_cast<double>(negative ? -whole : whole);
    return {number.data() + number.size(), std::errc()};
  }
  return std::from_chars(number.data(), number.data() + number.size(), value);
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

double ReadLenient(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  // No exponent is taken here: "1e3" reads as 1, where ReadStrict gives 1000.
  const std::size_t length = NumberLength(text, false);
  if (length == 0) return 0;
  double value = 0;
  const auto [ptr, ec] = ParseDouble(text.substr(0, length), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Only a very long run of digits gets here; its sign still counts.
    return text.front() == '-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
  }
  return value;
}

std::optional<double> ReadStrict(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t length = NumberLength(text, true);
  if (length == 0 || length != text.size()) return std::nullopt;
  double value = 0;
  const auto [ptr, ec] = ParseDouble(text, value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

void NumberReadings::renew(std::uint64_t version) {
  // The flag is needed because version_ starts at 0, which a caller may also pass first; without
  // it that call would pass for already seen.
  if (known_ && version == version_) return;
  version_ = version;
  known_ = true;
  lenientKnown_ = false;
  strictKnown_ = false;
  decodedKnown_ = false;
}

double NumberReadings::lenient(std::string_view text, std::uint64_t version) {
  renew(version);
  if (!lenientKnown_) {
    lenient_ = ReadLenient(text);
    lenientKnown_ = true;
  }
  return lenient_;
}

std::optional<double> NumberReadings::strict(std::string_view text, std::uint64_t version) {
  renew(version);
  if (!strictKnown_) {
    strict_ = ReadStrict(text);
    strictKnown_ = true;
  }
  return strict_;
}

std::optional<int> NumberReadings::decodedLenient(std::string_view text, std::uint64_t version,
                                                  std::optional<int> (*decode)(double)) {
  renew(version);
  if (!decodedKnown_) {
    // The nested call renews with the same version, so it drops nothing, and it leaves the lenient
    // reading kept as well.
    decoded_ = decode(lenient(text, version));
    decodedKnown_ = true;
  }
  return decoded_;
}

std::optional<int> ReadWholeNumber(std::string_view text) {
  const std::optional<double> value = ReadStrict(text);
  // The value decides, not the spelling: "1e3" and "12.0" pass, "2.5" does not.
  if (!value || std::floor(*value) != *value) return std::nullopt;
  // Must come before the cast, since converting a double outside int's range is undefined.
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::string DecimalText(long long value) {
  return std::to_string(value);
}

}  // namespace mobstat::db
