// The file tests that only Windows has: paths beyond the ANSI code page, relative paths with "/",
// long paths, files another program holds open, the spellings of one file; and the processes
// the shared tests ask for.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "db/db_file.h"
#include "db/file_layer.h"
#include "file_fixture.h"

namespace mobstat::db {

namespace test {

namespace {

// A suspended copy of this test program: it runs no test and ends only when ended.
PROCESS_INFORMATION StartSuspended() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  EXPECT_TRUE(CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                             nullptr, &startup, &process));
  CloseHandle(process.hThread);
  return process;
}

}  // namespace

// The handle stays open, so that the ended process's id is not given to another one meanwhile.
// Another user's file needs that user's rights to make: none here.
bool GiveToAnotherUser(const std::string& path, const std::string& bytes) {
  std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary)
      << bytes;
  return false;
}

OtherProcess OtherProcess::Ended() {
  const PROCESS_INFORMATION process = StartSuspended();
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, INFINITE);
  return OtherProcess(static_cast<long>(process.dwProcessId), process.hProcess);
}

OtherProcess OtherProcess::Running() {
  const PROCESS_INFORMATION process = StartSuspended();
  return OtherProcess(static_cast<long>(process.dwProcessId), process.hProcess);
}

OtherProcess::~OtherProcess() {
  if (handle_ == nullptr) return;
  TerminateProcess(handle_, 0);
  WaitForSingleObject(handle_, INFINITE);
  CloseHandle(handle_);
}

}  // namespace test

namespace {

namespace fs = std::filesystem;
using test::FileTest;

std::wstring Wide(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// Names outside the ANSI code page reach the disk as they are, not in mojibake.
TEST_F(FileTest, NamesOutsideTheCodePage) {
  const std::string folder = path("編集データ ①");
  fs::create_directory(Native(folder));
  const std::string file = folder + "/mob_stat_db – 한국어.txt";
  WriteDatabaseFile(file, table_);
  WriteDatabaseFile(file, table_);  // over the file it made
  AppendRecordToFile(file, table_, 2);
  EXPECT_EQ(Get(file), savedBytes_ + AppendedLine(table_, 2));
  MonsterTable back;
  ReadDatabaseFile(file, back);
  EXPECT_EQ(back.rowCount(), 3);
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(Native(folder))) {
    EXPECT_EQ(entry.path().filename().wstring(), L"mob_stat_db – 한국어.txt");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// A relative path with "/" works for every call, also for those that need a full path.
TEST_F(FileTest, RelativePathsWithSlashes) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  fs::create_directory("sub");
  WriteDatabaseFile("sub/db.txt", table_);
  WriteDatabaseFile("sub/db.txt", table_);
  AppendRecordToFile("sub/db.txt", table_, 2);
  AppendRecordToFile("sub/new.txt", table_, 2);
  MonsterTable back;
  ReadDatabaseFile("./sub/../sub/db.txt", back);
  const bool same = files::SameFile("sub/db.txt", "sub\\db.txt");
  fs::current_path(before);
  EXPECT_EQ(back.rowCount(), 3);
  EXPECT_TRUE(same);
  EXPECT_EQ(Get(path("sub/db.txt")), savedBytes_ + AppendedLine(table_, 2));
  EXPECT_EQ(Get(path("sub/new.txt")), AppendedLine(table_, 2));
}

TEST_F(FileTest, PathsLongerThanMaxPath) {
  std::wstring folder = L"\\\\?\\" + dir_.wstring();
  std::string utf8 = path("x");
  utf8.pop_back();
  utf8.pop_back();
  while (folder.size() < MAX_PATH + 40) {
    folder += L"\\" + std::wstring(60, L'd');
    utf8 += "/" + std::string(60, 'd');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  }
  const std::string file = utf8 + "/mob_stat_db.txt";
  WriteDatabaseFile(file, table_);
  WriteDatabaseFile(file, table_);
  AppendRecordToFile(file, table_, 2);
  MonsterTable back;
  ReadDatabaseFile(file, back);
  EXPECT_EQ(back.rowCount(), 3);
  // What the tear-down's removal cannot reach through the length limit goes here.
  for (; folder.size() > dir_.wstring().size() + 4; folder.resize(folder.find_last_of(L'\\'))) {
    DeleteFileW((folder + L"\\mob_stat_db.txt").c_str());
    RemoveDirectoryW(folder.c_str());
  }
}

// Another program holds the file open: what its sharing forbids fails with 70, and the file
// keeps its old content with nothing left beside it.
TEST_F(FileTest, AnotherProgramHoldsTheFile) {
  const std::string old = "ID,L,\"N\"" + test::Tail() + "\r\n";
  const struct {
    const char* what;
    DWORD share;
    int read;
    int save;
    int append;
  } cases[] = {
      {"sharing nothing", 0, 70, 70, 70},
      {"sharing reading", FILE_SHARE_READ, 0, 70, 70},
      // Replacing the file removes it, which its sharing does not allow.
      {"sharing reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE, 0, 70, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(path("db.txt"), old);
    HANDLE held = CreateFileW(Wide(path("db.txt")).c_str(), GENERIC_READ, c.share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    MonsterTable read;
    EXPECT_EQ(FailureOf([&] { ReadDatabaseFile(path("db.txt"), read); }), c.read);
    EXPECT_EQ(FailureOf([&] { WriteDatabaseFile(path("db.txt"), table_); }), c.save);
    EXPECT_EQ(FailureOf([&] { AppendRecordToFile(path("db.txt"), table_, 2); }), c.append);
    CloseHandle(held);
    EXPECT_EQ(Get(path("db.txt")), c.append == 0 ? old + AppendedLine(table_, 2) : old);
    EXPECT_EQ(FileCount(), 1) << "nothing may be left beside the file";
  }
}

// Replacing the file keeps what Windows keeps with a file beside its content.
TEST_F(FileTest, ReplacingKeepsTheOldFilesAttributes) {
  Put(path("db.txt"), "old");
  const std::wstring wide = Wide(path("db.txt"));
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN);
  if ((GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0)
    GTEST_SKIP() << "this file system keeps no hidden attribute";
  WriteDatabaseFile(path("db.txt"), table_);
  EXPECT_EQ(Get(path("db.txt")), savedBytes_);
  EXPECT_NE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// The spellings Windows gives one file: letter case and either separator.
TEST_F(FileTest, SameFileUnderWindowsSpellings) {
  Put(path("db.txt"), "a");
  std::string backslashed = path("db.txt");
  for (char& c : backslashed) {
    if (c == '/') c = '\\';
  }
  EXPECT_TRUE(files::SameFile(path("db.txt"), path("DB.TXT")));
  EXPECT_TRUE(files::SameFile(path("db.txt"), backslashed));
  EXPECT_FALSE(files::SameFile(path("db.txt"), path("db.txt.bak")));
}

TEST(FileLayerTest, FolderAndNameOfWindowsPaths) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"C:\\data\\db.txt", "C:\\data", "db.txt"},
      {"C:/data/db.txt", "C:/data", "db.txt"},
      {"C:\\db.txt", "C:\\", "db.txt"},
      {"\\db.txt", "\\", "db.txt"},
      {"db.txt", ".", "db.txt"},
      {"C:db.txt", "C:.", "db.txt"},
      {"edit\\db.txt", "edit", "db.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files::ParentFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(files::FileName(c.path), c.name) << c.path;
  }
}

// The single-instance files' folder: made when missing, under a name outside the code page too;
// a file in its place is refused.
TEST_F(FileTest, PrivateFolderMadeWhenMissing) {
  const std::string made = path("\xE5\xB0\x8F\xED\x95\x9C");  // 小한
  EXPECT_FALSE(files::IsPrivateFolder(made));
  EXPECT_EQ(files::MakePrivateFolder(made), 0);
  EXPECT_TRUE(files::IsPrivateFolder(made));
  EXPECT_EQ(files::MakePrivateFolder(made), 0);
  Put(path("file"), "x");
  EXPECT_EQ(files::MakePrivateFolder(path("file")), EACCES);
}

}  // namespace
}  // namespace mobstat::db
