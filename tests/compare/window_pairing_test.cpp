// The comparison pairs every page with the edit row that the window shows beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/comparison.h"
#include "db/numbers.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::Record;

// Mob IDs with the cases that pairing must get right: letter case, blanks, a Mob ID that begins
// another, duplicates in either file, monsters missing from the edit file and edit rows of
// monsters the original lacks.
std::vector<std::string> OriginalIds() {
  std::vector<std::string> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(std::to_string(1000 + i));
  ids.insert(ids.end(), {"a101", "Ｂ202", "1005", "c303", "1039", "12", " 77 ", "9"});
  return ids;
}

std::vector<std::string> EditIds() {
  // 123 before 12 and 90 before 9: a page pairs with its own Mob ID, not a longer one.
  std::vector<std::string> ids = {"A101", "ｂ202", "C303", "c303", "123", "12", "77", "90", "9"};
  for (int i = 39; i >= 0; --i)
    if (i % 7 != 3) ids.push_back(std::to_string(1000 + i));
  ids.insert(ids.end(), {"2000", "1010", "2001"});
  return ids;
}

TEST(WindowPairing, ComparisonPairsEachPageAsThePageDisplayDoes) {
  testing::ScratchDir dir;
  std::vector<std::string> original = {testing::HeaderLine()};
  for (const std::string& id : OriginalIds()) original.push_back(Record(id, "名" + id));
  std::vector<std::string> edit = {testing::HeaderLine()};
  for (const std::string& id : EditIds()) edit.push_back(Record(id, "名" + id));
  dir.writeLines("mob_stat_db.txt", original);
  dir.writeLines("edit/mob_stat_db.txt", edit);

  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  ASSERT_TRUE(w.isOpen());
  s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::PressShortcut(w, "Ctrl+O");
  ASSERT_EQ(w.editTable.rowCount(), static_cast<int>(edit.size()));

  const compare::Comparison c = compare::Compare(w.originalTable, w.editTable);
  ASSERT_EQ(c.pageCount(), static_cast<int>(OriginalIds().size()));
  int unpairedPages = 0;
  for (int page = 1; page <= c.pageCount(); ++page) {
    SCOPED_TRACE(page);
    ui::ReplaceText(w, *w.Text0, db::DecimalText(page));
    ASSERT_EQ(w.Text0->text(), db::DecimalText(page));
    const int shown = w.Label1L3->caption().empty() ? 0 : w.List1L3->selectedIndex() + 1;
    EXPECT_EQ(c.page(page).editRow, shown);
    if (shown == 0) ++unpairedPages;
  }
  // The data holds what the test is about.
  EXPECT_GT(unpairedPages, 0);
  EXPECT_FALSE(c.unpairedEditRows().empty());
  EXPECT_FALSE(c.editDuplicates().empty());
  EXPECT_FALSE(c.originalDuplicates().empty());
}

}  // namespace
}  // namespace mobstat
