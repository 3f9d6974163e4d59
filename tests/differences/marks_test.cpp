// The marks on the edit pane: which widgets differ from the original pane and what their
// tooltips say, for text boxes, the coded columns' selectors and the mode boxes.

#include <gtest/gtest.h>

#include "differences/differences.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::Record;
using testing::WithCodes;

using Marks = std::vector<std::pair<std::string, std::string>>;

Marks MarksOf(const ui::QuarnMobStatDBCT& w) {
  Marks marks;
  for (const differences::Mark& m : differences::EditPaneMarks(w))
    marks.emplace_back(m.widget->name(), m.tooltip);
  return marks;
}

TEST(EditPaneMarks, TextBoxesSelectorsAndModeBoxes) {
  testing::ScratchDir dir;
  dir.writeLines("mob_stat_db.txt",
                 {testing::HeaderLine(), Record("1001", "一", WithCodes("1", "2", "21", "1")),
                  Record("1002", "二", WithCodes("1", "2", "21", "1")),
                  Record("1003", "三", WithCodes("1", "12", "21", "1"))});
  auto edit1 = WithCodes("2", "2", "43", "5");
  edit1[0] = "7";  // the level
  dir.writeLines("edit/mob_stat_db.txt", {testing::HeaderLine(), Record("1001", "一", edit1),
                                          Record("1002", "二", WithCodes("1", "2", "21", "1")),
                                          Record("1003", "三", WithCodes("01", "15", "21", "1"))});
  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  EXPECT_TRUE(MarksOf(w).empty());  // no edit file yet
  s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::PressShortcut(w, "Ctrl+O");

  EXPECT_EQ(MarksOf(w), (Marks{{"Text1(1)", "オリジナル: 1"},
                               {"Combo1SC", "オリジナル: 中"},
                               {"Combo1EL", "オリジナル: 水１"},
                               {"Check1(3)", "オリジナル: 移動"}}));
  // The box ticked by the user as the original has it takes the mark away.
  ui::Click(w, *w.Check1[3]);
  ui::ReplaceText(w, *w.Text1[1], "1");
  EXPECT_EQ(MarksOf(w), (Marks{{"Combo1SC", "オリジナル: 中"}, {"Combo1EL", "オリジナル: 水１"}}));

  // Paging on to an equal row takes every mark away.
  ui::ReplaceText(w, *w.Text0, "2");
  EXPECT_TRUE(MarksOf(w).empty());

  // Codes that differ where both selectors show the same entry (size 1 and 01; race 12 and 15,
  // which no entry decodes) are marked with the original's code.
  ui::ReplaceText(w, *w.Text0, "3");
  EXPECT_EQ(MarksOf(w), (Marks{{"Combo1SC", "オリジナル: 1"}, {"Combo1RA", "オリジナル: 12"}}));
}

}  // namespace
}  // namespace mobstat
