// The edit pane's Mob ID box takes a Mob ID as long as the data's longest: a user can give a row
// a new five-digit Mob ID, and a row whose Mob ID is longer than the original's can be retyped.

#include <gtest/gtest.h>

#include "db/columns.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::HeaderLine;
using testing::Record;

struct Case {
  const char* what;
  std::vector<std::string> originalIds;
  std::vector<std::string> editIds;
  int limitAtStart;
  int limitAfterOpen;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class MobIdEntry : public ::testing::TestWithParam<Case> {};

TEST_P(MobIdEntry, LimitFollowsTheLongestMobIdAndAWholeIdCanBeTypedAndCommitted) {
  const Case& c = GetParam();
  testing::ScratchDir dir;
  std::vector<std::string> original{HeaderLine()};
  for (const std::string& id : c.originalIds) original.push_back(Record(id, "名"));
  dir.writeLines("mob_stat_db.txt", original);
  std::vector<std::string> edit{HeaderLine()};
  for (const std::string& id : c.editIds) edit.push_back(Record(id, "編集"));
  dir.writeLines("edit/mob_stat_db.txt", edit);

  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  ASSERT_TRUE(w.isOpen());
  ui::TextBox& idBox = w.EditBox(db::colId);
  EXPECT_EQ(idBox.maxLength(), c.limitAtStart);

  s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::Click(w, *w.munFileOpen);
  ASSERT_EQ(w.Label1L3->caption(), c.originalIds[0]);
  EXPECT_EQ(idBox.maxLength(), c.limitAfterOpen);

  // The user clears the box and types a new Mob ID of the longest length, key by key.
  const std::string typed(static_cast<std::size_t>(c.limitAfterOpen), '9');
  ui::ReplaceText(w, idBox, "");
  ui::TypeText(w, idBox, typed + "9");  // one key more than the box takes is refused
  EXPECT_EQ(idBox.text(), typed);
  ui::Click(w, *w.Command2);
  EXPECT_EQ(w.editTable.value(2, db::colId), typed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MobIdEntry,
    ::testing::Values(Case{"four digits keep the window's four", {"1001", "1002"}, {"1001"}, 4, 4},
                      Case{"a five-digit original Mob ID", {"1001", "10001"}, {"1001"}, 5, 5},
                      Case{"a six-digit edit Mob ID", {"1001", "10001"}, {"1001", "100001"}, 5, 6},
                      Case{"short Mob IDs never lower it", {"7", "8"}, {"7"}, 4, 4}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace mobstat
