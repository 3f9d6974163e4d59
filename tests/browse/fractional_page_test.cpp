// A page number with a fraction shows the nearest whole page, and the slider, the name list
// and the step buttons go on from the page shown.

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::HeaderLine;
using testing::Record;

struct Case {
  const char* typed;
  int shown;
};

TEST(FractionalPage, ShowsTheNearestPageAndStepsOnFromIt) {
  const Case kCases[] = {{"2.6", 3}, {"2.4", 2}, {"3.5", 4}, {"1.49", 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    testing::ScratchDir dir;
    std::vector<std::string> lines{HeaderLine()};
    for (int id = 1001; id <= 1006; ++id) lines.push_back(Record(std::to_string(id), "名"));
    dir.writeLines("mob_stat_db.txt", lines);
    auto s = testing::Start(dir);
    ui::QuarnMobStatDBCT& w = *s->window;
    ASSERT_TRUE(w.isOpen());

    ui::ReplaceText(w, *w.Text0, c.typed);
    EXPECT_EQ(w.Slider0->value(), c.shown);
    EXPECT_EQ(w.List2N->selectedIndex(), c.shown);
    EXPECT_EQ(w.Combo2ID->selectedIndex(), c.shown);
    EXPECT_EQ(w.Text2[0]->text(), std::to_string(1000 + c.shown));

    ui::Click(w, *w.CommandF);
    EXPECT_EQ(w.Text0->text(), std::to_string(c.shown + 1));
    EXPECT_EQ(w.Text2[0]->text(), std::to_string(1001 + c.shown));
  }
}

}  // namespace
}  // namespace mobstat
