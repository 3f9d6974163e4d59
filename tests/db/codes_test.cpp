// The code tables and the mode rules.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "db/codes.h"

namespace mobstat::db {
namespace {

TEST(ElementTest, CodesToPositionsAndEntries) {
  const struct {
    long long code;
    std::optional<int> position;
    const char* entry;
  } cases[] = {
      {20, 0, "無１"},    {40, 1, "無２"}, {21, 4, "水１"}, {47, 29, "闇２"}, {68, 34, "念３"},
      {89, 39, "不死４"}, {0, {}, ""},     {10, {}, ""},    {19, {}, ""},     {30, {}, ""},
      {39, {}, ""},       {90, {}, ""},    {100, {}, ""},   {-5, {}, ""},     {-20, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ElementPosition(c.code), c.position);
    if (c.position) {
      EXPECT_EQ(ElementEntries()[*c.position], c.entry);
    }
  }
}

// Each code stands for one entry and each entry for one code: the 40 codes found among the
// whole numbers lead to 40 different positions, and each position leads back to its code, whose
// level (code / 20) is the entry's own last digit.
TEST(ElementTest, CodesAndPositionsAreOneToOne) {
  static constexpr std::string_view kLevelDigits[] = {"１", "２", "３", "４"};
  std::set<int> positions;
  for (long long code = -100; code <= 200; ++code) {
    const auto position = ElementPosition(code);
    if (!position) continue;
    SCOPED_TRACE(code);
    EXPECT_TRUE(positions.insert(*position).second);
    EXPECT_EQ(ElementCode(*position), code);
    const std::string& entry = ElementEntries()[*position];
    EXPECT_TRUE(entry.ends_with(kLevelDigits[code / 20 - 1])) << entry;
  }
  EXPECT_EQ(positions.size(), 40u);
  EXPECT_EQ(ElementCode(-1), std::nullopt);
  EXPECT_EQ(ElementCode(40), std::nullopt);
}

TEST(SelectorEntriesTest, SizeAndRace) {
  EXPECT_EQ(SizeEntries()[0], "小");
  EXPECT_EQ(SizeEntries()[3], "不明");
  EXPECT_EQ(RaceEntries()[0], "無");
  EXPECT_EQ(RaceEntries()[5], "魚貝");
  EXPECT_EQ(RaceEntries()[9], "竜");
}

TEST(ModeTest, RecognisedValues) {
  // Every whole number from 0: the boxes show bits 0 to 5, higher bits none of them.
  const struct {
    long long value;
    bool recognised;
  } cases[] = {
      {-64, false}, {-1, false}, {0, true}, {1, true}, {63, true}, {64, true}, {1LL << 40, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRecognisedMode(c.value), c.recognised) << c.value;
}

TEST(ModeTest, ATickKeepsTheBitsNoBoxShows) {
  EXPECT_EQ(ModeWithBoxes(129, 5), 133);
  EXPECT_EQ(ModeWithBoxes(64, 0), 64);
  EXPECT_EQ(ModeWithBoxes(63, 1), 1);  // all shown by the boxes: the boxes' sum alone
  EXPECT_EQ(ModeWithBoxes(0, 33), 33);
  EXPECT_EQ(ModeWithBoxes(-1, 2), 2);
}

TEST(ModeTest, TickedBoxes) {
  const struct {
    long long value;
    const char* boxes;  // boxes 0..6, 'x' ticked
  } cases[] = {
      {0, "x......"},  {1, ".x....."},  {53, ".x.x.xx"},  {2, "..x...."},
      {32, "......x"}, {47, ".xxxx.x"}, {17, ".x...x."},  {6, "..xx..."},
      {63, ".xxxxxx"}, {64, "x......"}, {129, ".x....."},
  };
  for (const auto& c : cases) {
    std::string boxes;
    for (int box = 0; box < 7; ++box) boxes += ModeBoxTicked(c.value, box) ? 'x' : '.';
    EXPECT_EQ(boxes, c.boxes) << c.value;
  }
}

// The decoding of a code box's text, which the window's selectors and the command line share:
// lenient for size, race and element, strict for the mode.
TEST(CodeTextTest, DecodesAsThePaneDoes) {
  const struct {
    const char* text;
    std::optional<int> size, race, element;
    std::optional<long long> mode;
  } cases[] = {
      {"1", 1, 1, {}, 1},     {"3", 3, 3, {}, 3},      {"4", {}, 4, {}, 4},
      {"", 0, 0, {}, 0},      {"x", 0, 0, {}, {}},     {" 2", 2, 2, {}, 2},
      {"2x", 2, 2, {}, {}},   {"1.5", {}, {}, {}, {}}, {"47", {}, {}, 29, 47},
      {"-5", {}, {}, {}, {}}, {"6", {}, 6, {}, 6},     {"31", {}, {}, {}, 31},
      {"64", {}, {}, 18, 64}, {"53 ", {}, {}, {}, 53}, {"20", {}, {}, 0, 20},
      {"1e1", 1, 1, {}, 10},  {"89", {}, {}, 39, 89},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SizePositionOfCode(c.text), c.size);
    EXPECT_EQ(RacePositionOfCode(c.text), c.race);
    EXPECT_EQ(ElementPositionOfCode(c.text), c.element);
    EXPECT_EQ(ModeValueOfCode(c.text), c.mode);
  }
}

}  // namespace
}  // namespace mobstat::db
