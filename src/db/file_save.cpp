// Saving a table over a file and appending one record to a file, so that a failure at any step
// leaves the old file whole.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "db/db_file.h"
#include "db/staged_replace.h"

namespace mobstat::db {
namespace {

constexpr std::size_t kScanBlock = std::size_t{1} << 16;

// Where the file's last line starts: after its last line end, or at 0. Read backwards in blocks
// until a line end shows, each byte once.
int LastLineStart(int fd, std::int64_t size, std::int64_t& start) {
  std::vector<char> block(kScanBlock);
  for (std::int64_t end = size; end > 0;) {
    const std::int64_t from =
        std::max<std::int64_t>(0, end - static_cast<std::int64_t>(kScanBlock));
    const auto length = static_cast<std::size_t>(end - from);
    std::size_t got = 0;
    if (const int err = files::ReadAt(fd, from, block.data(), length, got); err != 0) return err;
    if (got != length) return EIO;  // the file shrank while it was read
    // memchr finds out fast whether the block holds a line end at all; most of a long line's
    // blocks hold none.
    if (std::memchr(block.data(), '\r', length) || std::memchr(block.data(), '\n', length)) {
      for (std::size_t i = length; i > 0; --i) {
        if (block[i - 1] == '\r' || block[i - 1] == '\n') {
          start = from + static_cast<std::int64_t>(i);
          return 0;
        }
      }
    }
    end = from;
  }
  start = 0;
  return 0;
}

// Whether reading the last line, which holds no line end, stops where a field begins: at the
// line's start, or after a comma that ended a field (spaces after it are skipped anyway). There
// the next field may follow at once; anywhere else, inside a bare field or a quote that never
// closed, the new record needs a line end before it. Read forwards in blocks, the reading rules'
// states carried across them, so that a long line is never held whole.
int EndsAtFieldStart(int fd, std::int64_t from, std::int64_t size, bool& atFieldStart) {
  enum class State { FieldStart, Bare, Quoted } state = State::FieldStart;
  std::vector<char> block(kScanBlock);
  for (std::int64_t at = from; at < size;) {
    const auto length = static_cast<std::size_t>(
        std::min<std::int64_t>(size - at, static_cast<std::int64_t>(kScanBlock)));
    std::size_t got = 0;
    if (const int err = files::ReadAt(fd, at, block.data(), length, got); err != 0) return err;
    if (got != length) return EIO;
    // Inside a field only its end matters: memchr jumps to it.
    const char* p = block.data();
    const char* const end = p + length;
    while (p < end) {
      if (state == State::FieldStart) {
        if (*p == '"')
          state = State::Quoted;
        else if (*p != ' ' && *p != ',')
          state = State::Bare;
        ++p;
        continue;
      }
      // Bare is also what follows a closing quote, up to the comma.
      const char stop = state == State::Bare ? ',' : '"';
      const void* found = std::memchr(p, stop, static_cast<std::size_t>(end - p));
      if (found == nullptr) break;
      p = static_cast<const char*>(found) + 1;
      state = state == State::Bare ? State::FieldStart : State::Bare;
    }
    at += static_cast<std::int64_t>(length);
  }
  atFieldStart = state == State::FieldStart;
  return 0;
}

// Cuts an append back: the file returns to its old length, or goes when the append made it.
void CutBack(int fd, const std::string& path, std::int64_t oldSize, bool created) {
  if (created) {
    files::Remove(path);
    return;
  }
  files::Truncate(fd, oldSize);
  files::SystemWriter().sync(fd);
}

}  // namespace

std::string SavedFileBytes(const MonsterTable& table) {
  std::string content;
  content.reserve(static_cast<std::size_t>(table.rowCount()) * 128);
  for (int row = 1; row <= table.rowCount(); ++row) {
    AppendSavedLine(content, table, row);
    // Reading refuses a file this large: better to keep the old file than write one that
    // cannot be opened again.
    if (content.size() > kMaxFileBytes) throw Failure(errnum::kOutOfMemory, Cause::kFileTooLarge);
  }
  return content;
}

std::optional<files::FileStamp> WriteDatabaseFile(const std::string& path,
                                                  const MonsterTable& table,
                                                  files::FileWriter& writer,
                                                  const ReplaceCheck* check) {
  const std::string content = SavedFileBytes(table);
  StagedReplace staged(path);
  staged.write(content, writer);
  std::optional<files::FileStamp> written = staged.commit(writer, check);
  if (written) written->digest = DigestOf(content);
  return written;
}

void AppendRecordToFile(const std::string& path, const MonsterTable& table, int row,
                        files::FileWriter& writer) {
  AppendRecordsToFile(path, table, {row}, writer);
}

void AppendRecordsToFile(const std::string& path, const MonsterTable& table,
                         const std::vector<int>& rows, files::FileWriter& writer) {
  // Each appended line ends with a line end, so only the first may need one before it.
  std::string line;
  for (const int row : rows) line += AppendedLine(table, row);
  files::Fd fd;
  bool created = false;
  int err = files::OpenForAppending(path, false, fd);
  if (err == ENOENT) {
    err = files::OpenForAppending(path, true, fd);
    created = err == 0;
  }
  if (err != 0) ThrowForErrno(err, true);
  files::FileInfo info;
  if ((err = files::InfoOf(fd.get(), info)) != 0) ThrowForErrno(err, true);
  // The same targets as a save takes: a plain file whose owner may write it. A pipe or a
  // device would swallow the line, and a read-only file stays so also for an administrator.
  if (!info.regular) throw Failure(errnum::kPathFileAccess, Cause::kNotRegularFile);
  if (!created && !info.ownerWritable) throw Failure(errnum::kPermissionDenied);

  const std::int64_t oldSize = info.stamp.size;
  // Reading refuses a file this large; it would be lost to the program after the append.
  if (static_cast<std::uint64_t>(oldSize) + line.size() > kMaxFileBytes)
    throw Failure(errnum::kOutOfMemory, Cause::kFileTooLarge);
  std::string data;
  if (oldSize > 0) {
    std::int64_t lineStart = 0;
    bool atFieldStart = false;
    if ((err = LastLineStart(fd.get(), oldSize, lineStart)) != 0 ||
        (err = EndsAtFieldStart(fd.get(), lineStart, oldSize, atFieldStart)) != 0)
      ThrowForErrno(err, true);
    if (!atFieldStart) data = "\r\n";
  }
  data += line;
  if (static_cast<std::uint64_t>(oldSize) + data.size() > kMaxFileBytes)
    throw Failure(errnum::kOutOfMemory, Cause::kFileTooLarge);

  std::size_t written = 0;
  err = writer.write(fd.get(), data, written);
  if (err == 0) err = writer.sync(fd.get());
  if (err != 0) {
    CutBack(fd.get(), path, oldSize, created);
    ThrowForErrno(err, true);
  }
  // The line is on the disk already; a late close changes nothing there.
  (void)fd.close();
}

}  // namespace mobstat::db
