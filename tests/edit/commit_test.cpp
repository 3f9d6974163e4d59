// A commit stores every one of the 29 edit-pane values into the row the pane shows.

#include <gtest/gtest.h>

#include "db/columns.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::HeaderLine;
using testing::Record;
using testing::WithCodes;

TEST(Commit, StoresEachOfTheTwentyNineColumns) {
  testing::ScratchDir dir;
  auto s = testing::StartWithSameEdit(
      dir, {HeaderLine(), Record("1001", "一", WithCodes("1", "2", "20", "1"))});
  ui::QuarnMobStatDBCT& w = *s->window;
  ASSERT_EQ(w.Label1L3->caption(), "1001");

  // New values the decoding keeps as they are: size 3, race 9, element 47 and mode 53 are
  // codes the selectors and mode boxes show exactly.
  std::vector<std::string> wanted(db::kColumnCount + 1);
  for (int column = 1; column <= db::kColumnCount; ++column)
    wanted[column] = std::to_string(60 + column);  // fits every box
  wanted[2] = "新Link";
  wanted[3] = "新しい名前";
  wanted[22] = "3";
  wanted[23] = "9";
  wanted[24] = "47";
  wanted[25] = "53";
  for (int column = 1; column <= db::kColumnCount; ++column) {
    // The code boxes are hidden, so the program sets them as the selectors would.
    if (column >= 22 && column <= 25)
      w.EditBox(column).setText(wanted[column]);
    else
      ASSERT_EQ(ui::ReplaceText(w, w.EditBox(column), wanted[column]), ui::ActionResult::Done)
          << "column " << column;
  }
  ui::Click(w, *w.Command2);

  for (int column = 1; column <= db::kColumnCount; ++column)
    EXPECT_EQ(w.editTable.value(2, column), wanted[column]) << "column " << column;
  EXPECT_EQ(w.editTable.value(1, 1), "ID");  // the header row is not the target
}

TEST(Commit, AnUntouchedPaneKeepsTheFormOfItsCodes) {
  // Showing a row writes the size selector's position and the mode boxes' sum into the code
  // boxes; a row that holds the same codes in another form keeps its own.
  testing::ScratchDir dir;
  const std::vector<std::string> lines = {HeaderLine(),
                                          Record("1001", "一", WithCodes("1", "2", "20", "1")),
                                          Record("1002", "二", WithCodes("02", "3", "21", "05"))};
  auto s = testing::StartWithSameEdit(dir, lines);
  ui::QuarnMobStatDBCT& w = *s->window;
  const std::string before = dir.readBytes("edit/mob_stat_db.txt");
  ui::ReplaceText(w, *w.Text0, "2");
  ASSERT_EQ(w.Label1L3->caption(), "1002");
  EXPECT_EQ(w.Combo1SC->selectedIndex(), 2);
  EXPECT_EQ(w.Check1[1]->value(), 1);
  EXPECT_EQ(w.Check1[3]->value(), 1);
  ui::Click(w, *w.Command2);
  EXPECT_EQ(w.editTable.value(3, db::colSize), "02");
  EXPECT_EQ(w.editTable.value(3, db::colMode), "05");
  ui::PressShortcut(w, "Ctrl+W");
  EXPECT_EQ(dir.readBytes("edit/mob_stat_db.txt"), before);
}

}  // namespace
}  // namespace mobstat
