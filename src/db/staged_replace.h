#pragma once
// A new version of a file, written under a temporary name beside it and put in its place by one
// rename as the very last step: until then the old file is untouched, and a failure at any step
// leaves it so, with the temporary file gone. Save, Save As and every file the command line
// replaces are written so.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "db/failure.h"
#include "db/file_layer.h"

namespace mobstat::db {

// What the user can put right when a write is refused, beyond its failure number.
enum class WriteCause {
  None,
  // The folder cannot take a new file (the temporary one), though the file itself may be
  // writable: `where` is the folder.
  FolderNotWritable,
  // The path is a symbolic link to a file that does not exist, in a folder that does not exist
  // either: `where` is the link's target.
  LinkTargetFolderMissing,
};

class WriteFailure : public Failure {
 public:
  WriteFailure(int number, WriteCause cause, std::string where)
      : Failure(number), cause_(cause), where_(std::move(where)) {}
  WriteCause cause() const { return cause_; }
  const std::string& where() const { return where_; }

 private:
  WriteCause cause_;
  std::string where_;
};

// How the file to be replaced stands against the state the program last read or wrote.
enum class TargetState {
  Unchanged,
  Changed,  // other bytes, or another file in its place
  Deleted,  // gone from a folder that still exists
};

// The check a replace makes as its last step before the rename.
struct ReplaceCheck {
  // The file as the program last read or wrote it, with the digest of its bytes.
  files::FileStamp expected;
  // Asked when the file is not as expected; true replaces it all the same. The answer holds for
  // the state it was given: a change made while it was asked asks again.
  std::function<bool(TargetState)> confirm;
};

class StagedReplace {
 public:
  // Finds the file that a write to `path` replaces (symbolic links followed, also to a file not
  // there yet, when its folder exists), refuses what may not be replaced (anything but a plain
  // file; a file its owner may not write), and creates the temporary file beside it. Throws
  // Failure or WriteFailure; nothing is left behind then.
  explicit StagedReplace(const std::string& path);
  // Removes the temporary file unless it was put in place.
  ~StagedReplace();
  StagedReplace(const StagedReplace&) = delete;
  StagedReplace& operator=(const StagedReplace&) = delete;

  // The file replaced, links followed.
  const std::string& target() const { return target_; }
  // The temporary file: what is written to it is what takes the target's place.
  const std::string& temporaryPath() const { return temp_; }

  // Writes `bytes` at the end of the temporary file. Throws Failure.
  void write(std::string_view bytes, files::FileWriter& writer);
  // Closes the temporary file until commit(), so that this process may open it again by its
  // path (to append to it): Windows lets no second writer open a file held open for writing.
  void closeUntilCommit();
  // Flushes what was written to disk now, so that the wait can overlap other work before the
  // commit (whose own flush then finds little left to do). Throws Failure.
  void flush(files::FileWriter& writer);
  // Flushes the temporary file to disk, gives it the target's owner and permissions (a new
  // file's when there was none), checks the target against `check` when one is given, and puts
  // the temporary file in its place; then removes what writes into the folder left behind when
  // their process was cut short. Returns the new file's stamp (without a digest), or none when
  // the check was declined: the target is then as it was. Throws Failure.
  std::optional<files::FileStamp> commit(files::FileWriter& writer,
                                         const ReplaceCheck* check = nullptr);

 private:
  // What follows the new file's taking its place: the folder's entry made durable and what
  // killed writes left in the folder removed; gives `stamp` back.
  files::FileStamp Finished(files::FileWriter& writer, const files::FileStamp& stamp);

  std::string target_;
  std::string temp_;
  files::Fd fd_;
  bool exists_ = false;
  files::FileInfo old_;
};

// The state of the file at `target` against `expected`; `now` gets its stamp with the digest of
// its bytes when it is there. Throws Failure(76) when its folder is gone too.
TargetState ExamineTarget(const std::string& target,
                          const std::optional<files::FileStamp>& expected,
                          std::optional<files::FileStamp>& now);

// Whether `name` is what a write of the file named `target` leaves behind when it is cut short;
// its writer's process id goes to `pid`.
bool IsSaveLeftover(const std::string& name, const std::string& target, long& pid);
// The same for a write of any file.
bool IsSaveLeftover(const std::string& name, long& pid);

}  // namespace mobstat::db
