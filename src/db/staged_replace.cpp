#include "db/staged_replace.h"

#include <cerrno>
#include <vector>

#include "db/db_file.h"

namespace mobstat::db {

namespace {

// What a write names its temporary file: ".<target>.tmp-<pid>-" and six characters of mkstemp.
// The process id lets a later write tell a file that a killed write left behind from one that a
// running write is making.
constexpr std::string_view kTempMarker = ".tmp-";

// Removes what writes into `folder` left behind when they were cut short: this user's temporary
// files of processes that no longer run, and this process's own. Best effort; the write is done.
void RemoveLeftovers(const std::string& folder) {
  std::vector<std::string> names;
  if (files::ListFolder(folder, names) != 0) return;
  for (const std::string& name : names) {
    long pid = 0;
    if (!IsSaveLeftover(name, pid)) continue;
    if (pid != files::ProcessId() && files::ProcessRuns(pid)) continue;  // a write under way
    const std::string path = folder + "/" + name;
    files::FileInfo info;
    if (files::InfoAt(path, info) != 0 || !info.regular || info.owner != files::UserId()) continue;
    files::Remove(path);
  }
}

files::FileStamp WithoutDigest(files::FileStamp stamp) {
  stamp.digest = {};
  return stamp;
}

bool FolderExists(const std::string& folder) {
  files::FileInfo info;
  return files::InfoAt(folder, info) == 0 && info.directory;
}

// The whole file; `stable` false when it changed while it was read.
int ReadStable(int fd, const files::FileInfo& before, std::string& bytes, bool& stable) {
  bytes.resize(static_cast<std::size_t>(before.stamp.size));
  std::size_t got = 0;
  if (const int err = files::ReadAt(fd, 0, bytes.data(), bytes.size(), got); err != 0) return err;
  files::FileInfo after;
  if (const int err = files::InfoOf(fd, after); err != 0) return err;
  stable = got == bytes.size() && after.stamp == before.stamp;
  return 0;
}

}  // namespace

bool IsSaveLeftover(const std::string& name, long& pid) {
  // ".T.tmp-PID-XXXXXX", read from its end so that T may hold anything.
  constexpr std::size_t kRandom = 6;
  if (name.size() < 1 + 1 + kTempMarker.size() + 1 + 1 + kRandom || name.front() != '.')
    return false;
  const std::size_t dash = name.size() - kRandom - 1;
  if (name[dash] != '-') return false;
  std::size_t digits = dash;
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  const std::size_t count = dash - digits;
  if (count == 0 || count > 18 || digits < 1 + 1 + kTempMarker.size()) return false;
  if (name.compare(digits - kTempMarker.size(), kTempMarker.size(), kTempMarker) != 0) return false;
  long value = 0;
  for (std::size_t i = digits; i < dash; ++i) value = value * 10 + (name[i] - '0');
  pid = value;
  return true;
}

bool IsSaveLeftover(const std::string& name, const std::string& target, long& pid) {
  const std::string stem = "." + target + std::string(kTempMarker);
  long found = 0;
  if (name.compare(0, stem.size(), stem) != 0 || !IsSaveLeftover(name, found)) return false;
  // The digits must follow the target's own stem, not a ".tmp-" inside another name.
  if (name.size() - stem.size() - 7 == 0 ||
      name.find_first_not_of("0123456789", stem.size()) != name.size() - 7)
    return false;
  pid = found;
  return true;
}

TargetState ExamineTarget(const std::string& target,
                          const std::optional<files::FileStamp>& expected,
                          std::optional<files::FileStamp>& now) {
  // A file that changes while it is read is read again: the answer is about one state of it.
  for (int attempt = 0;; ++attempt) {
    now.reset();
    files::Fd fd;
    const int err = files::OpenForReading(target, fd);
    if (err == ENOENT || err == ENOTDIR) {
      if (!FolderExists(files::ParentFolder(target))) throw Failure(errnum::kPathNotFound);
      return expected ? TargetState::Deleted : TargetState::Unchanged;
    }
    // What cannot be read cannot be shown to be what was read.
    if (err != 0) return TargetState::Changed;
    files::FileInfo info;
    if (files::InfoOf(fd.get(), info) != 0 || !info.regular) return TargetState::Changed;
    now = info.stamp;
    if (static_cast<std::uint64_t>(info.stamp.size) > kMaxFileBytes) {
      // No file read has this size; one the user already let be replaced is told by its stamp.
      const bool same = expected && WithoutDigest(*expected) == info.stamp;
      return same ? TargetState::Unchanged : TargetState::Changed;
    }
    std::string bytes;
    bool stable = false;
    if (ReadStable(fd.get(), info, bytes, stable) != 0) return TargetState::Changed;
    if (!stable && attempt < 8) continue;
    now->digest = DigestOf(bytes);
    // The same bytes lose nothing, whatever else changed (a rewrite of the same content).
    const bool same =
        expected && stable && now->size == expected->size && now->digest == expected->digest;
    return same ? TargetState::Unchanged : TargetState::Changed;
  }
}

StagedReplace::StagedReplace(const std::string& path) {
  if (const int err = files::FinalTarget(path, target_); err != 0) ThrowForErrno(err, true);
  const std::string folder = files::ParentFolder(target_);
  const int statErr = files::InfoAt(target_, old_);
  exists_ = statErr == 0;
  if (exists_) {
    // Only a plain file can be put in place by a rename; a folder, a device or a pipe cannot.
    if (!old_.regular) throw Failure(errnum::kPathFileAccess, Cause::kNotRegularFile);
    // The rename would replace a file that may not be written, even by an administrator whom
    // permissions do not stop: refuse as writing would.
    if (!old_.ownerWritable) throw Failure(errnum::kPermissionDenied);
    if (const int err = files::ProbeWritable(target_); err != 0) ThrowForErrno(err, true);
  } else if (statErr != ENOENT) {
    ThrowForErrno(statErr, true);
  } else if (target_ != path && !FolderExists(folder)) {
    // A link to nowhere: its own folder exists, the one it points into does not.
    throw WriteFailure(errnum::kPathNotFound, WriteCause::LinkTargetFolderMissing, target_);
  }

  const std::string stem = folder + "/." + files::FileName(target_) + std::string(kTempMarker) +
                           std::to_string(files::ProcessId()) + "-";
  if (const int err = files::CreateUnique(stem, fd_, temp_); err != 0) {
    // The file may be writable while its folder is not; the user must hear which to put right.
    if ((err == EACCES || err == EPERM || err == EROFS) && FolderExists(folder))
      throw WriteFailure(FailureNumberForErrno(err), WriteCause::FolderNotWritable, folder);
    ThrowForErrno(err, true);
  }
}

StagedReplace::~StagedReplace() {
  if (temp_.empty()) return;
  (void)fd_.close();
  files::Remove(temp_);
}

void StagedReplace::write(std::string_view bytes, files::FileWriter& writer) {
  std::size_t written = 0;
  if (const int err = writer.write(fd_.get(), bytes, written); err != 0) ThrowForErrno(err, true);
}

void StagedReplace::closeUntilCommit() {
  if (const int err = fd_.close(); err != 0) ThrowForErrno(err, true);
}

void StagedReplace::flush(files::FileWriter& writer) {
  if (const int err = writer.sync(fd_.get()); err != 0) ThrowForErrno(err, true);
}

std::optional<files::FileStamp> StagedReplace::commit(files::FileWriter& writer,
                                                      const ReplaceCheck* check) {
  if (!fd_.valid()) {
    if (const int err = files::OpenForAppending(temp_, false, fd_); err != 0)
      ThrowForErrno(err, true);
  }
  int err = writer.sync(fd_.get());
  if (err == 0)
    err = files::TakeOwnerAndMode(fd_.get(), exists_ ? &old_ : nullptr,
                                  exists_ ? old_.mode : files::NewFileMode());
  files::FileInfo now;
  if (err == 0) err = files::InfoOf(fd_.get(), now);
  if (const int closeErr = fd_.close(); err == 0) err = closeErr;
  if (err != 0) ThrowForErrno(err, true);

  if (check) {
    // The last look before the replace: whatever another program did to the file since it was
    // read, up to this moment, is seen and the user decides.
    std::optional<files::FileStamp> expected = check->expected;
    for (;;) {
      for (;;) {
        std::optional<files::FileStamp> seen;
        const TargetState state = ExamineTarget(target_, expected, seen);
        if (state == TargetState::Unchanged) break;
        if (!check->confirm(state)) return std::nullopt;  // the destructor takes the file away
        expected = seen;
      }
      writer.beforeReplace(target_);
      if (!exists_) break;
      // Where the system can swap two names in one step, the old file stays under the temporary
      // name for one more look: a change that came between the look above and the swap is in
      // it, and the swap is undone, so that the user decides again.
      const int swapped = files::Exchange(temp_, target_);
      if (swapped == ENOENT) {
        if (!expected) break;  // gone, and the user let it be saved again
        continue;              // gone since the look: the next look asks
      }
      if (swapped == ENOSYS || swapped == EINVAL || swapped == ENOTSUP) break;
      if (swapped != 0) ThrowForErrno(swapped, true);
      std::optional<files::FileStamp> late;
      if (ExamineTarget(temp_, expected, late) == TargetState::Unchanged) {
        files::Remove(temp_);  // the old file, as it was read
        temp_.clear();
        return Finished(writer, now.stamp);
      }
      if (const int back = files::Exchange(temp_, target_); back != 0) {
        temp_.clear();  // it holds the other program's change: never to be removed
        ThrowForErrno(back, true);
      }
    }
  }

  if ((err = files::Rename(temp_, target_)) != 0) ThrowForErrno(err, true);
  temp_.clear();
  return Finished(writer, now.stamp);
}

files::FileStamp StagedReplace::Finished(files::FileWriter& writer, const files::FileStamp& stamp) {
  // Makes the rename itself durable; the new file is in place already, so this is best effort.
  const std::string folder = files::ParentFolder(target_);
  writer.syncFolder(folder);
  RemoveLeftovers(folder);
  return stamp;
}

}  // namespace mobstat::db
