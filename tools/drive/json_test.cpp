// The escaper is the one place that decides whether a driver line is valid JSON, whatever bytes
// a table or a script put into a text.

#include <gtest/gtest.h>

#include "command_line.h"
#include "json.h"

namespace mobstat::drive {
namespace {

struct QuoteCase {
  const char* name;
  std::string input;
  std::string json;
};

TEST(JsonQuote, EscapesAndRepairs) {
  const QuoteCase cases[] = {
      {"specials", "a\"b\\c", R"("a\"b\\c")"},
      {"line ends", "x\r\ny", R"("x\r\ny")"},
      {"other controls", std::string("\t\x01\x1f\x7f", 4), "\"\\u0009\\u0001\\u001f\x7f\""},
      {"nul kept", std::string("a\0b", 3), R"("a\u0000b")"},
      {"utf-8 passes", "表示名 😀", "\"表示名 😀\""},
      {"stray byte", "a\x82z", "\"a\xEF\xBF\xBDz\""},
      {"cut sequence at end", "\xE8\xA1", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"overlong slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80",
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"bad byte then quote", "\xE8\"", "\"\xEF\xBF\xBD\\\"\""},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(json::Quote(c.input), c.json) << c.name;
}

TEST(SplitArguments, TextIsTheRestOfTheLine) {
  const Signature nameAndText{.plain = 1, .text = true};
  EXPECT_EQ(SplitArguments("Text1NS", nameAndText), (std::vector<std::string>{"Text1NS", ""}));
  EXPECT_EQ(SplitArguments("Text1NS  a b ", nameAndText),
            (std::vector<std::string>{"Text1NS", " a b "}));
  EXPECT_EQ(SplitArguments(R"(Text1NS \\s\s\t\r\n)", nameAndText),
            (std::vector<std::string>{"Text1NS", "\\s \t\r\n"}));
  EXPECT_THROW(SplitArguments(R"(Text1NS a\x)", nameAndText), CommandError);
  EXPECT_THROW(SplitArguments(R"(Text1NS a\)", nameAndText), CommandError);
  EXPECT_THROW(SplitArguments("", nameAndText), CommandError);
}

}  // namespace
}  // namespace mobstat::drive
