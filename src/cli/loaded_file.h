#pragma once
// A database file read with the program's reading rules, with the physical line on which each
// record begins and, after a failure, where reading stopped.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "db/failure.h"
#include "db/file_layer.h"
#include "db/monster_table.h"

namespace mobstat::cli {

struct ReadFailure {
  int number;
  Cause cause = Cause::kByNumber;
  // The line on which the failing record begins, and the byte offset where reading stopped;
  // none when the file could not be read at all.
  std::optional<int> line;
  std::optional<std::size_t> offset;
};

struct LoadedFile {
  std::string path;
  db::MonsterTable table;
  // Rows read whole: all of them, or all but the last when reading failed inside it.
  int completeRows = 0;
  std::optional<ReadFailure> failure;
  // The bytes read, when asked for: a pipe cannot be read a second time.
  std::string bytes;

  // The 1-based line on which the record of row 1..rowCount begins.
  int lineOf(int row) const { return rowLines_[static_cast<std::size_t>(row - 1)]; }

  std::vector<int> rowLines_;
};

// Reads the file, also a pipe or a device, or standard input for "-"; a failure is kept in the
// result, with the rows begun before it.
// With `stamp`, the file must be a plain one, and gets its stamp as read with the digest of its
// bytes, for a later replace to check.
LoadedFile LoadDatabase(const std::string& path, bool keepBytes = false,
                        db::files::FileStamp* stamp = nullptr);
// Reads a file that the command needs whole: a failure throws CliError.
LoadedFile LoadWholeDatabase(const std::string& path, bool keepBytes = false,
                             db::files::FileStamp* stamp = nullptr);

class CliError;
// The error line of a reading failure: the file, where reading stopped, the number and what it
// means.
CliError ReadFailureError(const std::string& path, const ReadFailure& failure);

// The 1-based line of each offset (sorted ascending) in bytes whose lines end in CR, LF or
// CR LF.
std::vector<int> LinesOfOffsets(std::string_view bytes, const std::vector<std::size_t>& offsets);

}  // namespace mobstat::cli
