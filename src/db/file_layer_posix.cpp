// The file layer on POSIX systems.

#include "db/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace mobstat::db::files {

namespace {

class SystemFileWriter final : public FileWriter {
 public:
  // The system may take only part of the data, so the loop goes on from what is left. When 60 of
  // 100 bytes go in and the next call fails with ENOSPC, that errno is returned and `written`
  // stays 60, which tells the caller how much reached the file.
  int write(int fd, std::string_view data, std::size_t& written) override {
    written = 0;
    while (written < data.size()) {
      const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
      if (n < 0) {
        // A signal came before any byte was taken; the same piece is tried again.
        if (errno == EINTR) continue;
        return errno;
      }
      written += static_cast<std::size_t>(n);
    }
    return 0;
  }
  int sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
};

void Fill(const struct stat& st, FileInfo& info) {
  info.regular = S_ISREG(st.st_mode);
  info.directory = S_ISDIR(st.st_mode);
  info.pipeOrSocket = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
  info.ownerWritable = (st.st_mode & S_IWUSR) != 0;
  // Drops the file type bits but keeps set-id and sticky bits: 0100644 becomes 0644.
  info.mode = st.st_mode & 07777;
  info.owner = st.st_uid;
  info.group = st.st_gid;
  info.links = static_cast<std::uint64_t>(st.st_nlink);
  // The digest stays at its default, since stat sees no file contents.
  info.stamp = FileStamp{
      static_cast<std::uint64_t>(st.st_dev),         static_cast<std::uint64_t>(st.st_ino),
      static_cast<std::int64_t>(st.st_size),         static_cast<std::int64_t>(st.st_mtim.tv_sec),
      static_cast<std::int64_t>(st.st_mtim.tv_nsec), ContentDigest{}};
}

// Opening a pipe for reading or writing would wait for its other end; not waiting keeps the
// program from hanging, and the caller then refuses what is no plain file.
int OpenNonBlocking(const std::string& path, int flags, mode_t mode, Fd& fd) {
  // Held in a local Fd, so the caller's `fd` changes only once the open has succeeded.
  Fd opened(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (!opened.valid()) return errno;
  const int current = ::fcntl(opened.get(), F_GETFL);
  if (current >= 0) ::fcntl(opened.get(), F_SETFL, current & ~O_NONBLOCK);
  fd = std::move(opened);
  return 0;
}

}  // namespace

int CloseDescriptor(int fd) {
  return ::close(fd) == 0 ? 0 : errno;
}

FileWriter& SystemWriter() {
  static SystemFileWriter writer;
  return writer;
}

int OpenForReading(const std::string& path, Fd& fd) {
  return OpenNonBlocking(path, O_RDONLY, 0, fd);
}

int OpenForAppending(const std::string& path, bool create, Fd& fd) {
  // O_EXCL makes creation fail with EEXIST when the name is taken, and the umask narrows 0666.
  // O_APPEND sends each write to the current end of the file, wherever reading has moved the
  // position.
  return OpenNonBlocking(path, O_RDWR | O_APPEND | (create ? O_CREAT | O_EXCL : 0), 0666, fd);
}

// Opens without O_TRUNC or O_CREAT, so neither contents nor folder change; the probe closes on
// return.
int ProbeWritable(const std::string& path) {
  Fd probe;
  return OpenNonBlocking(path, O_WRONLY, 0, probe);
}

int CreateUnique(const std::string& prefix, Fd& fd, std::string& path) {
  // mkstemp replaces the six X's in place, so it needs a string of its own. The file it makes is
  // open to its owner alone (0600) until TakeOwnerAndMode widens it.
  std::string name = prefix + "XXXXXX";
  Fd made(::mkstemp(name.data()));
  if (!made.valid()) return errno;
  fd = std::move(made);
  path = std::move(name);
  return 0;
}

int InfoOf(int fd, FileInfo& info) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  Fill(st, info);
  return 0;
}

int InfoAt(const std::string& path, FileInfo& info) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  Fill(st, info);
  return 0;
}

// One successful read is enough, so `got` may be less than `size` before the end of the file; only
// ReadAt fills the whole buffer.
int Read(int fd, char* buffer, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

// pread leaves the descriptor's own position alone. For 100 bytes from offset 50 of a 120-byte
// file, the first call can give 70 and the next 0, which ends the loop with `got` at 70.
int ReadAt(int fd, std::int64_t offset, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n =
        ::pread(fd, buffer + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return 0;
}

int Truncate(int fd, std::int64_t size) {
  while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int TakeOwnerAndMode(int fd, const FileInfo* like, Mode mode) {
  // Only an administrator may give a file away; the group goes to any group the user is in.
  if (like && ::fchown(fd, like->owner, like->group) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), like->group) != 0) {
    // Neither could be given: the file keeps the user's own owner and group.
  }
  // The mode comes after the owner, because a change of owner can clear the set-id bits.
  return ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Exchange(const std::string& a, const std::string& b) {
#ifdef RENAME_EXCHANGE
  // Both names must exist; otherwise this fails with ENOENT and swaps nothing.
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0 ? 0 : errno;
#else
  (void)a;
  (void)b;
  return ENOSYS;
#endif
}

int Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int SyncFolder(const std::string& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return errno;
  return ::fsync(dir.get()) == 0 ? 0 : errno;
}

// The names come in the folder's own order and include "." and "..", which the caller has to
// expect.
int ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return errno;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return 0;
}

// Follows the chain one link at a time. A name that lstat cannot look at ends it just as a plain
// file does, which is how a link to a file not yet made gives that file's name.
int FinalTarget(const std::string& path, std::string& target) {
  std::string at = path;
  // The system's own bound on a chain of links.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = at;
      return 0;
    }
    // One byte more than the link's length, so that a completely filled buffer shows the link has
    // grown since lstat. Some file systems report size 0 for a link; 256 bytes are tried then.
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= link.size()) continue;  // it grew: read it again
    link.resize(static_cast<std::size_t>(n));
    // A relative link is relative to the folder that holds it.
    at = !link.empty() && link.front() == '/' ? link : ParentFolder(at) + "/" + link;
  }
  return ELOOP;
}

// Works on the spelling alone: "a" gives ".", "/a" gives "/", "/a/b" gives "/a".
std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Mode NewFileMode() {
  // umask can only be read by setting it; nothing else in the program changes it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A umask of 022 gives 0644.
  return 0666 & ~mask;
}

// The first check that fails names the problem, and an lstat failure of whatever kind counts as
// Missing.
FolderProblem PrivateFolderProblem(const std::string& path) {
  struct stat st {};
  // lstat: a link could point anywhere, also into another user's folder.
  if (::lstat(path.c_str(), &st) != 0) return FolderProblem::Missing;
  if (S_ISLNK(st.st_mode)) return FolderProblem::Link;
  if (!S_ISDIR(st.st_mode)) return FolderProblem::NotAFolder;
  if (st.st_uid != ::geteuid()) return FolderProblem::OtherOwner;
  // Any group or other bit is too much: 0700 passes, 0750 leaves 050 and does not.
  if ((st.st_mode & 077) != 0) return FolderProblem::OpenToOthers;
  return FolderProblem::None;
}

bool IsPrivateFolder(const std::string& path) {
  return PrivateFolderProblem(path) == FolderProblem::None;
}

int MakePrivateFolder(const std::string& path) {
  // EEXIST is no failure yet: what already stands there is left as it is and has to pass the same
  // check as a new folder.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return IsPrivateFolder(path) ? 0 : EACCES;
}

long ProcessId() {
  return static_cast<long>(::getpid());
}

bool ProcessRuns(long pid) {
  // To kill, 0 and negative ids mean process groups, so they are never passed on.
  if (pid <= 0) return true;
  // Signal 0 delivers nothing and only checks the id. EPERM means that the process exists but
  // belongs to another user, so only ESRCH counts as not running.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

OwnerId UserId() {
  return ::geteuid();
}

}  // namespace mobstat::db::files
