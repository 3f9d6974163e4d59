// Any bytes read as a database file give a table or failure 62, and whatever table the reading
// gives, writing it back reads again with every value in its place:
// - as saved lines (what Save and Save As write),
// - as one appended record at the end of the file (what the add command writes and reads again).
// The same bytes taken as a list of values (any text a commit may store) must save as well.
// Where neither line form can hold a value, the writer promises " as ' and each line end as one
// space; that is what is expected back then.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "db/cp932.h"
#include "db/db_file.h"
#include "db/failure.h"
#include "db/monster_table.h"
#include "fuzz_support.h"
#include "written_values.h"

namespace {

using mobstat::Failure;
using mobstat::db::kColumnCount;
using mobstat::db::MonsterTable;
namespace cp932 = mobstat::db::cp932;
using mobstat::fuzz::IsLineEnd;
using mobstat::fuzz::ValueBytes;

[[noreturn]] void Broken(const std::string& what) {
  mobstat::fuzz::Broken("fuzz_reader", what);
}

std::string Where(int row, int column) {
  return "row " + std::to_string(row) + " column " + std::to_string(column);
}

// `back` holds row `row` of `first` as row `backRow`, each value as the writer promises.
void ExpectRowBack(const MonsterTable& first, int row, const MonsterTable& back, int backRow,
                   const char* how) {
  const std::string difference = mobstat::fuzz::RowBackDifference(first, row, back, backRow);
  if (!difference.empty()) Broken(std::string(how) + ": " + difference);
}

// Written lines must read whole: every line has its 29 fields.
void ParseWhole(std::string_view bytes, MonsterTable& table, const char* how) {
  try {
    mobstat::db::ParseDatabase(bytes, table);
  } catch (const Failure& failure) {
    Broken(std::string(how) + ": reading them back fails with " + std::to_string(failure.number()));
  }
}

void CheckSavedLines(const MonsterTable& table) {
  std::string file;
  for (int row = 1; row <= table.rowCount(); ++row) file += mobstat::db::SavedLine(table, row);
  MonsterTable back;
  ParseWhole(file, back, "saved lines");
  if (back.rowCount() != table.rowCount())
    Broken("saved lines read back as " + std::to_string(back.rowCount()) + " rows, not " +
           std::to_string(table.rowCount()));
  for (int row = 1; row <= table.rowCount(); ++row) ExpectRowBack(table, row, back, row, "saved");
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The add command appends a row of another table to a file that read whole and reads the file
// again: the old rows must stay as they were and the new one must follow them.
void CheckAppendedRecord(std::string_view bytes, const MonsterTable& table) {
  static const mobstat::fuzz::ScratchFolder folder("mobstat-fuzz-reader");
  const std::filesystem::path path = folder.path() / "mob_stat_db.txt";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The appended row: the table's last row, or a plain one when the table is empty.
  MonsterTable source;
  const int sourceRow = table.rowCount();
  if (sourceRow == 0) source.setValue(source.addRow(), 1, "1");
  const MonsterTable& from = sourceRow == 0 ? source : table;
  const int fromRow = sourceRow == 0 ? 1 : sourceRow;
  mobstat::db::AppendRecordToFile(path.string(), from, fromRow);

  MonsterTable back;
  ParseWhole(ReadBytes(path), back, "a file with an appended record");
  if (back.rowCount() != table.rowCount() + 1)
    Broken("a file with an appended record reads as " + std::to_string(back.rowCount()) +
           " rows, not " + std::to_string(table.rowCount() + 1));
  for (int row = 1; row <= table.rowCount(); ++row)
    for (int column = 1; column <= kColumnCount; ++column)
      if (ValueBytes(back, row, column) != ValueBytes(table, row, column) ||
          back.value(row, column) != table.value(row, column))
        Broken("appending changed " + Where(row, column));
  ExpectRowBack(from, fromRow, back, back.rowCount(), "appended");
}

// A table of any values, as a commit sets them from the edit pane (where a pasted text may hold
// line ends): the bytes split at each 0x1E, 29 values a row, each decoded and set as text.
MonsterTable TableOfValues(std::string_view bytes) {
  MonsterTable table;
  int row = 0;
  int column = kColumnCount;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find('\x1e', start);
    if (end == std::string_view::npos) end = bytes.size();
    if (column == kColumnCount) {
      row = table.addRow();
      column = 0;
    }
    table.setValue(row, ++column, cp932::Decode(bytes.substr(start, end - start)).text);
    start = end + 1;
  }
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MonsterTable table;
  int reported = 0;
  bool whole = true;
  try {
    mobstat::db::ParseDatabase(bytes, table, [&](int row) {
      if (row != reported + 1) Broken("row " + std::to_string(row) + " reported out of turn");
      reported = row;
    });
  } catch (const Failure& failure) {
    if (failure.number() != mobstat::errnum::kEndOfFileInRecord)
      Broken("reading failed with " + std::to_string(failure.number()));
    whole = false;
  }
  // Every complete row is reported, the row begun when the bytes ran out is not.
  if (reported != table.rowCount() - (whole ? 0 : 1))
    Broken(std::to_string(reported) + " rows reported of " + std::to_string(table.rowCount()));
  for (int row = 1; row <= table.rowCount(); ++row)
    for (int column = 1; column <= kColumnCount; ++column)
      for (char c : ValueBytes(table, row, column))
        if (IsLineEnd(c)) Broken("a value holds a line end at " + Where(row, column));

  // Also the rows of a failed read: the window keeps them and may save them.
  CheckSavedLines(table);
  if (whole) CheckAppendedRecord(bytes, table);
  CheckSavedLines(TableOfValues(bytes));
  return 0;
}
