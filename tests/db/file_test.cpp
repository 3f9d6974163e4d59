// Reading, writing and appending real files: failures, the old file kept whole, stamps and file
// identity, the same on every platform. file_posix_test.cpp and file_windows_test.cpp hold what
// only one platform has.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "db/content_digest.h"
#include "db/db_file.h"
#include "db/failure.h"
#include "db/file_layer.h"
#include "faulty_writer.h"
#include "file_fixture.h"
#include "meddling_writer.h"
#include "table_support.h"

namespace mobstat::db {
namespace {

namespace fs = std::filesystem;
using drive::MeddlingWriter;
using test::FileTest;

// A missing file reads as FileNotFound, also in a folder that is missing (the file is not there
// either; Windows' own path-not-found gives the same number); saving or appending into a missing
// folder is a path not found, and so is a plain file on the way.
TEST_F(FileTest, MissingFileAndMissingFolder) {
  Put(path("plain"), "x");
  const struct {
    const char* name;
    int read;
    int write;
    int append;
  } cases[] = {
      {"missing.txt", 53, 0, 0},
      {"nofolder/missing.txt", 53, 76, 76},
      {"no/such/folder/missing.txt", 53, 76, 76},
      {"plain/x.txt", 76, 76, 76},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MonsterTable table;
    EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path(c.name), table); }), c.read);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path(c.name), table_); }), c.write);
    std::error_code ec;
    fs::remove(Native(path(c.name)), ec);
    EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path(c.name), table_, 1); }), c.append);
    fs::remove(Native(path(c.name)), ec);
  }
  EXPECT_FALSE(fs::exists(Native(path("nofolder"))));
  MonsterTable table;
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(dir_.string(), table); }), 75);
}

TEST_F(FileTest, ReadsWhatWasWrittenWithRowCallbacks) {
  WriteDatabaseFile(path("db.txt"), table_);
  EXPECT_EQ(Get(path("db.txt")), savedBytes_);
  MonsterTable back;
  int calls = 0;
  ReadDatabaseFile(path("db.txt"), back, [&](int row) { EXPECT_EQ(row, ++calls); });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(test::Values(back), test::Values(table_));
}

TEST_F(FileTest, InjectedWriteFailureLeavesTheOldFileWhole) {
  Put(path("db.txt"), "old content");
  for (const auto& [err, number] : {std::pair{ENOSPC, 61}, {EIO, 57}, {EDQUOT, 61}}) {
    drive::FaultyWriter writer;
    writer.failWrites(err);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("db.txt"), table_, writer); }), number);
    EXPECT_EQ(Get(path("db.txt")), "old content");
    EXPECT_EQ(FileCount(), 1) << "the temporary file must be removed";
  }
}

TEST_F(FileTest, WriteFailuresOfTheTarget) {
  fs::create_directory(Native(path("folder")));
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("folder"), table_); }), 75);
  EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("folder"), table_, 1); }), 75);
  // A read-only file stays as it is, also for an administrator.
  Put(path("readonly.txt"), "a,b\r\n");
  fs::permissions(Native(path("readonly.txt")), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("readonly.txt"), table_); }), 70);
  EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("readonly.txt"), table_, 2); }), 70);
  EXPECT_EQ(Get(path("readonly.txt")), "a,b\r\n");
  EXPECT_EQ(FileCount(), 2) << "nothing may be left beside the files";
}

TEST_F(FileTest, AppendStartsOnAFreshLine) {
  const std::string line = AppendedLine(table_, 2);
  const std::string longer(70000, 'x');  // longer than the blocks the append reads in
  struct Case {
    std::string before;
    std::string after;
  } cases[] = {
      {"a,b", "a,b\r\n" + line},
      {"a,b\r\n", "a,b\r\n" + line},
      {"a,b\n", "a,b\n" + line},
      {"a,b\r", "a,b\r" + line},
      // The final comma already ends the last field: a line end after it would be an empty
      // field that shifts the new record.
      {"a,b,", "a,b," + line},
      {"x\r\na,b,  ", "x\r\na,b,  " + line},
      // A comma inside a quote that never closed ends no field.
      {"a,\"b,", "a,\"b,\r\n" + line},
      {"a,\"b\",c", "a,\"b\",c\r\n" + line},
      {"", line},
      // States carried across the blocks of a long last line.
      {"a\r\n" + longer + ",", "a\r\n" + longer + "," + line},
      {"\"" + std::string(70000, ','), "\"" + std::string(70000, ',') + "\r\n" + line},
      {"\"" + longer + "\"x,", "\"" + longer + "\"x," + line},
      {longer + "\n" + std::string(140000, ' '), longer + "\n" + std::string(140000, ' ') + line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.substr(0, 20));
    Put(path("edit.txt"), c.before);
    AppendRecordToFile(path("edit.txt"), table_, 2);
    EXPECT_EQ(Get(path("edit.txt")), c.after);
  }
}

TEST_F(FileTest, AppendCreatesAMissingFileAndReportsFailures) {
  AppendRecordToFile(path("created.txt"), table_, 1);
  EXPECT_EQ(Get(path("created.txt")), AppendedLine(table_, 1));

  EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("nofolder/e.txt"), table_, 1); }), 76);
  EXPECT_EQ(FailureOf([&] { AppendRecordToFile(dir_.string(), table_, 1); }), 75);
  EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("created.txt"), table_, 3); }), 9);
  drive::FaultyWriter writer;
  writer.failWrites(ENOSPC);
  EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("created.txt"), table_, 2, writer); }), 61);
  EXPECT_EQ(Get(path("created.txt")), AppendedLine(table_, 1));
}

// A full disk that takes only part of the data, or a flush that fails: the saved file keeps its
// old content and the appended file its old length, whatever point the write stopped at.
TEST_F(FileTest, ShortWritesAndFailedFlushesLeaveTheFileAsItWas) {
  const std::string old = "ID,L,\"N\"" + test::Tail() + "\r\nx,y,\"z\"" + test::Tail();
  const std::size_t line = AppendedLine(table_, 2).size();  // the append writes CR LF first
  struct Case {
    const char* what;
    int writeErr;
    std::size_t after;
    int syncErr;
    int number;
  } cases[] = {
      {"nothing written", ENOSPC, 0, 0, 61},
      {"one byte", ENOSPC, 1, 0, 61},
      {"the line end before the line", ENOSPC, 2, 0, 61},
      {"half", EDQUOT, line / 2, 0, 61},
      {"all but the last bytes", EIO, line - 1, 0, 57},
      {"the flush fails", 0, 0, EIO, 57},
      {"the flush is not supported", 0, 0, EINVAL, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drive::FaultyWriter writer;
    writer.failWrites(c.writeErr, c.after);
    writer.failSyncs(c.syncErr);
    Put(path("db.txt"), old);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("db.txt"), table_, writer); }), c.number);
    EXPECT_EQ(Get(path("db.txt")), old);
    EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("db.txt"), table_, 2, writer); }), c.number);
    EXPECT_EQ(Get(path("db.txt")), old);
    EXPECT_EQ(FileCount(), 1) << "nothing may be left beside the file";
    // An append that made the file takes it away again.
    EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("new.txt"), table_, 2, writer); }), c.number);
    EXPECT_FALSE(fs::exists(Native(path("new.txt"))));
  }
}

// What reading would refuse is never written: the old file stays, with the number reading gives.
TEST_F(FileTest, NothingIsWrittenThatReadingWouldRefuse) {
  MonsterTable big = test::TableOf({test::RowOf("1", "L", "N")});
  big.setValue(1, 2, std::string(kMaxFileBytes, 'x'));
  Put(path("db.txt"), "old");
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("db.txt"), big); }), 7);
  EXPECT_EQ(Get(path("db.txt")), "old");
  EXPECT_EQ(FileCount(), 1);

  // A file that the line would take past the limit; one that it just fits.
  const std::size_t line = AppendedLine(table_, 2).size();
  const std::string full(kMaxFileBytes - line + 1, ',');
  Put(path("full.txt"), full);
  EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("full.txt"), table_, 2); }), 7);
  EXPECT_EQ(fs::file_size(Native(path("full.txt"))), full.size());
  Put(path("fits.txt"), std::string(kMaxFileBytes - line, ','));
  AppendRecordToFile(path("fits.txt"), table_, 2);
  EXPECT_EQ(fs::file_size(Native(path("fits.txt"))), kMaxFileBytes);
}

// A file of exactly the size limit reads and is saved again in the same bytes; one byte more
// is refused at once, before it could be opened and then never saved.
TEST_F(FileTest, TheSizeLimitHoldsToTheByte) {
  // One header line: a long Mob ID, the display name quoted as a save writes it.
  const std::string tail = ",,\"\"" + std::string(26, ',') + "\r\n";
  const std::string atLimit = std::string(kMaxFileBytes - tail.size(), '9') + tail;
  ASSERT_EQ(atLimit.size(), kMaxFileBytes);
  Put(path("limit.txt"), atLimit);
  MonsterTable read;
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("limit.txt"), read); }), 0);
  EXPECT_EQ(read.rowCount(), 1);
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("limit.txt"), read); }), 0);
  EXPECT_EQ(Get(path("limit.txt")) == atLimit, true);

  Put(path("over.txt"), "9" + atLimit);
  MonsterTable over;
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("over.txt"), over); }), 7);
}

// The stamps that reading and saving give are those the file then has, and any outside change
// gives another: also a rewrite of the same size whose modification time was put back, which
// only the digest of the bytes tells.
TEST_F(FileTest, StampsFollowTheFile) {
  const files::FileStamp saved = *WriteDatabaseFile(path("db.txt"), table_);
  EXPECT_EQ(StampOf(path("db.txt")), saved);
  MonsterTable read;
  EXPECT_EQ(ReadDatabaseFile(path("db.txt"), read), saved);
  EXPECT_NE(saved.digest, ContentDigest{});
  AppendRecordToFile(path("db.txt"), table_, 2);
  const std::optional<files::FileStamp> appended = StampOf(path("db.txt"));
  ASSERT_TRUE(appended);
  EXPECT_NE(*appended, saved);
  EXPECT_EQ(ReadDatabaseFile(path("db.txt"), read), *appended);

  const auto time = fs::last_write_time(Native(path("db.txt")));
  std::string bytes = Get(path("db.txt"));
  bytes[bytes.size() - 3] = bytes[bytes.size() - 3] == '0' ? '1' : '0';
  Put(path("db.txt"), bytes);
  fs::last_write_time(Native(path("db.txt")), time);
  const std::optional<files::FileStamp> rewritten = StampOf(path("db.txt"));
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(rewritten->size, appended->size);
  EXPECT_NE(*rewritten, *appended);
  EXPECT_EQ(StampOf(path("missing.txt")), std::nullopt);
}

// The digest tells apart what a stamp of size and time does not: any one byte changed, bytes
// swapped, zeros added at the end.
TEST(ContentDigestTest, TellsBytesApart) {
  const std::string base(1000, 'a');
  std::vector<std::string> texts = {"", std::string(1, '\0'), std::string(32, '\0'),
                                    std::string(33, '\0'), base};
  for (std::size_t at : {0u, 7u, 31u, 32u, 500u, 999u}) {
    std::string changed = base;
    changed[at] = 'b';
    texts.push_back(changed);
  }
  std::string swapped = base;
  swapped[3] = 'x';
  swapped[40] = 'y';
  texts.push_back(swapped);
  std::swap(swapped[3], swapped[40]);
  texts.push_back(swapped);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(DigestOf(texts[i]), DigestOf(std::string(texts[i]))) << i;
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_NE(DigestOf(texts[i]), DigestOf(texts[j])) << i << " " << j;
  }
}

// A save that checks the target as its last step sees every change another program made to it
// after it was read, up to the replace, and replaces it only when the user lets it: a line
// appended, a rewrite of the same size with its time put back, the file deleted. A rewrite of
// the very same bytes loses nothing and asks nothing; a folder that is gone is failure 76.
TEST_F(FileTest, SaveSeesAChangeMadeWhileItWrites) {
  const std::string old = savedBytes_;
  const auto appendLine = [this] {
    std::ofstream(Native(path("db.txt")), std::ios::binary | std::ios::app) << "1002,X\r\n";
  };
  const auto sameSizeSameTime = [this] {
    const auto time = fs::last_write_time(Native(path("db.txt")));
    std::string bytes = Get(path("db.txt"));
    bytes[0] = 'J';
    Put(path("db.txt"), bytes);
    fs::last_write_time(Native(path("db.txt")), time);
  };
  const auto sameBytes = [this] {
    const std::string bytes = Get(path("db.txt"));
    fs::remove(Native(path("db.txt")));
    Put(path("db.txt"), bytes);
  };
  const auto remove = [this] { fs::remove(Native(path("db.txt"))); };
  const struct Case {
    const char* what;
    std::function<void()> meddle;
    std::optional<TargetState> asked;
    std::string keptOnNo;  // "" for no file
  } cases[] = {
      {"nothing", {}, std::nullopt, ""},
      {"the same bytes written anew", sameBytes, std::nullopt, ""},
      {"a line appended", appendLine, TargetState::Changed, old + "1002,X\r\n"},
      {"same size, time put back", sameSizeSameTime, TargetState::Changed, "J" + old.substr(1)},
      {"deleted", remove, TargetState::Deleted, ""},
  };
  const MonsterTable edited =
      test::TableOf({test::RowOf("ID", "LinkName", "Name"), test::RowOf("1001", "KOBO", "Edited")});
  for (const Case& c : cases) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (yes ? ", answered yes" : ", answered no"));
      Put(path("db.txt"), old);
      MonsterTable read;
      ReplaceCheck check{ReadDatabaseFile(path("db.txt"), read), {}};
      std::vector<TargetState> asked;
      check.confirm = [&](TargetState state) {
        asked.push_back(state);
        return yes;
      };
      MeddlingWriter writer;
      writer.meddle = c.meddle;
      const std::optional<files::FileStamp> written =
          WriteDatabaseFile(path("db.txt"), edited, writer, &check);
      EXPECT_EQ(asked, c.asked ? std::vector<TargetState>{*c.asked} : std::vector<TargetState>{});
      const bool replaced = !c.asked || yes;
      EXPECT_EQ(written.has_value(), replaced);
      if (replaced) {
        EXPECT_EQ(Get(path("db.txt")), SavedLine(edited, 1) + SavedLine(edited, 2));
        EXPECT_EQ(StampOf(path("db.txt")), written);
      } else if (c.keptOnNo.empty()) {
        EXPECT_FALSE(fs::exists(Native(path("db.txt"))));
      } else {
        EXPECT_EQ(Get(path("db.txt")), c.keptOnNo);
      }
      EXPECT_LE(FileCount(), 1) << "nothing may be left beside the file";
    }
  }

  // A change while the user is asked asks again; the answer was about the state shown.
  Put(path("db.txt"), old);
  MonsterTable read;
  int questions = 0;
  ReplaceCheck check{ReadDatabaseFile(path("db.txt"), read), [&](TargetState) {
                       if (++questions == 1) appendLine();
                       return true;
                     }};
  MeddlingWriter writer;
  writer.meddle = appendLine;
  EXPECT_TRUE(WriteDatabaseFile(path("db.txt"), edited, writer, &check));
  EXPECT_EQ(questions, 2);

  // The folder itself gone: no question, failure 76, nothing left.
  fs::create_directory(Native(path("sub")));
  Put(path("sub/db.txt"), old);
  check = ReplaceCheck{ReadDatabaseFile(path("sub/db.txt"), read), [&](TargetState) {
                         ADD_FAILURE() << "no question when the folder is gone";
                         return true;
                       }};
  std::error_code held;  // Windows removes no folder that holds an open file
  writer.meddle = [&] { fs::remove_all(Native(path("sub")), held); };
  const int number =
      FailureOf([&] { WriteDatabaseFile(path("sub/db.txt"), edited, writer, &check); });
  if (held) GTEST_SKIP() << "a folder holding an open file cannot be removed here";
  EXPECT_EQ(number, 76);
  EXPECT_FALSE(fs::exists(Native(path("sub"))));
}

// A save survives a crash at any moment: the new file is on the disk before it takes the old
// one's place, and the folder's entry is on the disk after.
TEST_F(FileTest, SaveFlushesTheFileThenRenamesThenFlushesTheFolder) {
  struct RecordingWriter final : files::FileWriter {
    std::function<std::string()> target;
    std::vector<std::string> steps;  // each step with what the target then held
    int write(int fd, std::string_view data, std::size_t& written) override {
      return files::SystemWriter().write(fd, data, written);
    }
    int sync(int fd) override {
      steps.push_back("file synced, target " + target());
      return files::SystemWriter().sync(fd);
    }
    int syncFolder(const std::string& folder) override {
      steps.push_back("folder synced, target " + target());
      return files::SystemWriter().syncFolder(folder);
    }
  } writer;
  Put(path("db.txt"), "old");
  writer.target = [&] { return std::string(Get(path("db.txt")) == "old" ? "old" : "new"); };
  WriteDatabaseFile(path("db.txt"), table_, writer);
  EXPECT_EQ(writer.steps,
            (std::vector<std::string>{"file synced, target old", "folder synced, target new"}));
  EXPECT_EQ(Get(path("db.txt")), savedBytes_);
}

// A save removes what killed writes into its folder left behind (of this file or another, this
// user's), never the file of a write that is still under way nor anything else.
TEST_F(FileTest, SaveRemovesLeftoversOfKilledSaves) {
  const test::OtherProcess ended = test::OtherProcess::Ended();
  const test::OtherProcess running = test::OtherProcess::Running();
  const std::string dead[] = {".db.txt.tmp-" + std::to_string(ended.id()) + "-a1B2c3",
                              ".db.txt.tmp-" + std::to_string(files::ProcessId()) + "-zzzzzz",
                              ".other.txt.tmp-" + std::to_string(ended.id()) + "-abcdef",
                              ".a.tmp-b.tmp-" + std::to_string(ended.id()) + "-abcdef"};
  const std::string others[] = {".db.txt.tmp-" + std::to_string(running.id()) + "-abcdef",
                                ".db.txt.tmp-x-abcdef", ".db.txt.XXXXXX", "db.txt.bak",
                                "x.tmp-" + std::to_string(ended.id()) + "-abcdef"};
  for (const std::string& name : dead) Put(path(name), "left");
  for (const std::string& name : others) Put(path(name), "keep");
  // Another user's leftover, of a process that ended, is that user's to remove.
  const std::string anotherUsers = ".db.txt.tmp-" + std::to_string(ended.id()) + "-OtHeRs";
  const bool anotherUser = test::GiveToAnotherUser(path(anotherUsers), "keep");
  WriteDatabaseFile(path("db.txt"), table_);
  if (anotherUser) {
    EXPECT_TRUE(fs::exists(Native(path(anotherUsers))));
  }
  for (const std::string& name : dead) EXPECT_FALSE(fs::exists(Native(path(name)))) << name;
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(Native(path(name)))) << name;
}

// One file is told by its identity, whatever the spelling of its path; the mingw C library's
// stat gives every file the inode 0, which would make any two files one.
TEST_F(FileTest, SameFileByIdentity) {
  Put(path("db.txt"), "a");
  Put(path("other.txt"), "a");
  fs::create_directory(Native(path("sub")));
  fs::create_hard_link(Native(path("db.txt")), Native(path("hard.txt")));
  const std::pair<std::string, bool> cases[] = {
      {path("db.txt"), true},   {path("./db.txt"), true},   {path("sub/../db.txt"), true},
      {path("hard.txt"), true}, {path("other.txt"), false}, {path("missing.txt"), false},
  };
  for (const auto& [other, same] : cases) {
    EXPECT_EQ(files::SameFile(path("db.txt"), other), same) << other;
  }
}

TEST(SaveLeftoverTest, TellsTheTemporaryFilesOfASave) {
  const std::tuple<const char*, bool, long> cases[] = {
      {".db.txt.tmp-123-abcDEF", true, 123}, {".db.txt.tmp-123-abcDE", false, 0},
      {".db.txt.tmp--abcdef", false, 0},     {".db.txt.tmp-12a-abcdef", false, 0},
      {".db.txt.tmp-123-abcdefg", false, 0}, {".db.txt.tmp-123", false, 0},
      {".dbXtxt.tmp-123-abcdef", false, 0},  {"db.txt", false, 0},
  };
  for (const auto& [name, leftover, pid] : cases) {
    long got = 0;
    EXPECT_EQ(IsSaveLeftover(name, "db.txt", got), leftover) << name;
    if (leftover) {
      EXPECT_EQ(got, pid) << name;
    }
  }
}

TEST(FailureNumberTest, MapsErrnoValues) {
  const std::pair<int, int> cases[] = {
      {EACCES, 70}, {EPERM, 70}, {EROFS, 70},  {ENOENT, 53}, {ENOTDIR, 76},      {ENOSPC, 61},
      {EDQUOT, 61}, {EIO, 57},   {EISDIR, 75}, {EBUSY, 75},  {ENAMETOOLONG, 75},
  };
  for (const auto& [err, number] : cases) {
    EXPECT_EQ(FailureNumberForErrno(err), number) << "errno " << err;
  }
}

}  // namespace
}  // namespace mobstat::db
