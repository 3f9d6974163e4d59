#include "cli/check.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cli/coded_meaning.h"
#include "cli/column_list.h"
#include "compare/comparison.h"
#include "db/codes.h"
#include "db/columns.h"
#include "db/db_file.h"
#include "db/failure.h"
#include "db/numbers.h"
#include "edit/edit.h"

namespace mobstat::cli {

namespace {

std::string Quote(std::string_view value) {
  return "「" + std::string(value) + "」";
}

std::string ColumnName(const db::MonsterTable& table, int column) {
  std::string label(db::TrimBlanks(HeaderLabel(table, column)));
  if (label.empty()) label = db::ColumnByNumber(column).label;
  return "列 " + std::to_string(column) + "（" + label + "）";
}

void CheckDuplicates(const LoadedFile& file, std::vector<Problem>& problems) {
  std::unordered_map<std::string, std::vector<int>> rowsOfKey;
  rowsOfKey.reserve(static_cast<std::size_t>(file.completeRows));
  for (int row = 2; row <= file.completeRows; ++row)
    rowsOfKey[compare::PairingKey(file.table.value(row, db::colId))].push_back(row);
  for (const auto& [key, rows] : rowsOfKey) {
    if (rows.size() < 2) continue;
    std::string lines;
    for (const int row : rows) {
      if (!lines.empty()) lines += ", ";
      lines += std::to_string(file.lineOf(row));
    }
    const std::string id(file.table.value(rows.front(), db::colId));
    for (std::size_t i = 1; i < rows.size(); ++i) {
      problems.push_back({rows[i], file.lineOf(rows[i]), db::colId, "duplicate-id",
                          "Mob ID" + Quote(id) + "は " + std::to_string(file.lineOf(rows[0])) +
                              " 行目にもあります（" + lines + " 行目）"});
    }
  }
}

// A whole number of any size, as the strict reading gives it: an EXP of 123456789012 is one.
std::optional<double> WholeNumber(std::string_view value) {
  const std::optional<double> number = db::ReadStrict(value);
  if (!number || std::floor(*number) != *number) return std::nullopt;
  return number;
}

void CheckValues(const LoadedFile& file, int row, std::vector<Problem>& problems) {
  const int line = file.lineOf(row);
  for (int column = 1; column <= db::kColumnCount; ++column) {
    if (column == db::colLinkName || column == db::colName) continue;
    const std::string_view value = file.table.value(row, column);
    const std::optional<double> whole = WholeNumber(value);
    if (!whole) {
      problems.push_back(
          {row, line, column, "not-a-number",
           ColumnName(file.table, column) + "の値" + Quote(value) + "は整数ではありません"});
      continue;
    }
    if (IsCodedColumn(column) && !CodedMeaning(column, value)) {
      problems.push_back({row, line, column, "unknown-code",
                          ColumnName(file.table, column) + "のコード" + Quote(value) +
                              "はウィンドウで表示されません"});
    } else if (column == db::colMode && *whole > db::kModeBoxMask) {
      // The mode boxes show bits 0 to 5; the window keeps higher ones but shows none of them.
      problems.push_back({row, line, column, "unknown-code",
                          ColumnName(file.table, column) + "のコード" + Quote(value) +
                              "の 64 以上のビットはウィンドウで表示されません"});
    }
  }
}

std::string BytesOf(const db::MonsterTable& table, int row, int column) {
  if (const std::string* bytes = table.fileBytes(row, column)) return *bytes;
  return {};
}

// Whether a value may need more than the usual forms of a saved line: one without a double
// quote, a line end or a leading space always reads back from one of them, so only rows holding
// such a value are written and read again.
bool MayNotRoundTrip(const db::MonsterTable& table, int row) {
  for (int column = 1; column <= db::kColumnCount; ++column) {
    const std::string* bytes = table.fileBytes(row, column);
    const std::string_view v = bytes ? std::string_view(*bytes) : table.value(row, column);
    if ((!v.empty() && v.front() == ' ') || v.find_first_of("\"\r\n") != std::string_view::npos)
      return true;
  }
  return false;
}

// Writes the row as Save would and reads it back: every value must come back with its bytes.
void CheckRoundTrip(const LoadedFile& file, int row, db::MonsterTable& scratch,
                    std::vector<Problem>& problems) {
  if (!MayNotRoundTrip(file.table, row)) return;
  const std::string line = db::SavedLine(file.table, row);
  std::optional<int> failedColumn;
  try {
    db::ParseDatabase(line, scratch);
    if (scratch.rowCount() != 1) failedColumn = db::kColumnCount;
  } catch (const Failure&) {
    failedColumn = db::kColumnCount;
  }
  for (int column = 1; !failedColumn && column <= db::kColumnCount; ++column) {
    if (scratch.value(1, column) != file.table.value(row, column) ||
        BytesOf(scratch, 1, column) != BytesOf(file.table, row, column))
      failedColumn = column;
  }
  if (!failedColumn) return;
  const std::string written =
      scratch.rowCount() >= 1 ? std::string(scratch.value(1, *failedColumn)) : std::string();
  problems.push_back({row, file.lineOf(row), *failedColumn, "not-round-trip",
                      ColumnName(file.table, *failedColumn) + "の値" +
                          Quote(file.table.value(row, *failedColumn)) + "は保存すると" +
                          Quote(written) + "になります"});
}

}  // namespace

FileCheck CheckFile(const std::string& path) {
  const LoadedFile file = LoadDatabase(path);
  FileCheck check;
  check.path = path;
  check.records = file.completeRows;
  check.failure = file.failure;
  if (file.failure) check.failureMessage = edit::OpenFailureText(file.failure->number);
  CheckDuplicates(file, check.problems);
  db::MonsterTable scratch;
  for (int row = 1; row <= file.completeRows; ++row) {
    if (row >= 2) CheckValues(file, row, check.problems);
    CheckRoundTrip(file, row, scratch, check.problems);
  }
  std::stable_sort(check.problems.begin(), check.problems.end(),
                   [](const Problem& a, const Problem& b) {
                     if (a.line != b.line) return a.line < b.line;
                     if (a.row != b.row) return a.row < b.row;
                     return a.column < b.column;
                   });
  return check;
}

}  // namespace mobstat::cli
