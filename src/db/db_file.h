#pragma once
// The database file: reading it into a table, the saved line, the appended line.
//
// Reading rules (beyond the basic ones: fields separated by commas and line ends alike, a record
// is the next 29 fields, spaces before a field skipped, a quoted field runs to its closing
// quote):
// - Only spaces are skipped before a field; a tab belongs to the value.
// - Spaces at the end of a bare field belong to the value.
// - A quoted field ends at its closing quote or at the end of its line, whichever comes first:
//   a quote that never closes takes the rest of the line, and no value ever holds a line end.
// - After a closing quote, spaces are skipped; other characters up to the next comma or line
//   end are appended to the value, so nothing of the line is dropped.
// - A NUL byte is an ordinary character.
// - A record's fields may run over line ends, but its 29th field must end at a line end or the
//   end of the file: one that ends at a comma means a line of too few or too many fields, and is
//   a failure (62) at the line where the record starts rather than every later value shifted.
// Failures: FileNotFound (53), EndOfFileInRecord (62), others with their own number.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/failure.h"
#include "db/file_layer.h"
#include "db/monster_table.h"
#include "db/staged_replace.h"

namespace mobstat::db {

// Called after each complete row has been read, with its row number.
using RowReadCallback = std::function<void(int row)>;

// Reads bytes as a database file into `table` (started afresh). Throws Failure(62) when the
// bytes end inside a record, and when a record's 29th field ends at a comma instead of a line
// end or the end of the file (cause kRecordEndsInsideLine); the failure's place is the line on
// which that record starts and the offset at which reading stopped (the end of the bytes, or the
// comma). The rows begun stay in the table. When `rowStarts` is given, it receives the byte
// offset at which each row's record begins (rowStarts[row - 1]), also for a row begun before a
// failure, so that reports can name the lines.
void ParseDatabase(std::string_view bytes, MonsterTable& table, const RowReadCallback& onRow = {},
                   std::vector<std::size_t>* rowStarts = nullptr);

// The 1-based line of the byte at `offset`, line ends being CR, LF or CR LF.
int LineAt(std::string_view bytes, std::size_t offset);

// The largest file the program reads. Real database files are a few megabytes at most; refusing
// anything far larger keeps a wrong file (or an endless device) from exhausting memory, and
// nothing larger is ever written.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// The bytes of the file at `path`; `stamp`, when given, gets its stamp as read, with the digest of
// the bytes. Throws Failure(53) when it does not exist, another number when it cannot be opened
// or read, and Failure(7) when it holds more than kMaxFileBytes: a file from its size, before
// anything is read, and what has no size (a device) once that much was read.
std::string ReadDatabaseBytes(const std::string& path, files::FileStamp* stamp = nullptr);

// ReadDatabaseBytes for a file that is only read: also a pipe, a socket or a device, read to its
// end (the same limit of kMaxFileBytes); no stamp, since such a file has none worth keeping.
std::string ReadDatabaseStream(const std::string& path);
// The same of the program's standard input.
std::string ReadDatabaseStandardInput();

// ReadDatabaseBytes, then ParseDatabase; returns the file's stamp as read.
files::FileStamp ReadDatabaseFile(const std::string& path, MonsterTable& table,
                                  const RowReadCallback& onRow = {});

// The stamp of the file at `path` (links followed) now, with the digest of its bytes; none when
// it cannot be looked at.
std::optional<files::FileStamp> StampOf(const std::string& path);

// The saved line of a row: the display name quoted, the other values bare, CR LF at the end.
// A value that its usual form cannot hold takes the other form, else that of a quoted field
// with the rest after its closing quote (which holds a value whose commas all come before its
// first double quote, as every value read is); a value that no form can hold has its double
// quotes replaced by ' and its line ends by a space.
std::string SavedLine(const MonsterTable& table, int row);
// SavedLine, appended to `out`.
void AppendSavedLine(std::string& out, const MonsterTable& table, int row);
// The saved line of a row made of other tables' values: column c's from cells[c - 1].
void AppendSavedLine(std::string& out, const std::array<MonsterTable::Cell, kColumnCount>& cells);
// The appended line of a row: every value bare where that form holds it.
std::string AppendedLine(const MonsterTable& table, int row);

// The bytes of a file holding every row as a saved line, as saving writes them. Throws
// Failure(7) when they would be too large to read back.
std::string SavedFileBytes(const MonsterTable& table);

// Writes every row as a saved line into a new file beside `path` (links followed, StagedReplace),
// flushes it to disk, then puts it in the place of `path` (keeping the old file's permissions),
// and removes what earlier writes into the folder left behind. With `check`, the file is first
// checked as the last step before the rename; none is returned when that check was declined.
// On any failure `path` keeps its old content; throws Failure(7) before writing anything when
// the file would be too large to read back, else 70, 76, 61, 75 or 57, or a WriteFailure whose
// cause the user can put right. Returns the new file's stamp, with the digest of its bytes.
std::optional<files::FileStamp> WriteDatabaseFile(const std::string& path,
                                                  const MonsterTable& table,
                                                  files::FileWriter& writer = files::SystemWriter(),
                                                  const ReplaceCheck* check = nullptr);

// Appends the row's appended line to the plain file at `path` (created when missing) and flushes
// it to disk: the whole line, or on any failure the file cut back to its old length (removed
// when it was created). When the file does not end with a line end, CR LF is written first so the
// new record stands on its own line; not after a final comma, which already ends the last field.
// Throws Failure(7) before writing when the file would grow too large to read back.
void AppendRecordToFile(const std::string& path, const MonsterTable& table, int row,
                        files::FileWriter& writer = files::SystemWriter());
// The same for several rows at once, in their order: the bytes of appending them one after the
// other, written and flushed once.
void AppendRecordsToFile(const std::string& path, const MonsterTable& table,
                         const std::vector<int>& rows,
                         files::FileWriter& writer = files::SystemWriter());

// The failure number for an errno value of a file operation.
int FailureNumberForErrno(int err);
// Throws it; when writing, a missing entry is a missing folder on the way (76).
[[noreturn]] void ThrowForErrno(int err, bool writing);

}  // namespace mobstat::db
