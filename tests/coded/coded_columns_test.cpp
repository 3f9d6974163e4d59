// Decoding the coded columns into both panes' selectors and mode boxes, and the edit pane's
// encodings back into code texts.

#include <gtest/gtest.h>

#include "db/columns.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::Record;
using testing::WithCodes;

std::string Ticked(const std::array<ui::CheckBox*, 7>& boxes) {
  std::string s;
  for (const ui::CheckBox* b : boxes) s += b->value() ? '1' : '0';
  return s;
}

struct Case {
  const char* name;
  const char* size;
  const char* race;
  const char* element;
  const char* mode;
  // Expected after page 1 (size 2, race 1, element 62 at position 10, mode 53) was shown.
  int sizeIndex;
  int raceIndex;
  int elementIndex;
  const char* elementBox;
  const char* modeBox;
  const char* ticked;  // Check2(0)..Check2(6)
};

const Case kCases[] = {
    {"valid codes", "3", "9", "89", "53", 3, 9, 39, "89", "53", "0101011"},
    {"element 47 and mode 1", "1", "2", "47", "1", 1, 2, 29, "47", "1", "0100000"},
    {"empty size and mode", "", "", "20", "", 0, 0, 0, "20", "0", "1000000"},
    {"no digit in size", "x", "0", "20", "0", 0, 0, 0, "20", "0", "1000000"},
    {"negative element becomes 0", "0", "0", "-5", "0", 0, 0, 10, "0", "0", "1000000"},
    {"size 4 keeps the selector", "4", "1", "60", "2", 2, 1, 2, "60", "2", "0010000"},
    {"mode 31 ticks its bits", "2", "1", "60", "31", 2, 1, 2, "60", "31", "0111110"},
    {"mode 64 sets no box's bit", "2", "1", "60", "64", 2, 1, 2, "60", "64", "1000000"},
    {"mode 133 shows its low bits", "2", "1", "60", "133", 2, 1, 2, "60", "133", "0101000"},
    {"negative mode keeps the boxes", "2", "1", "60", "-1", 2, 1, 2, "60", "-1", "0101011"},
    {"mode that is no number", "2", "1", "60", "a", 2, 1, 2, "60", "a", "0101011"},
    {"mode 05 reads as 5", "2", "1", "60", "05", 2, 1, 2, "60", "05", "0101000"},
};

TEST(CodedColumns, OriginalPaneDecodesEachPageAfterTheFirst) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::ScratchDir dir;
    dir.writeLines("mob_stat_db.txt",
                   {testing::HeaderLine(), Record("1001", "一", WithCodes("2", "1", "62", "53")),
                    Record("1002", "二", WithCodes(c.size, c.race, c.element, c.mode))});
    auto s = testing::Start(dir);
    ui::QuarnMobStatDBCT& w = *s->window;
    ASSERT_TRUE(w.isOpen());
    ui::ReplaceText(w, *w.Text0, "2");
    EXPECT_EQ(w.Combo2SC->selectedIndex(), c.sizeIndex);
    EXPECT_EQ(w.Combo2RA->selectedIndex(), c.raceIndex);
    EXPECT_EQ(w.Combo2EL->selectedIndex(), c.elementIndex);
    EXPECT_EQ(w.Text2[21]->text(), c.elementBox);
    EXPECT_EQ(w.Text2[22]->text(), c.modeBox);
    EXPECT_EQ(Ticked(w.Check2), c.ticked);
  }
}

TEST(CodedColumns, EditPaneEncodesItsSelectorsAndModeBoxes) {
  testing::ScratchDir dir;
  const std::vector<std::string> lines = {testing::HeaderLine(),
                                          Record("1001", "一", WithCodes("1", "3", "24", "5"))};
  auto s = testing::StartWithSameEdit(dir, lines);
  ui::QuarnMobStatDBCT& w = *s->window;
  ASSERT_EQ(w.Label1L3->caption(), "1001");
  EXPECT_EQ(Ticked(w.Check1), "0101000");
  EXPECT_EQ(w.Combo1SC->selectedIndex(), 1);

  ui::Choose(w, *w.Combo1SC, 2);  // "大"
  EXPECT_EQ(w.Text1[19]->text(), "2");

  for (int k : {1, 3}) ui::Click(w, *w.Check1[static_cast<std::size_t>(k)]);  // untick both
  EXPECT_EQ(w.Text1[22]->text(), "0");
  for (int k : {0, 1}) ui::Click(w, *w.Check1[static_cast<std::size_t>(k)]);
  EXPECT_EQ(w.Text1[22]->text(), "1");  // "非移動" adds nothing

  // A race or element the user chooses becomes the code, stays through later changes of the
  // pane and is what a commit stores.
  ui::Choose(w, *w.Combo1RA, 7);  // "人間"
  EXPECT_EQ(w.Text1[20]->text(), "7");
  ui::Choose(w, *w.Combo1EL, 29);  // "闇２"
  EXPECT_EQ(w.Text1[21]->text(), "47");
  ui::TypeText(w, *w.Text1[2], "0");
  EXPECT_EQ(w.Combo1RA->selectedIndex(), 7);
  EXPECT_EQ(w.Combo1EL->selectedIndex(), 29);
  ui::Click(w, *w.Command2);
  EXPECT_EQ(w.editTable.value(2, db::colRace), "7");
  EXPECT_EQ(w.editTable.value(2, db::colElement), "47");
  // Choosing the entry already shown writes its code too: the code may be one outside the table
  // that the selector could not show.
  w.Text1[20]->setText("12");
  ui::Choose(w, *w.Combo1RA, 7);
  EXPECT_EQ(w.Text1[20]->text(), "7");

  // A selection the decoding makes writes nothing: " 5" selects "魚貝" and stays as it is.
  w.Text1[20]->setText(" 5");
  EXPECT_EQ(w.Combo1RA->selectedIndex(), 5);
  EXPECT_EQ(w.Text1[20]->text(), " 5");
}

TEST(CodedColumns, ATickKeepsTheModeBitsNoBoxShows) {
  testing::ScratchDir dir;
  const std::vector<std::string> lines = {testing::HeaderLine(),
                                          Record("1001", "一", WithCodes("1", "3", "24", "5")),
                                          Record("1002", "二", WithCodes("1", "3", "24", "129"))};
  auto s = testing::StartWithSameEdit(dir, lines);
  ui::QuarnMobStatDBCT& w = *s->window;
  ui::ReplaceText(w, *w.Text0, "2");
  ASSERT_EQ(w.Label1L3->caption(), "1002");
  EXPECT_EQ(Ticked(w.Check1), "0100000");
  EXPECT_EQ(w.Text1[22]->text(), "129");
  ui::Click(w, *w.Check1[3]);  // "アクティブ", 4
  EXPECT_EQ(w.Text1[22]->text(), "133");
  ui::Click(w, *w.Check1[1]);  // "移動" off
  EXPECT_EQ(w.Text1[22]->text(), "132");
  ui::Click(w, *w.Command2);
  EXPECT_EQ(w.editTable.value(3, db::colMode), "132");
}

}  // namespace
}  // namespace mobstat
