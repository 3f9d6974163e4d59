#pragma once
// What the fuzz targets share: how a broken property stops the run, and a scratch folder that is
// fast to write to.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace mobstat::fuzz {

// A broken property: say which, then abort so that libFuzzer keeps the input as a crash and the
// seed replay fails.
[[noreturn]] inline void Broken(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: property broken: %s\n", target, what.c_str());
  std::fflush(stderr);
  std::abort();
}

// A folder of this process's own (parallel fuzzing jobs must not share files), on a RAM disk
// where there is one: the file code syncs every file it writes, which costs nothing there.
inline std::filesystem::path ProcessScratchFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
  std::filesystem::path folder = base / (prefix + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  return folder;
}

// Removes the folder when the process ends normally.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) : path_(ProcessScratchFolder(prefix)) {}
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace mobstat::fuzz
