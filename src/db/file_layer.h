#pragma once
// The operating system's file calls that reading, saving and appending use, in one place. Each
// call returns 0 or the errno of its failure; nothing here knows the database format. There is a
// POSIX implementation (file_layer_posix.cpp) and a Win32 one (file_layer_win32.cpp), which takes
// paths as UTF-8, calls the wide functions and gives the errno value of the nearest POSIX failure.
//
// Writing the data and flushing it to disk go through a FileWriter, the seam where a test or the
// driver puts a full disk, a short write or a failing flush.

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/content_digest.h"

// Windows' C library has no EDQUOT (the Win32 layer reports a full quota as ENOSPC); the value
// of Winsock's WSAEDQUOT lets the faults that tests and the driver inject name it there too.
#ifndef EDQUOT
#define EDQUOT 10069
#endif

namespace mobstat::db::files {

using Mode = std::uint32_t;     // permission bits as POSIX has them
using OwnerId = std::uint32_t;  // a user or group id; 0 on Windows

// The descriptors a program starts with, the same number on every platform's C library.
inline constexpr int kStandardInputFd = 0;
inline constexpr int kStandardOutputFd = 1;

// Closes a descriptor: 0 or the errno of a failed close. Each platform's file layer has it.
int CloseDescriptor(int fd);

// Closes the descriptor it holds when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept;
  ~Fd();
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; 0 or the errno of a failed close.
  int close();

 private:
  int fd_;
};

// What tells one state of a file on disk from another: its identity (device and inode, or on
// Windows the volume serial number and file index), size and modification time, and where the
// program read or wrote the whole file, a digest of its bytes (zero as the file layer gives it).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  ContentDigest digest;
  bool operator==(const FileStamp&) const = default;
};

struct FileInfo {
  bool regular = false;
  bool directory = false;
  bool pipeOrSocket = false;
  bool ownerWritable = false;  // the owner-write permission bit; on Windows, not read-only
  Mode mode = 0;               // the permission bits
  OwnerId owner = 0;
  OwnerId group = 0;
  std::uint64_t links = 1;  // the number of names (hard links) of the file
  FileStamp stamp;
};

class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes all of `data`, or fewer bytes and the errno of the failure; `written` counts the
  // bytes that reached the file either way.
  virtual int write(int fd, std::string_view data, std::size_t& written) = 0;
  // Flushes the file's data to the disk.
  virtual int sync(int fd) = 0;
  // Makes a folder's entries (a rename into it) durable; the system's SyncFolder unless a test
  // wants to see when it comes.
  virtual int syncFolder(const std::string& folder);
  // Called after the last look at a file that a save replaces, just before the new file takes
  // its place: where a test puts another program's change that comes exactly then.
  virtual void beforeReplace(const std::string& /*target*/) {}
};

// The operating system's own write and fsync.
FileWriter& SystemWriter();

// Opens for reading without blocking on a pipe, then switches back to blocking reads.
int OpenForReading(const std::string& path, Fd& fd);
// Opens an existing file for reading and appending; with `create`, makes a new one instead and
// fails when it exists. Never blocks on a pipe.
int OpenForAppending(const std::string& path, bool create, Fd& fd);
// Whether the file may be opened for writing, without changing it.
int ProbeWritable(const std::string& path);
// Makes a new file of a unique name that starts with `prefix` (a path); `path` gets its name.
int CreateUnique(const std::string& prefix, Fd& fd, std::string& path);

int InfoOf(int fd, FileInfo& info);
// Follows symbolic links.
int InfoAt(const std::string& path, FileInfo& info);

// Reads up to `size` bytes into `buffer`; `got` 0 at the end of the file.
int Read(int fd, char* buffer, std::size_t size, std::size_t& got);
// Reads exactly `size` bytes from `offset` on, fewer only at the end of the file.
int ReadAt(int fd, std::int64_t offset, char* buffer, std::size_t size, std::size_t& got);
int Truncate(int fd, std::int64_t size);
// Gives the file the owner and group of `like` where this process may, and the mode `mode`.
int TakeOwnerAndMode(int fd, const FileInfo* like, Mode mode);

// Puts `from` in the place of `to`, in one step that leaves `to` whole when it fails.
int Rename(const std::string& from, const std::string& to);
// Swaps the two names' files in one step (each name then holds the other's file); ENOSYS,
// EINVAL or ENOTSUP where the system or the file system cannot.
int Exchange(const std::string& a, const std::string& b);
int Remove(const std::string& path);
// Makes the folder's entries (a rename into it) durable.
int SyncFolder(const std::string& folder);
inline int FileWriter::syncFolder(const std::string& folder) {
  return SyncFolder(folder);
}
int ListFolder(const std::string& folder, std::vector<std::string>& names);

// Whether the two paths name the same file, by its identity and not by its spelling (another
// spelling, a link, a hard link); false when either cannot be looked at.
bool SameFile(const std::string& a, const std::string& b);

// Where a write to `path` goes: the file that a chain of symbolic links finally names, also when
// that file does not exist (yet); the path itself when it is no link. ELOOP for a chain that
// does not end.
int FinalTarget(const std::string& path, std::string& target);
std::string ParentFolder(const std::string& path);
std::string FileName(const std::string& path);
// The permissions a new file gets: 0666 less the umask.
Mode NewFileMode();

// A folder only this user can use: a real folder (no link), the user's own, closed to everyone
// else (mode 0700). On Windows any folder counts, since the user's temporary folder is closed to
// other users already.
bool IsPrivateFolder(const std::string& path);
// Why `path` is no such folder, so that the user can be told in words.
enum class FolderProblem { None, Missing, Link, NotAFolder, OtherOwner, OpenToOthers };
FolderProblem PrivateFolderProblem(const std::string& path);
// Makes `path` such a folder when it is missing; 0 when it is one then, EACCES when it is not.
int MakePrivateFolder(const std::string& path);

long ProcessId();
// Whether a process of that id runs (or may run: one of another user counts as running).
bool ProcessRuns(long pid);
OwnerId UserId();

}  // namespace mobstat::db::files
