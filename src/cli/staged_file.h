#pragma once
// A new version of a file, made under a temporary name beside it (the file layer's
// StagedReplace, as Save makes it) and put in its place in one rename: until commit() the target
// is untouched, and a failure at any step leaves it so, with no temporary file left behind.

#include <optional>
#include <string>

#include "cli/cli_error.h"
#include "db/failure.h"
#include "db/file_layer.h"
#include "db/staged_replace.h"

namespace mobstat::cli {

class StagedFile {
 public:
  // Refuses a target that exists but is no plain file or that its owner may not write, as Save
  // does; then creates the temporary file holding `bytes`, written through `writer`. Throws
  // CliError naming `target`.
  StagedFile(const std::string& target, const std::string& bytes,
             db::files::FileWriter& writer = db::files::SystemWriter());

  const std::string& path() const { return staged_.temporaryPath(); }
  // Lets the headless window open the temporary file by its path (to append to it) until
  // commit().
  void closeUntilCommit();
  // Flushes the temporary file to disk ahead of the commit; may run on another thread while
  // this one does other work. Throws CliError naming the target.
  void flush();
  // Flushes the temporary file to disk, gives it the target's permissions (a new file's when
  // there was none) and renames it over the target. With `expected` (the target as it was read),
  // a target that another program changed or deleted since is left as it is: CliError.
  void commit(const std::optional<db::files::FileStamp>& expected = std::nullopt);

 private:
  std::string target_;
  db::files::FileWriter& writer_;
  db::StagedReplace staged_;
};

// The error line of a failed write of `file`: its cause in words where the user can put it right.
CliError WriteError(const Failure& failure, const std::string& file);

// A file to be replaced that has other names (hard links) is refused unless `breakLinks`.
void RequireSingleName(const std::string& file, bool breakLinks);

}  // namespace mobstat::cli
