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
// Failures: FileNotFound (53), EndOfFileInRecord (62), others with their own number.

#include <functional>
#include <string>
#include <string_view>

#include "db/failure.h"
#include "db/monster_table.h"

namespace mobstat::db {

// Called after each complete row has been read, with its row number.
using RowReadCallback = std::function<void(int row)>;

// Reads bytes as a database file into `table` (started afresh). Throws Failure(62) when the
// bytes end inside a record; the rows begun stay in the table.
void ParseDatabase(std::string_view bytes, MonsterTable& table, const RowReadCallback& onRow = {});

// Reads the file at `path`. Throws Failure(53) when it does not exist, another number when it
// cannot be opened or read, and Failure(7) when it holds more than 16 MiB, far beyond any real
// database file.
void ReadDatabaseFile(const std::string& path, MonsterTable& table,
                      const RowReadCallback& onRow = {});

// The saved line of a row: the display name quoted, the other values bare, CR LF at the end.
// A value that its usual form cannot hold takes the other form, and a value that neither form
// can hold has its double quotes replaced by ' and its line ends by a space.
std::string SavedLine(const MonsterTable& table, int row);
// The appended line of a row: every value bare where that form holds it.
std::string AppendedLine(const MonsterTable& table, int row);

// Writes every row as a saved line into a new file beside `path`, flushes it to disk, then puts
// it in the place of `path` (keeping the old file's permissions). On any failure `path` keeps
// its old content; throws Failure(70, 76, 61, 75 or 57).
void WriteDatabaseFile(const std::string& path, const MonsterTable& table);

// Appends the row's appended line to the file at `path` (created when missing). When the file
// does not end with a line end, CR LF is written first so the new record stands on its own line;
// not after a final comma, which already ends the last field.
void AppendRecordToFile(const std::string& path, const MonsterTable& table, int row);

// The failure number for an errno value of a file operation.
int FailureNumberForErrno(int err);

// For tests: while set to an errno value (ENOSPC, EIO, ...), WriteDatabaseFile and
// AppendRecordToFile fail when they write their data, as a full or broken disk would, after the
// file has been opened. 0 (the default) turns it off.
void SetWriteFaultForTesting(int err);

}  // namespace mobstat::db
