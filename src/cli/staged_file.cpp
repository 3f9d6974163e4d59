#include "cli/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "cli/cli_error.h"
#include "db/db_file.h"
#include "db/failure.h"

namespace mobstat::cli {

namespace {

[[noreturn]] void Fail(int err, const std::string& file) {
  const int number = err == ENOENT ? errnum::kPathNotFound : db::FailureNumberForErrno(err);
  throw CliError(FailureDescription(number), file, std::nullopt, number);
}

// Replacing a link replaces the file it points to, as Save does.
std::string ResolveLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

StagedFile::StagedFile(const std::string& target, const std::string& bytes)
    : target_(ResolveLink(target)) {
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) Fail(EISDIR, target);
    if ((st.st_mode & S_IWUSR) == 0 || ::access(target_.c_str(), W_OK) != 0) Fail(EACCES, target);
    exists_ = true;
    mode_ = st.st_mode & 07777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
  } else if (errno == ENOENT) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_ = 0666 & ~mask;
  } else {
    Fail(errno, target);
  }
  temp_ = FolderOf(target_) + "/." + NameOf(target_) + ".cli-XXXXXX";
  const int fd = ::mkstemp(temp_.data());
  if (fd < 0) {
    const int err = errno;
    temp_.clear();
    Fail(err, target);
  }
  int err = WriteAll(fd, bytes);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) Fail(err, target);
}

StagedFile::~StagedFile() {
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void StagedFile::commit() {
  const int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(errno, target_);
  int err = 0;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) err = errno;
  if (err == 0 && exists_ && ::fchown(fd, owner_, group_) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), group_);
  if (err == 0 && ::fchmod(fd, mode_) != 0) err = errno;
  ::close(fd);
  if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) Fail(err, target_);
  committed_ = true;
  const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace mobstat::cli
