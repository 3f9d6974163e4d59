// The file tests that only POSIX systems have: permission bits, owners, the umask, pipes and
// symbolic links; and the processes the shared tests ask for.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/db_file.h"
#include "db/file_layer.h"
#include "db/staged_replace.h"
#include "file_fixture.h"

namespace mobstat::db {

namespace test {

bool GiveToAnotherUser(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return geteuid() == 0 && ::chown(path.c_str(), 65534, 65534) == 0;
}

OtherProcess OtherProcess::Ended() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  EXPECT_GT(child, 0);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return OtherProcess(child, nullptr);
}

OtherProcess OtherProcess::Running() {
  const pid_t child = fork();
  if (child == 0) {
    for (;;) pause();
  }
  EXPECT_GT(child, 0);
  return OtherProcess(child, reinterpret_cast<void*>(1));  // to be ended
}

OtherProcess::~OtherProcess() {
  if (handle_ == nullptr || id_ <= 0) return;
  kill(static_cast<pid_t>(id_), SIGKILL);
  int status = 0;
  waitpid(static_cast<pid_t>(id_), &status, 0);
}

}  // namespace test

namespace {

namespace fs = std::filesystem;
using test::FileTest;

constexpr uid_t kNobody = 65534;

// Runs `checks` as an unprivileged user (nobody) when the tests run as root, since permissions
// do not stop root: in a child process that gives up root first. Its answer is the child's
// exit status, or -1 where no such user can be taken.
int AsUnprivilegedUser(const std::function<int()>& checks) {
  if (geteuid() != 0) return checks();
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(255);
    _exit(checks());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) == 255)
    return -1;
  return WEXITSTATUS(status);
}

TEST_F(FileTest, PermissionsStopReadingAndWriting) {
  MonsterTable table;
  Put(path("locked"), "x");
  fs::create_directory(path("readonly"));
  Put(path("readonly/db.txt"), "old");
  if (geteuid() == 0) {  // the files are the unprivileged user's own
    for (const char* name : {"", "locked", "readonly", "readonly/db.txt"})
      ASSERT_EQ(::chown(path(name).c_str(), kNobody, kNobody), 0) << name;
  }
  fs::permissions(path("locked"), fs::perms::none);
  fs::permissions(path("readonly"), fs::perms::owner_read | fs::perms::owner_exec);
  enum : int { kReadRefused = 1, kWriteRefused = 2, kOldKept = 4 };
  const int seen = AsUnprivilegedUser([&] {
    int bits = 0;
    if (FailureOf([&] { ReadDatabaseFile(path("locked"), table); }) == 70) bits |= kReadRefused;
    if (FailureOf([&] { WriteDatabaseFile(path("readonly/db.txt"), table_); }) == 70)
      bits |= kWriteRefused;
    if (Get(path("readonly/db.txt")) == "old") bits |= kOldKept;
    return bits;
  });
  if (seen < 0) GTEST_SKIP() << "no unprivileged user can be taken here";
  EXPECT_EQ(seen, kReadRefused | kWriteRefused | kOldKept);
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

TEST_F(FileTest, WriteThroughLinkReplacesItsTarget) {
  Put(path("real.txt"), "old");
  fs::create_symlink("real.txt", path("link.txt"));
  WriteDatabaseFile(path("link.txt"), table_);
  EXPECT_TRUE(fs::is_symlink(path("link.txt")));
  EXPECT_EQ(Get(path("real.txt")), savedBytes_);
  EXPECT_TRUE(files::SameFile(path("link.txt"), path("real.txt")));
}

// A pipe or a device is no file to put in place or to append to, refused before a byte is
// written; a pipe without a reader or writer must not hang the program. The pipe has a reader,
// so that a write to it would go through, and is reached also through a link; afterwards it is
// still a pipe that nothing was written to.
TEST_F(FileTest, PipesAreRefused) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
  fs::create_symlink("pipe", path("pipe-link"));
  MonsterTable read;
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("pipe"), read); }), 75);
  const int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const char* name : {"pipe", "pipe-link"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path(name), table_, 2); }), 75);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path(name), table_); }), 75);
  }
  char byte = 0;
  EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing may reach the pipe";
  ::close(reader);
  struct stat st {};
  ASSERT_EQ(::lstat(path("pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(FileCount(), 2) << "nothing may be left beside the pipe";
}

// The same for a character device: a node made in the scratch folder with the numbers of the
// null device (which takes any write, so only the program's own check can refuse it) and of the
// zero device (endless, so reading stops at the limit it counts). Afterwards both nodes are what
// they were: no rename put a file in their place.
TEST_F(FileTest, DevicesAreRefused) {
  const dev_t null = makedev(1, 3);
  const dev_t zero = makedev(1, 5);
  if (::mknod(path("null").c_str(), S_IFCHR | 0666, null) != 0 ||
      ::mknod(path("zero").c_str(), S_IFCHR | 0666, zero) != 0)
    GTEST_SKIP() << "making a device node is not permitted here (it needs an administrator)";
  fs::create_symlink("null", path("null-link"));
  for (const char* name : {"null", "null-link"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path(name), table_, 2); }), 75);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path(name), table_); }), 75);
  }
  MonsterTable read;
  EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("zero"), read); }), 7);
  for (const auto& [name, device] : {std::pair{"null", null}, {"zero", zero}}) {
    struct stat st {};
    ASSERT_EQ(::lstat(path(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << name;
    EXPECT_EQ(st.st_rdev, device) << name;
  }
  EXPECT_EQ(FileCount(), 3) << "nothing may be left beside the devices";
}

// A file too large to read is refused from its size, before a byte of it is read: it costs no
// more memory than a small file. Measured in a child process, whose peak memory starts at what
// it holds when it begins.
TEST_F(FileTest, TooLargeAFileIsRefusedBeforeReading) {
  Put(path("huge.txt"), "");
  ASSERT_EQ(::truncate(path("huge.txt").c_str(), off_t{109} << 20), 0);
  const pid_t child = fork();
  if (child == 0) {
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    int number = 0;
    try {
      ReadDatabaseBytes(path("huge.txt"));
    } catch (const Failure& f) {
      number = f.number();
    }
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    const long grownKiB = after.ru_maxrss - before.ru_maxrss;
    _exit(number != 7 ? 1 : grownKiB > 4096 ? 2 : 0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 1) << "the file must be refused with number 7";
  EXPECT_NE(WEXITSTATUS(status), 2) << "the file was read before it was refused";
}

// A change another program makes after a save's last look at the file, just before the new
// file takes its place, is not lost: the old file is looked at once more after the two are
// swapped, the swap is undone, and the user decides.
TEST_F(FileTest, AChangeJustBeforeTheReplaceIsSeen) {
  struct LateWriter final : files::FileWriter {
    std::function<void(const std::string&)> late;
    int write(int fd, std::string_view data, std::size_t& written) override {
      return files::SystemWriter().write(fd, data, written);
    }
    int sync(int fd) override { return files::SystemWriter().sync(fd); }
    void beforeReplace(const std::string& target) override {
      if (!late) return;
      const auto once = std::move(late);
      late = nullptr;
      once(target);
    }
  };
  MonsterTable changed = table_;
  changed.setValue(2, 4, "99");
  WriteDatabaseFile(path("changed.txt"), changed);
  const std::string changedBytes = Get(path("changed.txt"));
  fs::remove(path("changed.txt"));
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    Put(path("db.txt"), savedBytes_);
    MonsterTable read;
    const files::FileStamp stamp = ReadDatabaseFile(path("db.txt"), read);
    LateWriter writer;
    writer.late = [](const std::string& target) {
      std::ofstream(target, std::ios::binary | std::ios::app) << "late\r\n";
    };
    std::vector<TargetState> asked;
    const ReplaceCheck check{stamp, [&](TargetState state) {
                               asked.push_back(state);
                               return yes;
                             }};
    WriteDatabaseFile(path("db.txt"), changed, writer, &check);
    EXPECT_EQ(asked, std::vector<TargetState>{TargetState::Changed});
    EXPECT_EQ(Get(path("db.txt")), yes ? changedBytes : savedBytes_ + "late\r\n");
    EXPECT_EQ(FileCount(), 1);
  }
}

// The single-instance files live in a private folder: one a link, a file or an open mode could
// let another user into is refused, and a missing one is made closed.
TEST_F(FileTest, OnlyAClosedFolderOfTheUsersOwnIsPrivate) {
  const auto folder = [&](const char* name, fs::perms perms) {
    fs::create_directory(path(name));
    fs::permissions(path(name), perms);
  };
  folder("closed", fs::perms::owner_all);
  folder("group-readable", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  folder("open", fs::perms::all);
  fs::create_directory_symlink(path("closed"), path("link"));
  Put(path("file"), "x");
  using P = files::FolderProblem;
  const struct {
    const char* name;
    P problem;
  } cases[] = {{"closed", P::None},       {"group-readable", P::OpenToOthers},
               {"open", P::OpenToOthers}, {"link", P::Link},
               {"file", P::NotAFolder},   {"missing", P::Missing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files::PrivateFolderProblem(path(c.name)), c.problem);
    EXPECT_EQ(files::IsPrivateFolder(path(c.name)), c.problem == P::None);
  }
  // A folder of another user: its owner, not its mode, is what is wrong with it.
  if (::geteuid() == 0) {
    folder("others", fs::perms::owner_all);
    ASSERT_EQ(::chown(path("others").c_str(), 65534, 65534), 0);
    EXPECT_EQ(files::PrivateFolderProblem(path("others")), P::OtherOwner);
  }

  if (geteuid() == 0) {  // only an administrator can hand a folder to another user
    folder("another-users", fs::perms::owner_all);
    ASSERT_EQ(::chown(path("another-users").c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(files::IsPrivateFolder(path("another-users")));
    EXPECT_EQ(files::MakePrivateFolder(path("another-users")), EACCES);
  }

  EXPECT_EQ(files::MakePrivateFolder(path("closed")), 0);
  EXPECT_EQ(files::MakePrivateFolder(path("open")), EACCES);
  EXPECT_EQ(files::MakePrivateFolder(path("link")), EACCES);
  const mode_t oldMask = ::umask(0);  // even so, the folder made is closed to others
  const int made = files::MakePrivateFolder(path("made"));
  ::umask(oldMask);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(fs::status(path("made")).permissions(), fs::perms::owner_all);
}

}  // namespace
}  // namespace mobstat::db
