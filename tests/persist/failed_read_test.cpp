// After an open whose reading failed, the add command writes nothing into that file, whatever
// reaches it, and the program goes on.

#include <gtest/gtest.h>

#include <variant>

#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::Record;

TEST(FailedRead, TheAddCommandIsRefusedBeforeItsQuestionAndTouchesNothing) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "file missing" : "file ends inside a record");
    testing::ScratchDir dir;
    dir.writeLines("mob_stat_db.txt",
                   {testing::HeaderLine(), Record("1001", "一"), Record("1002", "二")});
    dir.writeLines("good/mob_stat_db.txt", {testing::HeaderLine(), Record("1001", "一")});
    const std::string cut = "not,a,database\r\n";
    if (!missing) dir.writeBytes("bad/mob_stat_db.txt", cut);
    auto s = testing::Start(dir);
    ui::QuarnMobStatDBCT& w = *s->window;
    s->host.queueFile(dir.file("good/mob_stat_db.txt"));
    ui::Click(w, *w.munFileOpen);
    ui::ReplaceText(w, *w.Text0, "2");
    ASSERT_TRUE(w.Command1->enabled());
    s->host.queueFile(dir.file("bad/mob_stat_db.txt"));
    ui::Click(w, *w.munFileOpen);
    EXPECT_FALSE(w.Command1->enabled());

    // The handler itself, as if something had enabled the button after all.
    s->host.clearEvents();
    s->host.queueAnswer(ui::Answer::Yes);
    w.Command1->click();
    ASSERT_EQ(s->host.events().size(), 1u);
    const auto* shown = std::get_if<ui::MessageShown>(&s->host.events()[0]);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->request.title, "追加エラー");
    EXPECT_EQ(shown->request.text,
              "編集データベースの読み込みに失敗しているため追加出来ません\r\n"
              "編集データベースを開き直して下さい");
    EXPECT_EQ(shown->request.icon, ui::Icon::Warning);
    EXPECT_EQ(shown->request.buttons, ui::Buttons::Ok);
    EXPECT_TRUE(w.isOpen());
    if (missing)
      EXPECT_FALSE(std::filesystem::exists(dir.file("bad/mob_stat_db.txt")));
    else
      EXPECT_EQ(dir.readBytes("bad/mob_stat_db.txt"), cut);
  }
}

}  // namespace
}  // namespace mobstat
