// The files the command line replaces: what another program does to them while a command runs,
// other names (hard links), a full disk, and no work folder of the command's own anywhere.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cli/run.h"
#include "faulty_writer.h"
#include "meddling_writer.h"
#include "support/fixture.h"

namespace mobstat::cli {
namespace {

namespace fs = std::filesystem;
using drive::MeddlingWriter;
using testing::HeaderLine;
using testing::Record;

struct Outcome {
  int status;
  std::string err;
};

class FileSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.writeLines("original.txt", {HeaderLine(), Record("1001", "新A"), Record("1002", "新B")});
    dir.writeLines("edit.txt", {HeaderLine(), Record("1001", "A")});
    before = dir.readBytes("edit.txt");
  }
  Outcome Run(std::vector<std::string> args, db::files::FileWriter& writer) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::Run(args, out, err, writer);
    return {status, err.str()};
  }
  std::vector<std::string> Files(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The writing commands, in place.
  std::vector<std::vector<std::string>> Commands() const {
    return {{"rewrite", dir.file("original.txt"), dir.file("edit.txt")},
            {"add-missing", dir.file("original.txt"), dir.file("edit.txt")}};
  }
  testing::ScratchDir dir;
  std::string before;
};

// A change another program makes to EDIT after the command read it is never overwritten: the
// command ends with 2, naming EDIT, and leaves nothing beside it. So is a deleted EDIT.
TEST_F(FileSafetyTest, AChangeWhileWritingIsNotOverwritten) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> meddle;
    bool exists;
  } cases[] = {
      {"a line appended",
       [](const std::string& file) {
         std::ofstream(file, std::ios::binary | std::ios::app) << "1009,x\r\n";
       },
       true},
      {"deleted", [](const std::string& file) { fs::remove(file); }, false},
  };
  for (const auto& c : cases) {
    for (const auto& args : Commands()) {
      SCOPED_TRACE(std::string(c.what) + ", " + args[0]);
      dir.writeBytes("edit.txt", before);
      MeddlingWriter writer;
      writer.meddle = [&] {
        if (fs::exists(dir.file("edit.txt")) && dir.readBytes("edit.txt") == before)
          c.meddle(dir.file("edit.txt"));
      };
      const Outcome r = Run(args, writer);
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find(dir.file("edit.txt")), std::string::npos) << r.err;
      EXPECT_EQ(fs::exists(dir.file("edit.txt")), c.exists);
      if (c.exists) {
        EXPECT_EQ(dir.readBytes("edit.txt"), before + "1009,x\r\n");
      }
      std::vector<std::string> expected = {"original.txt"};
      if (c.exists) expected.insert(expected.begin(), "edit.txt");
      EXPECT_EQ(Files(dir.path()), expected);
    }
  }
}

// A file to be replaced that has another name is refused with 2, unless --break-links: then it
// is replaced as a new file and the other name keeps the old content.
TEST_F(FileSafetyTest, OtherNamesAreKeptOrTheCommandRefuses) {
  for (const auto& command : Commands()) {
    for (const bool breakLinks : {false, true}) {
      for (const bool output : {false, true}) {
        std::vector<std::string> args = command;
        const std::string target = output ? dir.file("out.txt") : dir.file("edit.txt");
        SCOPED_TRACE(args[0] + (breakLinks ? " --break-links" : "") + (output ? " --output" : ""));
        dir.writeBytes("edit.txt", before);
        dir.writeBytes("out.txt", before);
        fs::remove(dir.file("other-name.txt"));
        fs::create_hard_link(target, dir.file("other-name.txt"));
        if (output) args.insert(args.end(), {"--output", target});
        if (breakLinks) args.push_back("--break-links");
        const Outcome r = Run(args, db::files::SystemWriter());
        EXPECT_EQ(r.status, breakLinks ? 0 : 2) << r.err;
        EXPECT_EQ(dir.readBytes("other-name.txt"), before);
        EXPECT_EQ(dir.readBytes(output ? "out.txt" : "edit.txt") == before, !breakLinks);
        if (!breakLinks) {
          EXPECT_NE(r.err.find("--break-links"), std::string::npos) << r.err;
        }
        EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"edit.txt", "original.txt",
                                                               "other-name.txt", "out.txt"}));
      }
    }
  }
}

// A full disk or a failing flush at any command's write: exit 2, the file as it was, and no
// temporary file left, in place or with --output.
TEST_F(FileSafetyTest, AFullDiskLeavesNothingBehind) {
  for (const auto& command : Commands()) {
    for (const bool output : {false, true}) {
      for (const bool flush : {false, true}) {
        std::vector<std::string> args = command;
        if (output) args.insert(args.end(), {"--output", dir.file("out.txt")});
        SCOPED_TRACE(args[0] + (output ? " --output" : "") + (flush ? ", flush" : ", write"));
        drive::FaultyWriter writer;
        if (flush)
          writer.failSyncs(EIO);
        else
          writer.failWrites(ENOSPC, 10);
        const Outcome r = Run(args, writer);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(dir.readBytes("edit.txt"), before);
        EXPECT_EQ(Files(dir.path()), (std::vector<std::string>{"edit.txt", "original.txt"}));
      }
    }
  }
}

// The temporary folder of this platform, moved for the length of a test.
class TemporaryFolderMoved {
 public:
  explicit TemporaryFolderMoved(const std::string& folder) {
    for (Saved& v : saved_) {
      const char* old = getenv(v.name);
      v.had = old != nullptr;
      if (old) v.value = old;
      Set(v.name, folder.c_str());
    }
  }
  ~TemporaryFolderMoved() {
    for (const Saved& v : saved_) Set(v.name, v.had ? v.value.c_str() : nullptr);
  }

 private:
  static void Set(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value ? value : "");
#else
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
#endif
  }
  struct Saved {
    const char* name;
    bool had = false;
    std::string value;
  };
#ifdef _WIN32
  Saved saved_[2] = {{"TMP", false, {}}, {"TEMP", false, {}}};
#else
  Saved saved_[1] = {{"TMPDIR", false, {}}};
#endif
};

// No command makes a folder of its own in the temporary folder, where a killed run would leave
// it: seen from the moment it writes.
TEST_F(FileSafetyTest, NoWorkFolderInTheTemporaryFolder) {
  fs::create_directory(dir.path() / "tmp");
  const TemporaryFolderMoved moved(dir.file("tmp"));
  for (const auto& args : Commands()) {
    SCOPED_TRACE(args[0]);
    dir.writeBytes("edit.txt", before);
    std::vector<std::string> seen;
    MeddlingWriter writer;
    writer.meddle = [&] {
      for (const std::string& name : Files(dir.path() / "tmp")) seen.push_back(name);
    };
    const Outcome r = Run(args, writer);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(seen, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace mobstat::cli
