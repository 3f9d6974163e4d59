#include "cli/loaded_file.h"

#include <new>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "db/db_file.h"
#include "db/failure.h"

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
    // Reading gives 7 only for a file past the largest the program reads; a lack of memory is
    // std::bad_alloc.
    file.failure = ReadFailure{failure.number(), std::nullopt, std::nullopt, std::nullopt,
                               failure.number() == errnum::kOutOfMemory};
    return file;
  } catch (const std::bad_alloc&) {
    file.failure = ReadFailure{errnum::kOutOfMemory, std::nullopt, std::nullopt, std::nullopt};
    return file;
  }
  std::optional<int> failed;
  try {
    db::ParseDatabase(bytes, file.table, {}, &starts);
  } catch (const Failure& failure) {
    failed = failure.number();
  } catch (const std::bad_alloc&) {
    failed = errnum::kOutOfMemory;
  }
  file.completeRows = file.table.rowCount();
  if (failed) {
    // Reading stops only at the end of the bytes: the last row begun is the one cut off.
    if (!starts.empty()) --file.completeRows;
    starts.push_back(bytes.empty() ? 0 : bytes.size() - 1);
  }
  file.rowLines_ = LinesOfOffsets(bytes, starts);
  if (failed) {
    const int stopLine = file.rowLines_.back();
    file.rowLines_.pop_back();
    std::optional<int> recordLine;
    if (!file.rowLines_.empty()) recordLine = file.rowLines_.back();
    file.failure = ReadFailure{*failed, stopLine, bytes.size(), recordLine};
  }
  if (keepBytes) file.bytes = std::move(bytes);
  return file;
}

CliError ReadFailureError(const std::string& path, const ReadFailure& failure) {
  std::string why = failure.tooLarge ? "16 MiB を超えるファイルは読み込みません"
                                     : FailureDescription(failure.number);
  if (failure.recordLine)
    why += "（" + std::to_string(*failure.recordLine) + " 行目から始まるレコード）";
  return CliError(why, path == kStandardInput ? "標準入力" : path, failure.line, failure.number);
}

LoadedFile LoadWholeDatabase(const std::string& path, bool keepBytes, db::files::FileStamp* stamp) {
  LoadedFile file = LoadDatabase(path, keepBytes, stamp);
  if (file.failure) throw ReadFailureError(path, *file.failure);
  return file;
}

}  // namespace mobstat::cli
