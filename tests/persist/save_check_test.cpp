// Save and Save As against what other programs do to the file: a change made while the save
// writes (by the writer seam, between the write and the replace), a deleted edit file, a file
// of several names, links to files not there yet, a folder that takes no new file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "meddling_writer.h"
#include "persist/persist.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

namespace fs = std::filesystem;
using drive::MeddlingWriter;
using testing::HeaderLine;
using testing::Record;

class SaveCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = testing::StartWithSameEdit(dir, {HeaderLine(), Record("1001", "一"), Record("1002", "二")});
    ASSERT_TRUE(s->window->isOpen());
    s->window->fileWriter = &writer;
    writer.once = true;  // one change by the other program for each save
    before = dir.readBytes("edit/mob_stat_db.txt");
  }
  ui::QuarnMobStatDBCT& w() { return *s->window; }
  // Commits an edit of page 1 and saves; the one question is answered `answer`.
  void EditAndSave(ui::Answer answer) {
    ASSERT_EQ(ui::ReplaceText(w(), *w().Text1[2], "111"), ui::ActionResult::Done);
    ui::PressShortcut(w(), "Ctrl+S");
    s->host.clearEvents();
    s->host.queueAnswer(answer);
    ui::PressShortcut(w(), "Ctrl+W");
  }
  std::vector<ui::MessageRequest> Boxes() const {
    std::vector<ui::MessageRequest> boxes;
    for (const ui::HostEvent& event : s->host.events())
      if (const auto* shown = std::get_if<ui::MessageShown>(&event))
        boxes.push_back(shown->request);
    return boxes;
  }
  std::string editFile() const { return dir.file("edit/mob_stat_db.txt"); }
  void Append(const std::string& text) const {
    std::ofstream(editFile(), std::ios::binary | std::ios::app) << text;
  }

  testing::ScratchDir dir;
  MeddlingWriter writer;
  std::unique_ptr<testing::StartedWindow> s;
  std::string before;
};

// Each change another program makes between the write and the replace asks first, with No as
// the default; No keeps that program's file, Yes saves.
TEST_F(SaveCheckTest, AChangeWhileSavingAsksBeforeTheReplace) {
  const auto appendLine = [this] { Append("1003,x\r\n"); };
  const auto sameSizeSameTime = [this] {
    const auto time = fs::last_write_time(editFile());
    std::string bytes = dir.readBytes("edit/mob_stat_db.txt");
    bytes[0] = 'J';
    dir.writeBytes("edit/mob_stat_db.txt", bytes);
    fs::last_write_time(editFile(), time);
  };
  const struct {
    const char* what;
    std::function<void()> meddle;
    std::string kept;
  } cases[] = {{"a line appended", appendLine, before + "1003,x\r\n"},
               {"same size, time put back", sameSizeSameTime, "J" + before.substr(1)}};
  for (const auto& c : cases) {
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
      SCOPED_TRACE(std::string(c.what) + (answer == ui::Answer::Yes ? ", yes" : ", no"));
      dir.writeBytes("edit/mob_stat_db.txt", before);
      s->host.queueFile(editFile());
      ui::PressShortcut(w(), "Ctrl+O");
      writer.meddle = c.meddle;
      EditAndSave(answer);
      const auto boxes = Boxes();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].title, "上書き保存確認");
      EXPECT_TRUE(boxes[0].noIsDefault);
      const std::string now = dir.readBytes("edit/mob_stat_db.txt");
      if (answer == ui::Answer::No) {
        EXPECT_EQ(now, c.kept);
      } else {
        EXPECT_NE(now.find("111"), std::string::npos);
      }
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "edit"), {}), 1);
    }
  }
}

// An edit file deleted after it was read asks before it is made again; a folder that is gone
// too is failure 76, without a question.
TEST_F(SaveCheckTest, ADeletedEditFileAsksBeforeItIsSavedAgain) {
  for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    SCOPED_TRACE(answer == ui::Answer::Yes ? "yes" : "no");
    writer.meddle = [this] { fs::remove(editFile()); };
    EditAndSave(answer);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "上書き保存確認");
    EXPECT_EQ(boxes[0].text, "「" + editFile() + "」は削除されています。保存し直しますか？");
    EXPECT_TRUE(boxes[0].noIsDefault);
    EXPECT_EQ(fs::exists(editFile()), answer == ui::Answer::Yes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "edit"), {}),
              answer == ui::Answer::Yes ? 1 : 0);
  }
  std::error_code held;  // Windows removes no folder that holds an open file
  writer.meddle = [&] {
    try {
      fs::remove_all(dir.path() / "edit", held);
    } catch (const fs::filesystem_error& e) {  // so does mingw's remove_all there
      held = e.code();
    }
  };
  EditAndSave(ui::Answer::Yes);
  if (held) GTEST_SKIP() << "a folder holding an open file cannot be removed here";
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "不明なエラー");
  EXPECT_NE(boxes[0].text.find("エラー番号 76"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "edit"));
}

// A file of several names asks before a save splits it, No the default; No changes neither
// name, Yes saves and the other name keeps the old content.
TEST_F(SaveCheckTest, AFileOfSeveralNamesAsksBeforeItIsSplit) {
  fs::create_hard_link(editFile(), dir.file("other-name.txt"));
  for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
    SCOPED_TRACE(answer == ui::Answer::Yes ? "yes" : "no");
    EditAndSave(answer);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "上書き保存確認");
    EXPECT_EQ(boxes[0].text, persist::kHardLinkQuestion);
    EXPECT_TRUE(boxes[0].noIsDefault);
    EXPECT_EQ(dir.readBytes("other-name.txt"), before);
    EXPECT_EQ(dir.readBytes("edit/mob_stat_db.txt") == before, answer == ui::Answer::No);
  }
}

// Save As through a link to a file not there yet writes that file and keeps the link, when the
// folder it points into exists; when that folder is missing, the box says so.
TEST_F(SaveCheckTest, SaveAsThroughALinkToAFileNotThereYet) {
  fs::create_directory(dir.path() / "target");
  std::error_code unsupported;
  fs::create_symlink("target/new.txt", dir.path() / "link.txt", unsupported);
  if (unsupported) GTEST_SKIP() << "no symbolic links here";
  fs::create_symlink("missing/new.txt", dir.path() / "nowhere.txt");
  s->host.queueFile(dir.file("link.txt"));
  ui::PressShortcut(w(), "Ctrl+A");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.txt"));
  EXPECT_EQ(dir.readBytes("target/new.txt"), before);

  s->host.clearEvents();
  s->host.queueFile(dir.file("nowhere.txt"));
  ui::PressShortcut(w(), "Ctrl+A");
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "保存エラー");
  EXPECT_NE(boxes[0].text.find(dir.file("missing/new.txt")), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(fs::is_symlink(dir.path() / "nowhere.txt"));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace mobstat
