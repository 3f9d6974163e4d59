#pragma once
// What the file tests of every platform share: a scratch folder of the test's own, reading and
// writing files whole, and processes of the platform that run or have ended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "db/failure.h"
#include "db/monster_table.h"
#include "table_support.h"

namespace mobstat::db::test {

class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
      const fs::path candidate =
          fs::temp_directory_path() / ("mobstat-db-test-" + std::to_string(seed()));
      if (fs::create_directory(candidate)) dir_ = candidate;
    }
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    namespace fs = std::filesystem;
    // Folders made read-only must be entered, and read-only files on Windows cannot be removed.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ec)) {
      if (!entry.is_symlink(ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(dir_, ec);
  }

  // A path in the scratch folder, as UTF-8 (the program's paths are UTF-8 everywhere).
  std::string path(const std::string& name) const {
    const std::u8string text = (dir_ / std::filesystem::path(Utf8(name))).u8string();
    return std::string(text.begin(), text.end());
  }
  static std::u8string Utf8(const std::string& s) { return std::u8string(s.begin(), s.end()); }
  static std::filesystem::path Native(const std::string& utf8) {
    return std::filesystem::path(Utf8(utf8));
  }

  static void Put(const std::string& file, const std::string& bytes) {
    std::ofstream(Native(file), std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& file) {
    std::ifstream in(Native(file), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  int FileCount() const {
    namespace fs = std::filesystem;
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

  std::filesystem::path dir_;
  const MonsterTable table_ =
      TableOf({RowOf("ID", "LinkName", "Name"), RowOf("1001", "KOBO", "コボ,表")});
  const std::string savedBytes_ = "ID,LinkName,\"Name\"" + Tail() +
                                  "\r\n1001,KOBO,\"\x83\x52\x83\x7B,\x95\x5C\"" + Tail() + "\r\n";
};

// Another process of this platform: one that has ended, or one that runs as long as this object
// lives. Defined beside each platform's file tests.
class OtherProcess {
 public:
  static OtherProcess Ended();
  static OtherProcess Running();
  OtherProcess(OtherProcess&& other) noexcept : id_(other.id_), handle_(other.handle_) {
    other.id_ = 0;
    other.handle_ = nullptr;
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  ~OtherProcess();
  long id() const { return id_; }

 private:
  OtherProcess(long id, void* handle) : id_(id), handle_(handle) {}
  long id_;
  void* handle_;  // what the platform needs to end and forget the process
};

// Writes a file and hands it to another user, where this process may (as an administrator);
// false where it may not, and the file is this user's.
bool GiveToAnotherUser(const std::string& path, const std::string& bytes);

}  // namespace mobstat::db::test
