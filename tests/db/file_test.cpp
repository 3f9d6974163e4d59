// Reading, writing and appending real files: failures, permissions and the old file kept whole.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "db/db_file.h"
#include "db/failure.h"
#include "faulty_writer.h"
#include "table_support.h"

namespace mobstat::db {
namespace {

namespace fs = std::filesystem;

class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mobstat-db-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  static void Put(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  int FileCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  static int FailureOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const Failure& f) {
      return f.number();
    }
    return 0;
  }

  fs::path dir_;
  const MonsterTable table_ = test::TableOf(
      {test::RowOf("ID", "LinkName", "Name"), test::RowOf("1001", "KOBO", "コボ,表")});
  const std::string savedBytes_ = "ID,LinkName,\"Name\"" + test::Tail() +
                                  "\r\n1001,KOBO,\"\x83\x52\x83\x7B,\x95\x5C\"" + test::Tail() +
                                  "\r\n";
};

TEST_F(FileTest, ReadFailures) {
  MonsterTable table;
  Put(path("plain"), "x");
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("missing.txt"), table); }), 53);
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(dir_.string(), table); }), 75);
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("plain") + "/x.txt", table); }), 76);
  if (geteuid() != 0) {  // permissions do not stop root
    Put(path("locked"), "x");
    fs::permissions(path("locked"), fs::perms::none);
    EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("locked"), table); }), 70);
  }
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

TEST_F(FileTest, WriteKeepsPermissionsOfTheOldFile) {
  Put(path("db.txt"), "old");
  fs::permissions(path("db.txt"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteDatabaseFile(path("db.txt"), table_);
  EXPECT_EQ(Get(path("db.txt")), savedBytes_);
  EXPECT_EQ(fs::status(path("db.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  if (geteuid() == 0) {  // only an administrator can hand a file to another user
    ASSERT_EQ(::chown(path("db.txt").c_str(), 65534, 65534), 0);
    WriteDatabaseFile(path("db.txt"), table_);
    struct stat st {};
    ASSERT_EQ(::stat(path("db.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
}

TEST_F(FileTest, NewFileTakesTheUmask) {
  const mode_t old = umask(027);
  WriteDatabaseFile(path("new.txt"), table_);
  umask(old);
  struct stat st {};
  ASSERT_EQ(stat(path("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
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

TEST_F(FileTest, WriteFailuresOfThePath) {
  Put(path("plain"), "x");
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("nofolder/db.txt"), table_); }), 76);
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("plain") + "/db.txt", table_); }), 76);
  fs::create_directory(path("folder"));
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("folder"), table_); }), 75);
  // A pipe is no file to put in place, and must not hang the save.
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("pipe"), table_); }), 75);
  MonsterTable read;
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("pipe"), read); }), 75);
  // A read-only file stays as it is, also for an administrator.
  Put(path("readonly.txt"), "old");
  fs::permissions(path("readonly.txt"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("readonly.txt"), table_); }), 70);
  EXPECT_EQ(Get(path("readonly.txt")), "old");
  if (geteuid() != 0) {
    fs::create_directory(path("readonly"));
    Put(path("readonly/db.txt"), "old");
    fs::permissions(path("readonly"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("readonly/db.txt"), table_); }), 70);
    EXPECT_EQ(Get(path("readonly/db.txt")), "old");
  }
}

TEST_F(FileTest, WriteThroughLinkReplacesItsTarget) {
  Put(path("real.txt"), "old");
  fs::create_symlink("real.txt", path("link.txt"));
  WriteDatabaseFile(path("link.txt"), table_);
  EXPECT_TRUE(fs::is_symlink(path("link.txt")));
  EXPECT_EQ(Get(path("real.txt")), savedBytes_);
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
    EXPECT_FALSE(fs::exists(path("new.txt")));
  }
}

// The append takes the targets a save takes; a pipe, a device or a read-only file is refused
// before a byte is written (and a pipe without a reader must not hang it).
TEST_F(FileTest, AppendRefusesWhatSaveRefuses) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", path("null-link"));
  Put(path("readonly.txt"), "a,b\r\n");
  fs::permissions(path("readonly.txt"), fs::perms::owner_read | fs::perms::group_read);
  const std::pair<const char*, int> cases[] = {
      {"pipe", 75}, {"null-link", 75}, {"readonly.txt", 70}};
  for (const auto& [name, number] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path(name), table_, 2); }), number);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path(name), table_); }), number);
  }
  EXPECT_EQ(Get(path("readonly.txt")), "a,b\r\n");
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
  EXPECT_EQ(fs::file_size(path("full.txt")), full.size());
  Put(path("fits.txt"), std::string(kMaxFileBytes - line, ','));
  AppendRecordToFile(path("fits.txt"), table_, 2);
  EXPECT_EQ(fs::file_size(path("fits.txt")), kMaxFileBytes);
}

// The stamps that reading, saving and appending give are those the file then has, and any
// outside change gives another.
TEST_F(FileTest, StampsFollowTheFile) {
  const files::FileStamp saved = WriteDatabaseFile(path("db.txt"), table_);
  EXPECT_EQ(StampOf(path("db.txt")), saved);
  MonsterTable read;
  EXPECT_EQ(ReadDatabaseFile(path("db.txt"), read), saved);
  const files::FileStamp appended = AppendRecordToFile(path("db.txt"), table_, 2);
  EXPECT_NE(appended, saved);
  EXPECT_EQ(StampOf(path("db.txt")), appended);
  std::ofstream(path("db.txt"), std::ios::binary | std::ios::app) << "x";
  EXPECT_NE(StampOf(path("db.txt")), appended);
  EXPECT_EQ(StampOf(path("missing.txt")), std::nullopt);
}

// A save removes what killed saves of the same file left behind, never the file of a save that
// is still under way nor anything else.
TEST_F(FileTest, SaveRemovesLeftoversOfKilledSaves) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::string dead = ".db.txt.tmp-" + std::to_string(child) + "-a1B2c3";
  const std::string own = ".db.txt.tmp-" + std::to_string(getpid()) + "-zzzzzz";
  const std::string running = ".db.txt.tmp-1-abcdef";  // init always runs
  const std::string others[] = {running, ".other.txt.tmp-" + std::to_string(child) + "-abcdef",
                                ".db.txt.tmp-x-abcdef", ".db.txt.XXXXXX", "db.txt.bak"};
  for (const std::string& name : {dead, own}) Put(path(name), "left");
  for (const std::string& name : others) Put(path(name), "keep");
  WriteDatabaseFile(path("db.txt"), table_);
  EXPECT_FALSE(fs::exists(path(dead)));
  EXPECT_FALSE(fs::exists(path(own)));
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(path(name))) << name;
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
  const std::pair<int, int> cases[] = {{EACCES, 70},  {EPERM, 70},  {EROFS, 70},  {ENOENT, 53},
                                       {ENOTDIR, 76}, {ENOSPC, 61}, {EDQUOT, 61}, {EIO, 57},
                                       {EISDIR, 75},  {EBUSY, 75}};
  for (const auto& [err, number] : cases) {
    EXPECT_EQ(FailureNumberForErrno(err), number) << "errno " << err;
  }
}

}  // namespace
}  // namespace mobstat::db
