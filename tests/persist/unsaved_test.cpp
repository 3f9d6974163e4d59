// The unsaved state: what changes editTable makes it hold, what writes or reads the file ends it.

#include <gtest/gtest.h>

#include <functional>

#include "edit/unsaved.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::Record;

// Each row runs its steps in a window of its own, just after the edit file was opened, then
// compares HasUnsavedChanges with the expected flag. A write that alters editTable turns the state
// on, a save that succeeds turns it off, and text still in a box counts for nothing.
TEST(UnsavedChanges, FollowCommitsSavesAndReads) {
  using Window = ui::QuarnMobStatDBCT;
  using Host = ui::ScriptedHost;
  const struct {
    // Names that begin with "then" read on from the committed edit, but no row inherits state from
    // the one above, so their steps repeat the edit and the commit.
    const char* name;
    std::function<void(Window&, Host&, const testing::ScratchDir&)> steps;
    bool unsaved;
  } cases[] = {
      {"after the open", [](Window&, Host&, const testing::ScratchDir&) {}, false},
      {"a commit that changes no value",
       [](Window& w, Host&, const testing::ScratchDir&) { ui::Click(w, *w.Command2); }, false},
      {"a commit that changes a value",
       [](Window& w, Host&, const testing::ScratchDir&) {
         ui::ReplaceText(w, *w.Text1[2], "77");
         ui::Click(w, *w.Command2);
       },
       true},
      {"a typed value not committed",
       [](Window& w, Host&, const testing::ScratchDir&) { ui::ReplaceText(w, *w.Text1[2], "77"); },
       false},
      {"then Save",
       [](Window& w, Host&, const testing::ScratchDir&) {
         ui::ReplaceText(w, *w.Text1[2], "77");
         ui::Click(w, *w.Command2);
         ui::Click(w, *w.MunFileSave);
       },
       false},
      {"then Save As",
       [](Window& w, Host& host, const testing::ScratchDir& dir) {
         ui::ReplaceText(w, *w.Text1[2], "77");
         ui::Click(w, *w.Command2);
         host.queueFile(dir.file("saved.txt"));
         ui::Click(w, *w.mnuFileSaveAsItem);
         // The state ends although the window still edits the opened file: saved.txt does not
         // become the edit path.
         EXPECT_EQ(w.editPath, dir.file("edit/mob_stat_db.txt"));
       },
       false},
      {"then a Save As cancelled",
       [](Window& w, Host& host, const testing::ScratchDir&) {
         ui::ReplaceText(w, *w.Text1[2], "77");
         ui::Click(w, *w.Command2);
         host.queueCancel();
         ui::Click(w, *w.mnuFileSaveAsItem);
       },
       true},
      {"then a Save that fails",
       [](Window& w, Host& host, const testing::ScratchDir& dir) {
         ui::ReplaceText(w, *w.Text1[2], "77");
         ui::Click(w, *w.Command2);
         // file() only joins the path and nothing creates the folder "missing", so the write has
         // nowhere to go and the committed 77 stays unsaved.
         host.queueFile(dir.file("missing/mob_stat_db.txt"));
         ui::Click(w, *w.mnuFileSaveAsItem);
       },
       true},
      {"the all-rows rewrite that changes a value",
       [](Window& w, Host& host, const testing::ScratchDir&) {
         ui::Click(w, *w.mnuKakikae[5]);  // ＨＰ, which the edit file has otherwise
         // The answer has to wait in the host before the click, because the question comes up
         // while the click runs.
         host.queueAnswer(ui::Answer::Yes);
         ui::Click(w, *w.mnuAllConp);
       },
       true},
      {"the all-rows rewrite declined",
       [](Window& w, Host& host, const testing::ScratchDir&) {
         // The column differs here too, so false shows that No left the table alone, not that
         // there was nothing to rewrite.
         ui::Click(w, *w.mnuKakikae[5]);
         host.queueAnswer(ui::Answer::No);
         ui::Click(w, *w.mnuAllConp);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchDir dir;
    // HP is the second value of the rest: 9 for 1001 here and 1 in the edit file, while 1002
    // agrees in both. That one difference is what the rewrite carries over.
    dir.writeLines("mob_stat_db.txt",
                   {testing::HeaderLine(), Record("1001", "一", {"1", "9"}), Record("1002", "二")});
    dir.writeLines("edit/mob_stat_db.txt",
                   {testing::HeaderLine(), Record("1001", "一"), Record("1002", "二")});
    auto s = testing::Start(dir);
    Window& w = *s->window;
    s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
    ui::Click(w, *w.munFileOpen);
    c.steps(w, s->host, dir);
    EXPECT_EQ(edit::HasUnsavedChanges(w), c.unsaved);
  }
}

// Nothing is unsaved before any open, and a failed read holds no one's work.
TEST(UnsavedChanges, NoneAtStartOrAfterAFailedRead) {
  testing::ScratchDir dir;
  dir.writeLines("mob_stat_db.txt", {testing::HeaderLine(), Record("1001", "一")});
  // Two fields where a record has 29, so the read fails.
  dir.writeBytes("bad/mob_stat_db.txt", "cut,short\r\n");
  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  EXPECT_FALSE(edit::HasUnsavedChanges(w));
  s->host.queueFile(dir.file("bad/mob_stat_db.txt"));
  ui::Click(w, *w.munFileOpen);
  EXPECT_FALSE(edit::HasUnsavedChanges(w));
}

}  // namespace
}  // namespace mobstat
