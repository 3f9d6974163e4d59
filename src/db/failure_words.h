#pragma once
// The one table of what each failure means, in the words the user reads: the window's boxes add
// them after their own lines, the command line writes them on its error line.

#include <string>
#include <string_view>
#include <vector>

#include "db/failure.h"

namespace mobstat::db {

// What went wrong, in one line; the cause picks the words where one number has several. Empty
// for a number the table does not know.
std::string_view FailureWords(int number, Cause cause = Cause::kByNumber);
inline std::string_view FailureWords(const Failure& failure) {
  return FailureWords(failure.number(), failure.cause());
}

// The line of a file where reading failed: "302 行目".
std::string LineWords(int line);

// Said after a failed write that left its file as it was.
inline constexpr std::string_view kFileUnchangedWords = "ファイルは変更されていません";

// What a box adds after its own lines for a failure, in this order: what went wrong, the line
// where reading failed (when the failure has one), and, when `fileUnchanged`, that the file was
// left as it was.
std::vector<std::string> FailureDetailLines(const Failure& failure, bool fileUnchanged = false);

}  // namespace mobstat::db
