// Lenient and strict reading of numbers.

#include <gtest/gtest.h>

#include <optional>

#include "db/numbers.h"

namespace mobstat::db {
namespace {

// The leading number counts and the rest is ignored, so "12abc" gives 12 and "1e3" gives 1, the
// exponent being left unread. Text with no number at its start gives 0.
TEST(NumbersTest, Lenient) {
  const std::pair<const char*, double> cases[] = {
      {"", 0},   {"abc", 0},    {"12abc", 12}, {" -3", -3}, {"\t 7 8", 7},
      {"+4", 4}, {"2.5x", 2.5}, {".5", 0.5},   {"5.", 5},   {"-", 0},
      {".", 0},  {"1e3", 1},    {"- 3", 0},    {"007", 7},  {"１２", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadLenient(text), value) << text;
}

// The whole text, less its outer blanks, must be one number, or the result is empty rather than 0.
// Exponents count here, and "1e999" is empty because it overflows a double.
TEST(NumbersTest, Strict) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"", {}},     {"  ", {}},  {"1 2", {}},   {"05", 5},     {"5.0", 5},
      {" 7 ", 7},   {"-3", -3},  {"+3", 3},     {"1e3", 1000}, {"2.5E-1", 0.25},
      {"1e", {}},   {"e3", {}},  {"12a", {}},   {"-", {}},     {".5", 0.5},
      {"\t9\t", 9}, {"- 3", {}}, {"1e999", {}}, {"0x10", {}},  {"inf", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadStrict(text), value) << text;
}

// The value decides, not the spelling: "5.0" and "1e3" pass, while 5.5 and 2147483648, one past
// the largest int, give nothing.
TEST(NumbersTest, WholeNumber) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"17", 17},
      {" 05 ", 5},
      {"5.0", 5},
      {"5.5", {}},
      {"-2147483648", -2147483648LL},
      {"2147483647", 2147483647},
      {"2147483648", {}},
      {"1e3", 1000},
      {"abc", {}},
      {"", {}},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadWholeNumber(text), value) << text;
}

// Kept readings follow the text's version: a text read again, a new text, a text back to an
// earlier one, and one reading asked for first while the other is kept from the text before.
TEST(NumbersTest, KeptReadingsFollowTheText) {
  const char* const texts[] = {"12", "12", "12.5", "", "-3", "1e3", "1e3", "12", "x", " 4 "};
  NumberReadings readings;
  std::uint64_t version = 0;
  std::string last;
  bool strictFirst = false;
  for (const char* text : texts) {
    // The version moves only when the text differs from the one before, so the second "12" keeps
    // version 1 and the later "12" gets 6, not 1 again.
    if (text != last) ++version;
    last = text;
    // At "" the strict reading comes first; the lenient one must then give 0, not the 12.5 kept
    // from the text before.
    if (strictFirst) {
      EXPECT_EQ(readings.strict(text, version), ReadStrict(text)) << text;
    }
    EXPECT_EQ(readings.lenient(text, version), ReadLenient(text)) << text;
    EXPECT_EQ(readings.strict(text, version), ReadStrict(text)) << text;
    strictFirst = !strictFirst;
  }
}

// Blanks inside the text stay.
TEST(NumbersTest, DecimalTextAndTrim) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-17), "-17");
  EXPECT_EQ(TrimBlanks(" \t a b\t "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
}

}  // namespace
}  // namespace mobstat::db
