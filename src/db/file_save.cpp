// Saving a table over a file and appending one record to a file, so that a failure at any step
// leaves the old file whole.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "db/db_file.h"

namespace mobstat::db {
namespace {

// What a save names its temporary file: ".<target>.tmp-<pid>-" and six characters of mkstemp.
std::string LeftoverStem(const std::string& target) {
  return "." + target + ".tmp-";
}

// Removes the temporary files that saves of `target` left behind when they were cut short: those
// of processes that no longer run, and this process's own. Best effort; the save is done.
void RemoveLeftovers(const std::string& folder, const std::string& target) {
  std::vector<std::string> names;
  if (files::ListFolder(folder, names) != 0) return;
  for (const std::string& name : names) {
    long pid = 0;
    if (!IsSaveLeftover(name, target, pid)) continue;
    if (pid != files::ProcessId() && files::ProcessRuns(pid)) continue;  // a save under way
    const std::string path = folder + "/" + name;
    files::FileInfo info;
    if (files::InfoAt(path, info) != 0 || !info.regular || info.owner != files::UserId()) continue;
    files::Remove(path);
  }
}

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

bool IsSaveLeftover(const std::string& name, const std::string& target, long& pid) {
  const std::string stem = LeftoverStem(target);
  if (name.size() < stem.size() + 8 || name.compare(0, stem.size(), stem) != 0) return false;
  const std::string rest = name.substr(stem.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != 6 || dash > 18)
    return false;
  long value = 0;
  for (std::size_t i = 0; i < dash; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    value = value * 10 + (rest[i] - '0');
  }
  pid = value;
  return true;
}

files::FileStamp WriteDatabaseFile(const std::string& path, const MonsterTable& table,
                                   files::FileWriter& writer) {
  std::string content;
  content.reserve(static_cast<std::size_t>(table.rowCount()) * 128);
  for (int row = 1; row <= table.rowCount(); ++row) {
    AppendSavedLine(content, table, row);
    // Reading refuses a file this large: better to keep the old file than write one that
    // cannot be opened again.
    if (content.size() > kMaxFileBytes) throw Failure(errnum::kOutOfMemory);
  }

  const std::string target = files::ResolveLink(path);
  files::FileInfo old;
  files::Mode mode = 0;
  const int statErr = files::InfoAt(target, old);
  const bool exists = statErr == 0;
  if (exists) {
    // Only a plain file can be put in place by a rename; a folder, a device or a pipe cannot.
    if (!old.regular) throw Failure(errnum::kPathFileAccess);
    // The rename would replace a file that may not be written, even by an administrator whom
    // permissions do not stop: refuse as writing would.
    if (!old.ownerWritable) throw Failure(errnum::kPermissionDenied);
    if (const int err = files::ProbeWritable(target); err != 0) ThrowForErrno(err, true);
    mode = old.mode;
  } else if (statErr == ENOENT) {
    mode = files::NewFileMode();
  } else {
    ThrowForErrno(statErr, true);
  }

  // The new content goes to a file of its own beside the target and takes the target's place in
  // one rename. Its name carries this process's id, so a later save can tell a file that a
  // killed save left behind from one that a running save is writing.
  const std::string folder = files::ParentFolder(target);
  const std::string name = files::FileName(target);
  files::Fd fd;
  std::string temp;
  if (const int err = files::CreateUnique(
          folder + "/" + LeftoverStem(name) + std::to_string(files::ProcessId()) + "-", fd, temp);
      err != 0)
    ThrowForErrno(err, true);

  std::size_t written = 0;
  int err = writer.write(fd.get(), content, written);
  if (err == 0) err = writer.sync(fd.get());
  if (err == 0) err = files::TakeOwnerAndMode(fd.get(), exists ? &old : nullptr, mode);
  files::FileInfo now;
  if (err == 0) err = files::InfoOf(fd.get(), now);
  if (const int closeErr = fd.close(); err == 0) err = closeErr;
  if (err == 0) err = files::Rename(temp, target);
  if (err != 0) {
    files::Remove(temp);
    ThrowForErrno(err, true);
  }

  // Makes the rename itself durable; the new file is in place already, so this is best effort.
  files::SyncFolder(folder);
  RemoveLeftovers(folder, name);
  return now.stamp;
}

files::FileStamp AppendRecordToFile(const std::string& path, const MonsterTable& table, int row,
                                    files::FileWriter& writer) {
  const std::string line = AppendedLine(table, row);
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
  if (!info.regular) throw Failure(errnum::kPathFileAccess);
  if (!created && !info.ownerWritable) throw Failure(errnum::kPermissionDenied);

  const std::int64_t oldSize = info.stamp.size;
  // Reading refuses a file this large; it would be lost to the program after the append.
  if (static_cast<std::uint64_t>(oldSize) + line.size() > kMaxFileBytes)
    throw Failure(errnum::kOutOfMemory);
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
    throw Failure(errnum::kOutOfMemory);

  std::size_t written = 0;
  err = writer.write(fd.get(), data, written);
  if (err == 0) err = writer.sync(fd.get());
  files::FileInfo now;
  if (err == 0) err = files::InfoOf(fd.get(), now);
  if (err != 0) {
    CutBack(fd.get(), path, oldSize, created);
    ThrowForErrno(err, true);
  }
  // The line is on the disk already; a late close changes nothing there.
  (void)fd.close();
  return now.stamp;
}

}  // namespace mobstat::db
