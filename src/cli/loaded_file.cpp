/*
 * Reads a database in two stages, bytes first and then rows, and records a failure of either in
 * the result. LoadWholeDatabase turns that record into an exception for commands that cannot use
 * part of a file.
 */
#include "cli/loaded_file.h"

#include <new>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "db/db_file.h"
#include "db/failure.h"
#include "db/failure_words.h"

namespace mobstat::cli {

std::vector<int> LinesOfOffsets(std::string_view bytes, const std::vector<std::size_t>& offsets) {
  std::vector<int> lines;
  lines.reserve(offsets.size());
  int line = 1;
  std::size_t pos = 0;
  for (const std::size_t offset : offsets) {
    // A line end belongs to the line it ends; the next line begins after it (CR LF as one).
    while (pos < offset && pos < bytes.size()) {
      const char c = bytes[pos++];
      if (c == '\n' || (c == '\r' && (pos >= bytes.size() || bytes[pos] != '\n'))) ++line;
    }
    lines.push_back(line);
  }
  return lines;
}

LoadedFile LoadDatabase(const std::string& path, bool keepBytes, db::files::FileStamp* stamp) {
  LoadedFile file;
  file.path = path;
  std::string bytes;
  std::vector<std::size_t> starts;
  try {
    if (stamp)
      bytes = db::ReadDatabaseBytes(path, stamp);
    else if (path == kStandardInput)
      bytes = db::ReadDatabaseStandardInput();
    else
      bytes = db::ReadDatabaseStream(path);
  } catch (const Failure& failure) {
    // Nothing was parsed, so there is no line or offset to give.
    file.failure = ReadFailure{failure.number(), failure.cause(), std::nullopt, std::nullopt};
    return file;
  } catch (const std::bad_alloc&) {
    file.failure = ReadFailure{errnum::kOutOfMemory, Cause::kByNumber, std::nullopt, std::nullopt};
    return file;
  }
  // Held rather than returned at once, so that the rows begun before the failure still get their
  // lines.
  std::optional<Failure> failed;
  try {
    db::ParseDatabase(bytes, file.table, {}, &starts);
  } catch (const Failure& failure) {
    failed = failure;
  } catch (const std::bad_alloc&) {
    failed = Failure(errnum::kOutOfMemory);
  }
  file.completeRows = file.table.rowCount();
  file.rowLines_ = LinesOfOffsets(bytes, starts);
  if (failed) {
    // The last row begun is the one that failed.
    if (!starts.empty()) --file.completeRows;
    // A failure that carries no place is put at the end of the bytes.
    const FilePlace place =
        failed->place().value_or(FilePlace{db::LineAt(bytes, bytes.size()), bytes.size()});
    file.failure = ReadFailure{failed->number(), failed->cause(), place.line, place.offset};
  }
  // Moved last, because the line numbers and the place above are worked out from these bytes.
  if (keepBytes) file.bytes = std::move(bytes);
  return file;
}

CliError ReadFailureError(const std::string& path, const ReadFailure& failure) {
  return CliError(std::string(db::FailureWords(failure.number, failure.cause)),
                  path == kStandardInput ? "標準入力" : path, failure.line, failure.number);
}

LoadedFile LoadWholeDatabase(const std::string& path, bool keepBytes, db::files::FileStamp* stamp) {
  LoadedFile file = LoadDatabase(path, keepBytes, stamp);
  if (file.failure) throw ReadFailureError(path, *file.failure);
  return file;
}

}  // namespace mobstat::cli
