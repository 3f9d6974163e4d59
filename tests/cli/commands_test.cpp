// rewrite and add-missing: what they write (the same bytes as the window, which the one-truth
// test checks at large), and that a command that cannot be carried out changes no file.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_support.h"
#include "db/cp932.h"
#include "db/db_file.h"
#include "db/json_writer.h"
#include "support/fixture.h"

namespace mobstat::cli {
namespace {

using test::RunCli;
using testing::HeaderLine;
using testing::Record;

std::string Encoded(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += db::cp932::Encode(line) + "\r\n";
  return bytes;
}

// The add command's line: every value bare, the display name too.
std::string Appended(const std::string& id, const std::string& name) {
  std::string line = Record(id, name);
  line.erase(line.find('"'), 1);
  line.erase(line.find('"'), 1);
  return line;
}

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.writeLines("original.txt", {HeaderLine(), Record("1001", "新A"), Record("1002", "新B"),
                                    Record("1003", "新C")});
    dir.writeLines("edit.txt", {HeaderLine(), Record("1002", "B"), Record("1001", "A")});
    before = dir.readBytes("edit.txt");
  }
  std::string original() const { return dir.file("original.txt"); }
  std::string edit() const { return dir.file("edit.txt"); }
  // The names in the folder, so that a left-over temporary file shows.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  testing::ScratchDir dir;
  std::string before;
};

TEST_F(CommandsTest, RewriteCopiesTheDisplayNameByDefault) {
  const auto r = RunCli({"rewrite", original(), edit()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.readBytes("edit.txt"),
            Encoded({HeaderLine(), Record("1002", "新B"), Record("1001", "新A")}));
}

TEST_F(CommandsTest, OutputLeavesEditAsItIs) {
  const auto rewrite = RunCli(
      {"rewrite", original(), edit(), "--columns", "4-29", "--output", dir.file("rewritten.txt")});
  EXPECT_EQ(rewrite.status, 0) << rewrite.err;
  const auto add = RunCli({"add-missing", original(), edit(), "--output", dir.file("added.txt")});
  EXPECT_EQ(add.status, 0) << add.err;
  EXPECT_EQ(dir.readBytes("edit.txt"), before);
  EXPECT_EQ(dir.readBytes("added.txt"), before + Encoded({Appended("1003", "新C")}));
  // One line per added monster on standard output; the summary on standard error.
  EXPECT_EQ(add.out, "追加しました: 1003 新C（ORIGINAL 4 行目）\n");
  EXPECT_EQ(add.err, dir.file("added.txt") + " へ 1 件のモンスターを追加しました\n");
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"added.txt", "edit.txt", "original.txt", "rewritten.txt"}));
}

TEST_F(CommandsTest, NothingChangesWhenTheCommandFails) {
  dir.writeBytes("cut.txt", HeaderLine() + "\r\n1001,L");
  // An edit file so large that the first add fits and the second would pass the largest file
  // the program reads: the window refuses it after appending the first.
  const std::size_t added = Encoded({Appended("1001", "新A"), Appended("1003", "新C")}).size();
  std::string large = Encoded({HeaderLine(), Record("1002", "B")});
  large.insert(large.find("Link1002"), db::kMaxFileBytes - added + 1 - large.size(), 'x');
  dir.writeBytes("large.txt", large);
  // ORIGINAL under two more names; a system that makes no symbolic link skips that case.
  std::filesystem::create_hard_link(original(), dir.file("hard.txt"));
  std::error_code noLink;
  std::filesystem::create_symlink(original(), dir.file("soft.txt"), noLink);
  const std::vector<std::string> names = Files();
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* error;  // what the line on standard error holds
  } cases[] = {
      {"output folder missing",
       {"rewrite", original(), edit(), "--output", dir.file("no/x.txt")},
       "no/x.txt: エラー番号 76: "},
      {"output a folder",
       {"rewrite", original(), edit(), "--output", dir.file("")},
       "エラー番号 75"},
      {"add-missing to a folder",
       {"add-missing", original(), edit(), "--output", dir.file("")},
       "エラー番号 75"},
      {"second add too large, named as the user's file",
       {"add-missing", original(), dir.file("large.txt")},
       "large.txt: エラー番号 7: "},
      {"output is ORIGINAL",
       {"rewrite", original(), edit(), "--output", original()},
       "--output が入力ファイル"},
      {"output is ORIGINAL by a hard link",
       {"add-missing", original(), edit(), "--output", dir.file("hard.txt")},
       "--output が入力ファイル"},
      {"output is ORIGINAL by a symbolic link, dry run too",
       {"rewrite", original(), edit(), "--output", dir.file("soft.txt"), "--dry-run"},
       "--output が入力ファイル"},
      {"EDIT a folder", {"rewrite", original(), dir.file("")}, "エラー番号 75"},
      {"standard input twice", {"diff", "-", "-"}, "標準入力「-」を指定できるのは一つだけです"},
      {"an extra word after --version", {"--version", "x"}, "余分な引数 「x」"},
      {"a file name with line ends, on one line",
       {"diff", dir.file("a\nb\r.txt"), edit()},
       "a\\nb\\r.txt: エラー番号 53"},
      {"an unknown command with a line end", {"dif\nf"}, "「dif\\nf」"},
      {"unknown id", {"add-missing", original(), edit(), "--ids", "1003,77"}, "「77」"},
      {"unknown column", {"rewrite", original(), edit(), "--columns", "HQ"}, "「HQ」"},
      {"edit cut off",
       {"add-missing", original(), dir.file("cut.txt")},
       "cut.txt:2: エラー番号 62"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (noLink && std::string(c.name).find("symbolic") != std::string::npos) continue;
#ifdef _WIN32
    // A Windows file name holds no line end: that path fails as a bad name, not a missing file.
    if (std::string(c.name).find("file name with line ends") != std::string::npos) continue;
#endif
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(test::LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(".tmp-"), std::string::npos) << "names a file of the program's";
    EXPECT_EQ(dir.readBytes("edit.txt"), before);
    EXPECT_EQ(dir.readBytes("large.txt"), large);
    EXPECT_EQ(Files(), names);
  }
}

TEST_F(CommandsTest, DryRunReportsWhatARunWritesAndWritesNothing) {
  const std::string prefix = "{\"original\":" + db::JsonQuote(original()) +
                             ",\"edit\":" + db::JsonQuote(edit()) +
                             ",\"output\":" + db::JsonQuote(edit()) + ",\"written\":";
  const std::string changed = R"(,"changed":[{"id":"1002","name":"新B","editLine":2,"fields":[)"
                              R"({"column":3,"label":"Name","before":"B","after":"新B"}]},)"
                              R"({"id":"1001","name":"新A","editLine":3,"fields":[)"
                              R"({"column":3,"label":"Name","before":"A","after":"新A"}]}]})"
                              "\n";
  const std::string added = R"(,"added":[{"id":"1003","name":"新C","originalLine":4}]})"
                            "\n";
  const auto dryRewrite = RunCli({"rewrite", original(), edit(), "--dry-run", "--format", "json"});
  EXPECT_EQ(dryRewrite.status, 0) << dryRewrite.err;
  EXPECT_EQ(dryRewrite.out, prefix + "false" + changed);
  const auto dryAdd = RunCli({"add-missing", original(), edit(), "--dry-run", "--format=json"});
  EXPECT_EQ(dryAdd.status, 0) << dryAdd.err;
  EXPECT_EQ(dryAdd.out, prefix + "false" + added);
  const auto dryText = RunCli({"add-missing", original(), edit(), "--dry-run"});
  EXPECT_EQ(dryText.out, "追加予定: 1003 新C（ORIGINAL 4 行目）\n");
  EXPECT_EQ(dir.readBytes("edit.txt"), before);
  EXPECT_EQ(Files(), (std::vector<std::string>{"edit.txt", "original.txt"}));

  const auto add = RunCli({"add-missing", original(), edit(), "--format", "json"});
  EXPECT_EQ(add.out, prefix + "true" + added);
  const auto rewrite = RunCli({"rewrite", original(), edit(), "--format", "json"});
  EXPECT_EQ(rewrite.out, prefix + "true" + changed);
  // The window saves every row as a saved line: the row added bare is quoted now.
  const std::string rewritten =
      Encoded({HeaderLine(), Record("1002", "新B"), Record("1001", "新A"), Record("1003", "新C")});
  EXPECT_EQ(dir.readBytes("edit.txt"), rewritten);
  // No value left to change: the window saves all the same (the same bytes now).
  const auto again = RunCli({"rewrite", original(), edit(), "--format", "json"});
  EXPECT_EQ(again.out, prefix + "true" + R"(,"changed":[]})" + "\n");
  EXPECT_EQ(dir.readBytes("edit.txt"), rewritten);
}

TEST_F(CommandsTest, AddMissingInOriginalOrderAndOnlyTheNamedOnes) {
  dir.writeLines("edit.txt", {HeaderLine(), Record("1002", "B")});
  before = dir.readBytes("edit.txt");
  const auto one = RunCli({"add-missing", original(), edit(), "--ids", "1003"});
  EXPECT_EQ(one.status, 0) << one.err;
  const auto rest = RunCli({"add-missing", original(), edit()});
  EXPECT_EQ(rest.status, 0) << rest.err;
  EXPECT_EQ(rest.out, "追加しました: 1001 新A（ORIGINAL 2 行目）\n");
  EXPECT_EQ(dir.readBytes("edit.txt"),
            before + Encoded({Appended("1003", "新C"), Appended("1001", "新A")}));
  const auto none = RunCli({"add-missing", original(), edit()});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "追加するモンスターはありません\n");
  // With nothing to add, --output still gets the edit file as it is.
  const auto copy = RunCli({"add-missing", original(), edit(), "--output", dir.file("copy.txt")});
  EXPECT_EQ(copy.status, 0) << copy.err;
  EXPECT_EQ(dir.readBytes("copy.txt"), dir.readBytes("edit.txt"));
}

// A Mob ID that ORIGINAL holds twice and EDIT lacks is added once, from its first row, as the
// window adds it: on the second row's page the monster is then already there.
TEST_F(CommandsTest, AddMissingAddsAMonsterOfTwoOriginalRowsOnce) {
  dir.writeLines("original.txt", {HeaderLine(), Record("1001", "新A"), Record("1003", "新C"),
                                  Record("1003", "新C2")});
  const auto r = RunCli({"add-missing", original(), edit()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.readBytes("edit.txt"), before + Encoded({Appended("1003", "新C")}));
  EXPECT_EQ(test::LineCount(r.out), 1) << r.out;
}

// The window puts a line end before the first added line when the file lacks one, and each line
// it adds ends with one: the lines added after the first stand straight after it.
TEST_F(CommandsTest, AddMissingAfterALastLineWithoutItsLineEnd) {
  dir.writeBytes("edit.txt", Encoded({HeaderLine()}) + db::cp932::Encode(Record("1002", "B")));
  before = dir.readBytes("edit.txt");
  const auto r = RunCli({"add-missing", original(), edit()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.readBytes("edit.txt"),
            before + "\r\n" + Encoded({Appended("1001", "新A"), Appended("1003", "新C")}));
  EXPECT_EQ(test::LineCount(r.out), 2) << r.out;
}

TEST_F(CommandsTest, AddMissingFillsAnEditFileOfTheHeaderLineAlone) {
  // No monster in common: the window offers the add command on page 1 all the same.
  dir.writeLines("edit.txt", {HeaderLine()});
  before = dir.readBytes("edit.txt");
  const auto r = RunCli({"add-missing", original(), edit()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.readBytes("edit.txt"),
            before + Encoded({Appended("1001", "新A"), Appended("1002", "新B"),
                              Appended("1003", "新C")}));
}

}  // namespace
}  // namespace mobstat::cli
