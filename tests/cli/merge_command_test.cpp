// merge on the command line: when it writes and what, its exit statuses, its reports, and that
// a merge that cannot be carried out changes no file. The window writes the same bytes (the
// one-truth test).

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli_support.h"
#include "db/cp932.h"
#include "support/fixture.h"

namespace mobstat::cli {
namespace {

using test::RunCli;
using testing::HeaderLine;
using testing::Record;

// The CLI writes CP932 with CRLF ends, so expected text is built in those bytes and compared byte
// for byte with `readBytes`. The last line gets its CRLF too.
std::string Encoded(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += db::cp932::Encode(line) + "\r\n";
  return bytes;
}

// Every test starts from the same three-way merge, and each monster in it stands for one outcome:
// taken, conflicting, added, removed, or the edit's own. `before` holds the bytes of EDIT, both to
// prove that nothing was written and to restore the file between runs.
class MergeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 1001: HP taken from upstream; 1002: level changed on both sides (a conflict); 1003 added
    // upstream; 1004 removed upstream; the edit's own 2000.
    dir.writeLines("base.txt", {HeaderLine(), Record("1001", "A", {"1", "10"}),
                                Record("1002", "B", {"1"}), Record("1004", "D")});
    dir.writeLines("upstream.txt", {HeaderLine(), Record("1001", "A", {"1", "20"}),
                                    Record("1002", "B", {"5"}), Record("1003", "C")});
    // The rows stand in another order than in base and upstream, so the merge has to pair them by
    // Mob ID and not by position. The expected results keep this order.
    dir.writeLines("edit.txt", {HeaderLine(), Record("1002", "B", {"7"}), Record("1004", "D"),
                                Record("1001", "A", {"1", "10"}), Record("2000", "X")});
    before = dir.readBytes("edit.txt");
  }
  // Without an `--output` in `more`, the command replaces edit.txt in place.
  std::vector<std::string> Args(std::vector<std::string> more) const {
    std::vector<std::string> args = {"merge", dir.file("base.txt"), dir.file("upstream.txt"),
                                     dir.file("edit.txt")};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  // Lists the whole folder, so that a comparison also catches a temporary file the command left
  // behind.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    // `directory_iterator` gives entries in no specified order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  testing::ScratchDir dir;
  std::string before;
};

// The bytes expected in EDIT once the conflict is resolved: its own rows in its own order, 1001
// with the upstream HP of 20, and the added 1003 at the end. `level1002` is "7" when the edit wins
// and "5" when upstream does; `keep1004` is false only under `--removed drop`.
std::string Merged(const std::string& level1002, bool keep1004) {
  std::vector<std::string> lines = {HeaderLine(), Record("1002", "B", {level1002})};
  if (keep1004) lines.push_back(Record("1004", "D"));
  for (const std::string& l :
       {Record("1001", "A", {"1", "20"}), Record("2000", "X"), Record("1003", "C")})
    lines.push_back(l);
  return Encoded(lines);
}

TEST_F(MergeCommandTest, ConflictsWriteNothingUnlessAPreferenceResolvesThem) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    // 1 in all four cases: a conflict counts in the exit status even when a preference resolved it
    // and the file was written.
    int status;
    std::string written;  // EDIT afterwards
  };
  // The dry run has a preference that resolves the conflict, so `--dry-run` alone is what keeps
  // EDIT unchanged there.
  const std::vector<Case> cases = {
      {"conflicts left: nothing written", {}, 1, before},
      {"dry run", {"--prefer", "upstream", "--dry-run"}, 1, before},
      {"for the edit", {"--prefer", "edit"}, 1, Merged("7", true)},
      {"for upstream, removed dropped",
       {"--prefer", "upstream", "--removed", "drop"},
       1,
       Merged("5", false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have replaced EDIT, so each one starts again from the original bytes.
    dir.writeBytes("edit.txt", before);
    const auto r = RunCli(Args(c.options));
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(dir.readBytes("edit.txt"), c.written);
    EXPECT_EQ(Files(), (std::vector<std::string>{"base.txt", "edit.txt", "upstream.txt"}));
  }
}

// Limiting the merge to column 5 leaves the levels of 1002 out: the edit's 7 stays and no conflict
// arises. Rows are still added, and 1004, removed upstream, is kept by default without raising the
// exit status above 0.
TEST_F(MergeCommandTest, WithoutConflictsItWritesAndExitsZeroInPlaceOnlyWhenSomethingChanges) {
  // Only the HP column merges: no conflict.
  auto r = RunCli(Args({"--columns", "5"}));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string merged =
      Encoded({HeaderLine(), Record("1002", "B", {"7"}), Record("1004", "D"),
               Record("1001", "A", {"1", "20"}), Record("2000", "X"), Record("1003", "C")});
  EXPECT_EQ(dir.readBytes("edit.txt"), merged);
  // Again: nothing changes, nothing is written in place, --output is written all the same.
  const auto stamp = std::filesystem::last_write_time(dir.file("edit.txt"));
  // The new base already has HP 20 for 1001 and a row for 1003, as upstream and EDIT do. What
  // upstream still changed is the removal of 1004, which is kept by default, so the merge result
  // equals EDIT.
  dir.writeLines("base.txt",
                 {HeaderLine(), Record("1001", "A", {"1", "20"}), Record("1002", "B", {"5"}),
                  Record("1003", "C"), Record("1004", "D")});
  r = RunCli(Args({"--columns", "5", "--format", "json"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"written\":false"), std::string::npos) << r.out;
  // Equal bytes would not show whether the file was rewritten; the unchanged time stamp does,
  // along with `written` being false.
  EXPECT_EQ(std::filesystem::last_write_time(dir.file("edit.txt")), stamp);
  r = RunCli(Args({"--columns", "5", "--output", dir.file("out.txt")}));
  EXPECT_EQ(r.status, 0) << r.err;
  // The merge changed nothing, so the output is a full copy of EDIT, which the first run left as
  // `merged`.
  EXPECT_EQ(dir.readBytes("out.txt"), merged);
}

TEST_F(MergeCommandTest, ReportsInEachFormat) {
  // `--dry-run` keeps the three files as they are for the runs below, while the report still shows
  // what the preference would resolve.
  auto r = RunCli(Args({"--format", "json", "--prefer", "edit", "--dry-run"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(0, 9), "{\"base\":\"");
  for (const char* part :
       {"\"written\":false",
        "\"taken\":[{\"id\":\"1001\",\"name\":\"A\",\"baseLine\":2,\"upstreamLine\":2,"
        "\"editLine\":4,\"fields\":[{\"column\":5,\"label\":\"HP\",\"base\":\"10\","
        "\"upstream\":\"20\",\"edit\":\"10\",\"result\":\"20\",\"resolved\":null}]}]",
        "\"conflicts\":[{\"id\":\"1002\",\"name\":\"B\",\"baseLine\":3,\"upstreamLine\":3,"
        "\"editLine\":2,\"fields\":[{\"column\":4,\"label\":\"LV\",\"base\":\"1\","
        "\"upstream\":\"5\",\"edit\":\"7\",\"result\":\"7\",\"resolved\":\"edit\"}]}]",
        "\"added\":[{\"id\":\"1003\",\"name\":\"C\",\"upstreamLine\":4}]", "\"removedInEdit\":[]",
        "\"removedUpstream\":[{\"id\":\"1004\",\"name\":\"D\",\"editLine\":3,\"kept\":true}]",
        "\"duplicates\":{\"base\":[],\"upstream\":[],\"edit\":[]}}\n"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  // Unresolved, a conflict's result is null.
  r = RunCli(Args({"--format", "json"}));
  EXPECT_NE(r.out.find("\"result\":null,\"resolved\":null"), std::string::npos) << r.out;

  // The unresolved conflict leaves `result` and `resolved` empty, where JSON has null. Rows for
  // added and removed monsters describe no field, so everything after the name is empty.
  r = RunCli(Args({"--format", "csv"}));
  EXPECT_EQ(r.out,
            "kind,id,name,column,label,base,upstream,edit,result,resolved\r\n"
            "taken,1001,A,5,HP,10,20,10,20,\r\n"
            "conflicts,1002,B,4,LV,1,5,7,,\r\n"
            "added,1003,C,,,,,,,\r\n"
            "removedUpstream,1004,D,,,,,,,\r\n");
}

// Status 1 is for a merge with conflicts; 2 means that the merge could not be carried out at all.
// Standard output stays empty, so a script never reads half a report.
TEST_F(MergeCommandTest, WhatCannotBeCarriedOutExitsTwoWithOneLineAndChangesNothing) {
  // The file ends inside its second record, after two fields and with no line end.
  dir.writeBytes("cut.txt", HeaderLine() + "\r\n1001,L");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::string base = dir.file("base.txt"), upstream = dir.file("upstream.txt"),
                    edit = dir.file("edit.txt");
  // The cases that fail on a file carry `--prefer edit`, which settles the conflict on 1002.
  // Without it, that conflict alone would keep EDIT unchanged and the test would prove nothing
  // about the failure.
  const std::vector<Case> cases = {
      {"two files", {"merge", base, edit}},
      {"a bad preference", {"merge", base, upstream, edit, "--prefer", "both"}},
      {"a bad removal", {"merge", base, upstream, edit, "--removed", "yes"}},
      {"an unknown column", {"merge", base, upstream, edit, "--columns", "ＨＰＸ"}},
      {"EDIT from standard input", {"merge", base, upstream, "-"}},
      {"a base cut short", {"merge", dir.file("cut.txt"), upstream, edit, "--prefer", "edit"}},
      {"a missing upstream", {"merge", base, dir.file("none.txt"), edit, "--prefer", "edit"}},
      {"--output over the base",
       {"merge", base, upstream, edit, "--prefer", "edit", "--output", base}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(test::LineCount(r.err), 1) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(dir.readBytes("edit.txt"), before);
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"base.txt", "cut.txt", "edit.txt", "upstream.txt"}));
  }
}

// Another program changes `file` while the command writes its new version.
class MeddlingWriter : public db::files::FileWriter {
 public:
  // `dir` is held by reference and must outlive the writer; `file` is a name inside that folder.
  MeddlingWriter(const testing::ScratchDir& dir, std::string file) : dir_(dir), file_(file) {}
  // The change comes at the first write, when the command has already read EDIT but not yet
  // replaced it. The command's own bytes then go to `fd` as usual, so no write error can be the
  // cause of the refusal.
  int write(int fd, std::string_view data, std::size_t& written) override {
    dir_.writeBytes(file_, "changed elsewhere\r\n");
    return db::files::SystemWriter().write(fd, data, written);
  }
  int sync(int fd) override { return db::files::SystemWriter().sync(fd); }

 private:
  const testing::ScratchDir& dir_;
  std::string file_;
};

TEST_F(MergeCommandTest, InPlaceItReplacesOnlyTheFileItReadUnderItsOneName) {
  // EDIT changed by another program since it was read: refused, the other program's change kept.
  MeddlingWriter meddling(dir, "edit.txt");
  std::ostringstream out, err;
  // `cli::Run` is called directly because it takes the writer. The preference is needed: with the
  // conflict unresolved the command would write nothing, and the writer would never be called.
  EXPECT_EQ(cli::Run(Args({"--prefer", "edit"}), out, err, meddling), 2);
  EXPECT_EQ(test::LineCount(err.str()), 1) << err.str();
  EXPECT_NE(err.str().find("他のプログラムが変更"), std::string::npos) << err.str();
  EXPECT_EQ(dir.readBytes("edit.txt"), "changed elsewhere\r\n");

  // A second name of EDIT: refused unless --break-links, which leaves that name as it was.
  dir.writeBytes("edit.txt", before);
  // Linked after edit.txt was restored, so both names share the content in `before`.
  std::filesystem::create_hard_link(dir.file("edit.txt"), dir.file("other-name.txt"));
  auto r = RunCli(Args({"--prefer", "edit"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--break-links"), std::string::npos) << r.err;
  EXPECT_EQ(dir.readBytes("edit.txt"), before);
  r = RunCli(Args({"--prefer", "edit", "--break-links"}));
  // The conflict was resolved and the file written, so this is the usual status 1 and not a
  // failure.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(dir.readBytes("edit.txt"), Merged("7", true));
  // Writing into the existing file would have changed both names. The old bytes here show that
  // edit.txt became a new file.
  EXPECT_EQ(dir.readBytes("other-name.txt"), before);
}

}  // namespace
}  // namespace mobstat::cli
