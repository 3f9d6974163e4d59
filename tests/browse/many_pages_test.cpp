// More than 9,999 monsters with five-digit Mob IDs: the user can type every page and every Mob
// ID, and a page pairs with an edit row past position 9,999, whose commit and save keep the file
// as it was.

#include <gtest/gtest.h>

#include "db/columns.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::HeaderLine;
using testing::Record;

constexpr int kMonsters = 10050;

std::string IdOf(int page) {
  return std::to_string(10000 + page);
}

TEST(ManyPages, EveryPageAndMobIdCanBeTypedAndRowsPastPosition9999Pair) {
  testing::ScratchDir dir;
  std::vector<std::string> original{HeaderLine()};
  for (int page = 1; page <= kMonsters; ++page) original.push_back(Record(IdOf(page), "名"));
  dir.writeLines("mob_stat_db.txt", original);
  // The edit rows in the other order: page 1 pairs with the last row.
  std::vector<std::string> edit{HeaderLine()};
  for (int page = kMonsters; page >= 1; --page)
    edit.push_back(Record(IdOf(page), "編集", {std::to_string(page)}));
  dir.writeLines("edit/mob_stat_db.txt", edit);
  const std::string editBytes = dir.readBytes("edit/mob_stat_db.txt");

  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  ASSERT_TRUE(w.isOpen());
  EXPECT_EQ(w.Text0->maxLength(), 5);
  EXPECT_EQ(w.Text1ID->maxLength(), 5);

  ui::TypeText(w, *w.Text0, "0049");  // after the "1" of page 1
  EXPECT_EQ(w.Text0->text(), "10049");
  EXPECT_EQ(w.Text2[0]->text(), IdOf(10049));

  s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::Click(w, *w.munFileOpen);
  ASSERT_EQ(w.Text0->text(), "1");
  EXPECT_EQ(w.Text0E->text(), std::to_string(kMonsters));  // the last row's position
  EXPECT_EQ(w.Label1L3->caption(), IdOf(1));
  EXPECT_EQ(w.Text1[1]->text(), "1");

  ui::TypeText(w, *w.Text1ID, IdOf(10048));
  EXPECT_EQ(w.Text0->text(), "10048");
  EXPECT_EQ(w.Text0E->text(), "3");
  ui::Click(w, *w.Command2);
  ui::ReplaceText(w, *w.Text0, "1");
  ui::Click(w, *w.Command2);
  ui::Click(w, *w.MunFileSave);
  EXPECT_EQ(dir.readBytes("edit/mob_stat_db.txt"), editBytes);
}

}  // namespace
}  // namespace mobstat
