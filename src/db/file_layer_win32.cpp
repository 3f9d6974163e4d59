// The file layer on Windows: every path goes from UTF-8 to UTF-16 and through the wide calls
// (the narrow ones would read it in the ANSI code page), made a full path first where a call
// needs one. A descriptor is a C runtime descriptor over the Win32 handle, so the interface stays
// the one POSIX has; failures come back as the errno value of the nearest POSIX failure.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>

#include "db/file_layer.h"

namespace mobstat::db::files {

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// A single ReadFile or WriteFile moves at most this much; larger amounts go in pieces.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

bool Utf16(const std::string& utf8, std::wstring& out) {
  out.clear();
  if (utf8.empty()) return true;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      out.data(), n);
  // A NUL inside would cut the name short unseen.
  return out.find(L'\0') == std::wstring::npos;
}

std::string Utf8(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

// The full path, in the form that lifts the length limit when it is long: ReplaceFileW and
// MoveFileExW take a relative path with "/" for a bad name.
bool FullPath(const std::string& utf8, std::wstring& out) {
  std::wstring path;
  if (!Utf16(utf8, path) || path.empty()) return false;
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return false;
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  if (got == 0 || got >= n) return false;
  full.resize(got);
  if (full.size() >= MAX_PATH - 12 && full.rfind(L"\\\\?\\", 0) != 0) {
    full = full.rfind(L"\\\\", 0) == 0 ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
  }
  out = std::move(full);
  return true;
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows reports a missing folder on the way where POSIX reports ENOENT, and a file on the way
// the same; POSIX tells the second by ENOTDIR. The nearest part of the path that exists decides.
int PathNotFoundErrno(const std::wstring& path) {
  std::wstring part = path;
  for (;;) {
    while (!part.empty() && IsSeparator(part.back())) part.pop_back();
    const std::size_t cut = part.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return ENOENT;
    part.resize(cut);
    if (part.empty() || part.back() == L':') return ENOENT;
    const DWORD attributes = GetFileAttributesW(part.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) continue;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ENOENT : ENOTDIR;
  }
}

// The errno value for a Win32 error of a call on `path` (empty when it took a handle).
int ErrnoFor(DWORD error, const std::wstring& path = {}) {
  switch (error) {
    case ERROR_SUCCESS:
      return 0;
    case ERROR_FILE_NOT_FOUND:
      return ENOENT;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return path.empty() ? ENOENT : PathNotFoundErrno(path);
    case ERROR_ACCESS_DENIED:
      // Opening a folder as a file is refused as access; POSIX tells it apart.
      return !path.empty() && IsFolder(path) ? EISDIR : EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
    case ERROR_PRIVILEGE_NOT_HELD:
      // Another program holds the file open, or it cannot be replaced: as a permission.
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_NOT_ENOUGH_QUOTA:
    case kDiskQuotaExceeded:
      return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_SEEK:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
      return EIO;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EINVAL;
  }
}

int LastErrno(const std::wstring& path = {}) {
  return ErrnoFor(GetLastError(), path);
}

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Opens `path` with CreateFileW and wraps the handle in a descriptor.
int Open(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
         Fd& fd) {
  std::wstring wide;
  if (!FullPath(path, wide)) return ENAMETOOLONG;
  HANDLE h = CreateFileW(wide.c_str(), access, share, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrno(wide);
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(h);
    return EMFILE;
  }
  fd = Fd(descriptor);
  return 0;
}

std::int64_t Ticks(const FILETIME& t) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(t.dwHighDateTime) << 32 |
                                   t.dwLowDateTime);
}

int Fill(HANDLE h, FileInfo& info) {
  BY_HANDLE_FILE_INFORMATION data{};
  const DWORD type = GetFileType(h);
  info = FileInfo{};
  info.pipeOrSocket = type == FILE_TYPE_PIPE;
  if (type != FILE_TYPE_DISK) return 0;  // a pipe or a device: no file to read or replace
  if (!GetFileInformationByHandle(h, &data)) return LastErrno();
  info.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.regular = !info.directory;
  info.ownerWritable = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
  info.mode = info.ownerWritable ? 0666 : 0444;
  info.links = data.nNumberOfLinks;
  // FILETIME counts 100 ns from 1601.
  const std::int64_t ticks = Ticks(data.ftLastWriteTime);
  info.stamp =
      FileStamp{data.dwVolumeSerialNumber,
                static_cast<std::uint64_t>(data.nFileIndexHigh) << 32 | data.nFileIndexLow,
                static_cast<std::int64_t>(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 |
                                          data.nFileSizeLow),
                ticks / 10000000,
                ticks % 10000000 * 100,
                ContentDigest{}};
  return 0;
}

class SystemFileWriter final : public FileWriter {
 public:
  // Writes at the end of the file: the new file of a save grows from its start, and an append
  // goes after what the file holds whatever else has read it.
  int write(int fd, std::string_view data, std::size_t& written) override {
    written = 0;
    HANDLE h = HandleOf(fd);
    while (written < data.size()) {
      OVERLAPPED at{};
      at.Offset = 0xFFFFFFFF;
      at.OffsetHigh = 0xFFFFFFFF;
      DWORD n = 0;
      const std::size_t chunk = std::min(data.size() - written, kMaxChunk);
      if (!WriteFile(h, data.data() + written, static_cast<DWORD>(chunk), &n, &at))
        return LastErrno();
      if (n == 0) return EIO;
      written += n;
    }
    return 0;
  }
  int sync(int fd) override { return FlushFileBuffers(HandleOf(fd)) ? 0 : LastErrno(); }
};

}  // namespace

int CloseDescriptor(int fd) {
  return ::_close(fd) == 0 ? 0 : errno;
}

FileWriter& SystemWriter() {
  static SystemFileWriter writer;
  return writer;
}

// Others may go on reading and writing the file; a folder opens too (the caller refuses it, as
// on POSIX, where opening a folder for reading succeeds).
int OpenForReading(const std::string& path, Fd& fd) {
  return Open(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, fd);
}

// Others may read but not write the file while the line goes in.
int OpenForAppending(const std::string& path, bool create, Fd& fd) {
  // Sharing its removal, so that a failed append can take away the file it made while open.
  return Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
              create ? CREATE_NEW : OPEN_EXISTING, 0, fd);
}

// Fails as the save would when another program holds the file open against writing.
int ProbeWritable(const std::string& path) {
  Fd probe;
  return Open(path, GENERIC_WRITE, kShareAll, OPEN_EXISTING, 0, probe);
}

int CreateUnique(const std::string& prefix, Fd& fd, std::string& path) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  int err = EEXIST;
  for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    err = Open(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW, 0, fd);
    if (err == 0) path = std::move(name);
  }
  return err;
}

int InfoOf(int fd, FileInfo& info) {
  return Fill(HandleOf(fd), info);
}

int InfoAt(const std::string& path, FileInfo& info) {
  Fd fd;
  if (const int err = Open(path, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, fd);
      err != 0)
    return err;
  return InfoOf(fd.get(), info);
}

int Read(int fd, char* buffer, std::size_t size, std::size_t& got) {
  DWORD n = 0;
  got = 0;
  if (!ReadFile(HandleOf(fd), buffer, static_cast<DWORD>(std::min(size, kMaxChunk)), &n, nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    return ErrnoFor(error);
  }
  got = n;
  return 0;
}

int ReadAt(int fd, std::int64_t offset, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    const auto at64 = static_cast<std::uint64_t>(offset) + got;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(at64);
    at.OffsetHigh = static_cast<DWORD>(at64 >> 32);
    DWORD n = 0;
    if (!ReadFile(HandleOf(fd), buffer + got, static_cast<DWORD>(std::min(size - got, kMaxChunk)),
                  &n, &at)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      return ErrnoFor(error);
    }
    if (n == 0) break;
    got += n;
  }
  return 0;
}

int Truncate(int fd, std::int64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  return SetFileInformationByHandle(HandleOf(fd), FileEndOfFileInfo, &end, sizeof end)
             ? 0
             : LastErrno();
}

// Windows has no owner and mode bits to hand on: ReplaceFileW gives the new file the old one's
// attributes and security.
int TakeOwnerAndMode(int, const FileInfo*, Mode) {
  return 0;
}

// Over an existing file ReplaceFileW, which keeps the old one's attributes, security and
// creation time; the old file goes to a backup name first, so that a failure half-way leaves it
// there to be put back. A new file is moved into place, written through to the disk.
int Rename(const std::string& from, const std::string& to) {
  std::wstring source;
  std::wstring target;
  if (!FullPath(from, source) || !FullPath(to, target)) return ENAMETOOLONG;
  if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return 0;
    return LastErrno(target);
  }
  const std::wstring backup = source + L".old";
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (ReplaceFileW(target.c_str(), source.c_str(), backup.c_str(),
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                   nullptr)) {
    DeleteFileW(backup.c_str());
    // Windows carries the old file's hidden and system marks over; wine does not.
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    const DWORD now = GetFileAttributesW(target.c_str());
    if (now != INVALID_FILE_ATTRIBUTES && (now & kept) != kept)
      SetFileAttributesW(target.c_str(), (now & ~FILE_ATTRIBUTE_NORMAL) | kept);
    return 0;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // The old file stands under the backup name and the new one under its own: the old goes
    // back. Should even that fail, it stays beside the target, not lost.
    MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
  }
  return ErrnoFor(error, target);
}

// No swap of two names in one step here: the save's last look is followed by the rename.
int Exchange(const std::string&, const std::string&) {
  return ENOSYS;
}

int Remove(const std::string& path) {
  std::wstring wide;
  if (!FullPath(path, wide)) return ENAMETOOLONG;
  return DeleteFileW(wide.c_str()) ? 0 : LastErrno(wide);
}

// A move written through is durable with its folder entry; there is no folder to flush.
int SyncFolder(const std::string&) {
  return 0;
}

int ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  std::wstring wide;
  if (!FullPath(folder, wide)) return ENAMETOOLONG;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((wide + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return LastErrno(wide);
  do {
    names.push_back(Utf8(entry.cFileName));
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return 0;
}

namespace {

std::string ResolveLink(const std::string& path) {
  std::wstring wide;
  if (!FullPath(path, wide)) return path;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return path;
  HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring final(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                            FILE_NAME_NORMALIZED);
  CloseHandle(h);
  if (n == 0 || n >= final.size()) return path;
  final.resize(n);
  return Utf8(final);
}

}  // namespace

// A link whose target is missing cannot be opened to find that target: the link itself is
// then written, as a file.
int FinalTarget(const std::string& path, std::string& target) {
  target = ResolveLink(path);
  return 0;
}

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) {
    // "C:name" lies in the current folder of drive C.
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) + "." : ".";
  }
  // The root of a drive, "C:\", or of the current drive, "\".
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string FileName(const std::string& path) {
  std::size_t start = path.find_last_of("/\\");
  if (start == std::string::npos)
    start = path.size() >= 2 && path[1] == ':' ? 1 : std::string::npos;
  return start == std::string::npos ? path : path.substr(start + 1);
}

Mode NewFileMode() {
  return 0666;
}

FolderProblem PrivateFolderProblem(const std::string& path) {
  std::wstring wide;
  if (!FullPath(path, wide)) return FolderProblem::Missing;
  if (IsFolder(wide)) return FolderProblem::None;
  return GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES ? FolderProblem::Missing
                                                                     : FolderProblem::NotAFolder;
}

bool IsPrivateFolder(const std::string& path) {
  return PrivateFolderProblem(path) == FolderProblem::None;
}

int MakePrivateFolder(const std::string& path) {
  std::wstring wide;
  if (!FullPath(path, wide)) return ENAMETOOLONG;
  if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return LastErrno(wide);
  return IsFolder(wide) ? 0 : EACCES;
}

long ProcessId() {
  return static_cast<long>(GetCurrentProcessId());
}

bool ProcessRuns(long pid) {
  if (pid <= 0) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

OwnerId UserId() {
  return 0;
}

}  // namespace mobstat::db::files
