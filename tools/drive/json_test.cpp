// The driver's script lines: a text argument is the rest of the line, with its escapes.

#include <gtest/gtest.h>

#include "command_line.h"

namespace mobstat::drive {
namespace {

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
