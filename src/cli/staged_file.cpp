#include "cli/staged_file.h"

#include <cerrno>

#include "cli/cli_error.h"
#include "db/db_file.h"
#include "db/failure.h"

namespace mobstat::cli {

namespace {

[[noreturn]] void Fail(int err, const std::string& file) {
  const int number = err == ENOENT ? errnum::kPathNotFound : db::FailureNumberForErrno(err);
  throw CliError(FailureDescription(number), file, std::nullopt, number);
}

}  // namespace

StagedFile::StagedFile(const std::string& target, const std::string& bytes)
    : target_(db::files::ResolveLink(target)) {
  // The same refusals as Save: only a plain file its owner may write is replaced.
  const int err = db::files::InfoAt(target_, old_);
  if (err == 0) {
    if (!old_.regular) Fail(EISDIR, target);
    if (!old_.ownerWritable) Fail(EACCES, target);
    if (const int probe = db::files::ProbeWritable(target_); probe != 0) Fail(probe, target);
    exists_ = true;
  } else if (err != ENOENT) {
    Fail(err, target);
  }
  // Named as a save names its temporary file, so that a later save removes it when this process
  // is cut short.
  db::files::Fd fd;
  const std::string stem = db::files::ParentFolder(target_) + "/." + db::files::FileName(target_) +
                           ".tmp-" + std::to_string(db::files::ProcessId()) + "-";
  if (const int made = db::files::CreateUnique(stem, fd, temp_); made != 0) Fail(made, target);
  std::size_t written = 0;
  int failed = db::files::SystemWriter().write(fd.get(), bytes, written);
  if (const int closed = fd.close(); failed == 0) failed = closed;
  if (failed != 0) Fail(failed, target);
}

StagedFile::~StagedFile() {
  if (!committed_ && !temp_.empty()) db::files::Remove(temp_);
}

void StagedFile::commit() {
  // Opened for writing: some systems flush only a file opened so.
  db::files::Fd fd;
  int err = db::files::OpenForAppending(temp_, false, fd);
  if (err == 0) err = db::files::SystemWriter().sync(fd.get());
  if (err == 0) {
    err = db::files::TakeOwnerAndMode(fd.get(), exists_ ? &old_ : nullptr,
                                      exists_ ? old_.mode : db::files::NewFileMode());
  }
  if (const int closed = fd.close(); err == 0) err = closed;
  if (err == 0) err = db::files::Rename(temp_, target_);
  if (err != 0) Fail(err, target_);
  committed_ = true;
  // The rename is made; making it durable is best effort.
  db::files::SyncFolder(db::files::ParentFolder(target_));
}

}  // namespace mobstat::cli
