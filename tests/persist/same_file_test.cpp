// After a failed read the edit table holds only part of the file: no save may write it over
// that file, whatever name the save is given for it.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

namespace fs = std::filesystem;
using testing::HeaderLine;
using testing::Record;

// The first record reads; the second ends before its 29th field.
const char kPartlyReadable[] =
    "ID,L,\"N\",1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
    "1001,L,\"一\",1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
    "1002,L,\"二\",7\r\n";

struct Alias {
  const char* name;
  // Makes another name for `file` inside `dir` and returns it ("" when it cannot be made here).
  std::string (*make)(const fs::path& dir, const fs::path& file);
};

const Alias kAliases[] = {
    {"the same path", [](const fs::path&, const fs::path& file) { return file.string(); }},
    {"another spelling",
     [](const fs::path& dir, const fs::path&) {
       return (dir / "edit" / "." / ".." / "edit" / "mob_stat_db.txt").string();
     }},
    {"a symbolic link",
     [](const fs::path& dir, const fs::path& file) {
       fs::create_directories(dir / "other");
       std::error_code unsupported;  // as with mingw's library on Windows
       fs::create_symlink(file, dir / "other" / "mob_stat_db.txt", unsupported);
       return unsupported ? std::string() : (dir / "other" / "mob_stat_db.txt").string();
     }},
    {"a hard link",
     [](const fs::path& dir, const fs::path& file) {
       fs::create_directories(dir / "other");
       fs::create_hard_link(file, dir / "other" / "mob_stat_db.txt");
       return (dir / "other" / "mob_stat_db.txt").string();
     }},
};

TEST(SaveAsAfterAFailedRead, RefusesTheFileReadInPartUnderEveryName) {
  for (const Alias& alias : kAliases) {
    SCOPED_TRACE(alias.name);
    testing::ScratchDir dir;
    dir.writeLines("mob_stat_db.txt", {HeaderLine(), Record("1001", "一")});
    dir.writeBytes("edit/mob_stat_db.txt", kPartlyReadable);
    dir.writeLines("good/mob_stat_db.txt", {HeaderLine(), Record("1001", "一")});
    auto s = testing::Start(dir);
    ui::QuarnMobStatDBCT& w = *s->window;
    ASSERT_TRUE(w.isOpen());
    // A good open first, so that Save As is on offer.
    s->host.queueFile(dir.file("good/mob_stat_db.txt"));
    ui::PressShortcut(w, "Ctrl+O");
    s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
    ui::PressShortcut(w, "Ctrl+O");
    ASSERT_TRUE(w.editReadIncomplete);

    const std::string other = alias.make(dir.path(), dir.path() / "edit" / "mob_stat_db.txt");
    if (other.empty()) continue;  // no such name can be made here
    s->host.clearEvents();
    s->host.queueFile(other);
    ui::PressShortcut(w, "Ctrl+A");

    EXPECT_EQ(dir.readBytes("edit/mob_stat_db.txt"), kPartlyReadable);
    bool refused = false;
    for (const ui::HostEvent& event : s->host.events())
      if (const auto* shown = std::get_if<ui::MessageShown>(&event))
        refused = refused || shown->request.title == "名前を付けて保存エラー";
    EXPECT_TRUE(refused);
  }
}

// Not even another file: the part read stands for no file, every field after the failure shifted.
TEST(SaveAsAfterAFailedRead, WritesNoOtherFileEither) {
  testing::ScratchDir dir;
  dir.writeLines("mob_stat_db.txt", {HeaderLine(), Record("1001", "一")});
  dir.writeBytes("edit/mob_stat_db.txt", kPartlyReadable);
  dir.writeBytes("copy/mob_stat_db.txt", "old");
  dir.writeLines("good/mob_stat_db.txt", {HeaderLine(), Record("1001", "一")});
  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  s->host.queueFile(dir.file("good/mob_stat_db.txt"));
  ui::PressShortcut(w, "Ctrl+O");
  s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::PressShortcut(w, "Ctrl+O");
  s->host.clearEvents();
  s->host.queueFile(dir.file("copy/mob_stat_db.txt"));
  s->host.queueAnswer(ui::Answer::Yes);
  ui::PressShortcut(w, "Ctrl+A");
  EXPECT_EQ(dir.readBytes("copy/mob_stat_db.txt"), "old");
  EXPECT_EQ(dir.readBytes("edit/mob_stat_db.txt"), kPartlyReadable);
  // Refused before the dialog: no file is asked for.
  ASSERT_EQ(s->host.events().size(), 1u);
  EXPECT_EQ(std::get<ui::MessageShown>(s->host.events()[0]).request.title,
            "名前を付けて保存エラー");
}

}  // namespace
}  // namespace mobstat
