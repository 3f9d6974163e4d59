#include "db/db_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "db/cp932.h"

namespace mobstat::db {
namespace {

// Real database files are a few megabytes at most; refusing anything far larger keeps a wrong
// file (or an endless device) from exhausting memory.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

std::atomic<int> writeFault{0};

// ---- Reading --------------------------------------------------------------------------------

enum ByteClass : std::uint8_t { kPlain, kComma, kQuote, kLineEnd };

constexpr std::array<ByteClass, 256> MakeByteClasses() {
  std::array<ByteClass, 256> classes{};
  classes[','] = kComma;
  classes['"'] = kQuote;
  classes['\r'] = kLineEnd;
  classes['\n'] = kLineEnd;
  return classes;
}
constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

ByteClass ClassOf(char c) {
  return kByteClasses[static_cast<unsigned char>(c)];
}

// The bytes of one field: those inside the quotes (or the whole bare field) and, for a quoted
// field, what stood after the closing quote.
struct FieldBytes {
  std::string_view main;
  std::string_view after;
};

// Splits the file into fields on bytes alone: comma, double quote, CR and LF never occur inside
// a double-byte character, so no field boundary depends on decoding.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view bytes) : s_(bytes) {}

  bool atEnd() const { return pos_ == s_.size(); }

  FieldBytes next() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    if (atEnd()) throw Failure(errnum::kEndOfFileInRecord);
    FieldBytes field;
    if (s_[pos_] == '"') {
      ++pos_;
      field.main = scanUntil([](ByteClass c) { return c == kQuote || c == kLineEnd; });
      if (pos_ < s_.size() && s_[pos_] == '"') {
        ++pos_;
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        field.after = scanUntil([](ByteClass c) { return c == kComma || c == kLineEnd; });
      }
    } else {
      field.main = scanUntil([](ByteClass c) { return c == kComma || c == kLineEnd; });
    }
    consumeSeparator();
    return field;
  }

 private:
  template <typename Stop>
  std::string_view scanUntil(Stop stop) {
    const std::size_t start = pos_;
    while (pos_ < s_.size() && !stop(ClassOf(s_[pos_]))) ++pos_;
    return s_.substr(start, pos_ - start);
  }

  void consumeSeparator() {
    if (atEnd()) return;
    const char c = s_[pos_++];
    if (c == '\r' && pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

void StoreField(MonsterTable& table, int row, int column, const FieldBytes& field) {
  std::string joined;
  std::string_view bytes = field.main;
  if (!field.after.empty()) {
    joined.reserve(field.main.size() + field.after.size());
    joined.append(field.main).append(field.after);
    bytes = joined;
  }
  cp932::Decoded decoded = cp932::Decode(bytes);
  std::optional<std::string> fileBytes;
  if (!decoded.roundTrips) fileBytes.emplace(bytes);
  table.setReadValue(row, column, std::move(decoded.text), std::move(fileBytes));
}

// ---- Files ----------------------------------------------------------------------------------

[[noreturn]] void ThrowForErrno(int err, bool writing) {
  // When writing, a missing entry can only be a missing folder on the way.
  if (writing && err == ENOENT) throw Failure(errnum::kPathNotFound);
  throw Failure(FailureNumberForErrno(err));
}

// Closes the descriptor it holds when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the errno of a failed close, 0 otherwise.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Returns 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view data) {
  if (const int fault = writeFault.load()) return fault;
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Returns 0 or the errno of a failed flush; a file system that cannot sync is no failure.
int SyncToDisk(int fd) {
  if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP) return 0;
  return errno;
}

mode_t NewFileMode() {
  // umask can only be read by setting it; nothing else in the program changes it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writing replaces the file a symbolic link points to, not the link itself.
std::string ResolveLink(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

// ---- Writing --------------------------------------------------------------------------------

bool BareHolds(std::string_view v) {
  if (!v.empty() && (v.front() == ' ' || v.front() == '"')) return false;
  for (char c : v) {
    const ByteClass k = ClassOf(c);
    if (k == kComma || k == kLineEnd) return false;
  }
  return true;
}

bool QuotedHolds(std::string_view v) {
  for (char c : v) {
    const ByteClass k = ClassOf(c);
    if (k == kQuote || k == kLineEnd) return false;
  }
  return true;
}

// What no form can hold: a double quote becomes ', a line end one space.
std::string ReplaceUnholdable(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    if (c == '"') {
      out += '\'';
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// Appends one value in the first form that reads back as the same value. The decisions are made
// on the bytes, which hold the same commas, quotes, spaces and line ends as the text.
void AppendField(std::string& line, std::string bytes, bool quoteFirst) {
  auto choose = [&](std::string_view v) -> std::optional<bool> {
    const bool bare = BareHolds(v);
    const bool quoted = QuotedHolds(v);
    if (quoteFirst ? quoted : bare) return quoteFirst;
    if (quoteFirst ? bare : quoted) return !quoteFirst;
    return std::nullopt;
  };
  std::optional<bool> quote = choose(bytes);
  if (!quote) {
    bytes = ReplaceUnholdable(bytes);
    quote = choose(bytes);  // a quoted form now always holds it
  }
  if (*quote) {
    line += '"';
    line += bytes;
    line += '"';
  } else {
    line += bytes;
  }
}

std::string ValueBytes(const MonsterTable& table, int row, int column) {
  if (const std::string* bytes = table.fileBytes(row, column)) return *bytes;
  return cp932::Encode(table.value(row, column));
}

std::string Line(const MonsterTable& table, int row, bool quoteName) {
  std::string line;
  for (int column = 1; column <= kColumnCount; ++column) {
    if (column > 1) line += ',';
    AppendField(line, ValueBytes(table, row, column), quoteName && column == 3);
  }
  line += "\r\n";
  return line;
}

// About one record a line; a record takes at least 29 bytes, which bounds the guess for a file
// of little but line ends.
std::size_t ExpectedRecords(std::string_view bytes) {
  const auto lines = static_cast<std::size_t>(std::max(
      std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r')));
  return std::min(lines + 1, bytes.size() / kColumnCount + 1);
}

// The new file takes the old one's owner and group where this process may give them (only an
// administrator may give a file away; the group goes to any group the user is in).
void KeepOwner(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// The bytes after the file's last line end (all of them when it has none), read backwards in
// blocks so that a long file is not read whole.
int ReadLastLine(int fd, off_t size, std::string& line) {
  constexpr off_t kBlock = 4096;
  line.clear();
  for (off_t end = size; end > 0;) {
    const off_t start = std::max<off_t>(0, end - kBlock);
    std::string block(static_cast<std::size_t>(end - start), '\0');
    const ssize_t n = ::pread(fd, block.data(), block.size(), start);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    block.resize(static_cast<std::size_t>(n));
    const std::size_t lineEnd = block.find_last_of("\r\n");
    if (lineEnd != std::string::npos) {
      line.insert(0, block, lineEnd + 1);
      return 0;
    }
    line.insert(0, block);
    end = start;
  }
  return 0;
}

// Whether reading the last line, which holds no line end, stops where a field begins: at the
// file's start, or after a comma that ended a field (spaces after it are skipped anyway). There
// the next field may follow at once; anywhere else, inside a bare field or a quote that never
// closed, the new record needs a line end before it.
bool EndsAtFieldStart(std::string_view line) {
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) return true;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close + 1;
    }
    const std::size_t comma = line.find(',', i);
    if (comma == std::string_view::npos) return false;
    i = comma + 1;
  }
}

}  // namespace

void ParseDatabase(std::string_view bytes, MonsterTable& table, const RowReadCallback& onRow) {
  table.clear();
  table.reserveRows(ExpectedRecords(bytes));
  FieldScanner scanner(bytes);
  while (!scanner.atEnd()) {
    const int row = table.addRow();
    for (int column = 1; column <= kColumnCount; ++column) {
      StoreField(table, row, column, scanner.next());
    }
    if (onRow) onRow(row);
  }
}

void ReadDatabaseFile(const std::string& path, MonsterTable& table, const RowReadCallback& onRow) {
  table.clear();
  // Not blocking on open, so that a pipe given as the file cannot hang the program.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) ThrowForErrno(errno, false);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowForErrno(errno, false);
  if (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
    throw Failure(errnum::kPathFileAccess);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

  std::string bytes;
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= kMaxFileBytes) {
    bytes.reserve(static_cast<std::size_t>(st.st_size));
  }
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowForErrno(errno, false);
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
      throw Failure(errnum::kOutOfMemory);
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
  fd.close();
  ParseDatabase(bytes, table, onRow);
}

std::string SavedLine(const MonsterTable& table, int row) {
  return Line(table, row, true);
}

std::string AppendedLine(const MonsterTable& table, int row) {
  return Line(table, row, false);
}

void WriteDatabaseFile(const std::string& path, const MonsterTable& table) {
  std::string content;
  for (int row = 1; row <= table.rowCount(); ++row) content += SavedLine(table, row);

  const std::string target = ResolveLink(path);
  mode_t mode = 0;
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists) {
    // Only a plain file can be put in place by a rename; a folder, a device or a pipe cannot.
    if (!S_ISREG(st.st_mode)) throw Failure(errnum::kPathFileAccess);
    mode = st.st_mode & 07777;
    // The rename would replace a file that may not be written, even by an administrator whom
    // permissions do not stop: refuse as writing would.
    if ((st.st_mode & S_IWUSR) == 0) throw Failure(errnum::kPermissionDenied);
    Fd probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (probe.get() < 0) ThrowForErrno(errno, true);
  } else if (errno == ENOENT) {
    mode = NewFileMode();
  } else {
    ThrowForErrno(errno, true);
  }

  // The new content goes to a file of its own beside the target and takes the target's place in
  // one rename, so that a failure at any step leaves the old file whole.
  const std::string folder = ParentFolder(target);
  std::string name = target.substr(target.find_last_of('/') + 1);
  std::string temp = folder + "/." + name + ".XXXXXX";
  Fd fd(::mkstemp(temp.data()));
  if (fd.get() < 0) ThrowForErrno(errno, true);

  int err = WriteAll(fd.get(), content);
  if (err == 0) err = SyncToDisk(fd.get());
  if (err == 0 && exists) KeepOwner(fd.get(), st);
  if (err == 0 && ::fchmod(fd.get(), mode) != 0) err = errno;
  if (const int closeErr = fd.close(); err == 0) err = closeErr;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    ThrowForErrno(err, true);
  }

  // Makes the rename itself durable; the new file is in place already, so this is best effort.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

void AppendRecordToFile(const std::string& path, const MonsterTable& table, int row) {
  const std::string line = AppendedLine(table, row);
  Fd fd(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (fd.get() < 0) ThrowForErrno(errno, true);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowForErrno(errno, true);

  std::string data;
  if (st.st_size > 0) {
    std::string last;
    if (const int err = ReadLastLine(fd.get(), st.st_size, last); err != 0)
      ThrowForErrno(err, true);
    if (!EndsAtFieldStart(last)) data = "\r\n";
  }
  data += line;
  int err = WriteAll(fd.get(), data);
  if (err == 0) err = SyncToDisk(fd.get());
  if (const int closeErr = fd.close(); err == 0) err = closeErr;
  if (err != 0) ThrowForErrno(err, true);
}

int FailureNumberForErrno(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return errnum::kPermissionDenied;
    case ENOENT:
      return errnum::kFileNotFound;
    case ENOTDIR:
      return errnum::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
      return errnum::kDiskFull;
    case EIO:
      return errnum::kDeviceIo;
    default:
      return errnum::kPathFileAccess;
  }
}

void SetWriteFaultForTesting(int err) {
  writeFault.store(err);
}

}  // namespace mobstat::db
