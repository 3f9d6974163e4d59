#include "cli/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// A whole number of any size, as the strict reading gives it: an EXP of 123456789012 is one.
std::optional<double> WholeNumber(std::string_view value) {
  const std::optional<double> number = db::ReadStrict(value);
  if (!number || std::floor(*number) != *number) return std::nullopt;
  return number;
}

// The form every integer reader reads alike: an optional minus and digits, nothing else.
bool PlainInteger(std::string_view value) {
  if (!value.empty() && value.front() == '-') value.remove_prefix(1);
  if (value.empty()) return false;
  for (const char c : value)
    if (c < '0' || c > '9') return false;
  return true;
}

void CheckValues(const LoadedFile& file, int row, std::vector<Problem>& problems) {
  const int line = file.lineOf(row);
  for (int column = 1; column <= db::kColumnCount; ++column) {
    if (column == db::colLinkName || column == db::colName) continue;
    const std::string_view value = file.table.value(row, column);
    const std::optional<double> whole = WholeNumber(value);
    if (!whole) {
      problems.push_back({row, line, column, ProblemKind::NotANumber});
      continue;
    }
    if (!PlainInteger(value)) problems.push_back({row, line, column, ProblemKind::NotPlainNumber});
    // The mode boxes show bits 0 to 5; the window keeps higher ones but shows none of them.
    if ((IsCodedColumn(column) && !CodedMeaning(column, value)) ||
        (column == db::colMode && *whole > db::kModeBoxMask))
      problems.push_back({row, line, column, ProblemKind::UnknownCode});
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

// Writes the row as Save would and reads it back into `scratch`: the first column whose value
// does not come back with its bytes, if any.
std::optional<int> RoundTripFailure(const db::MonsterTable& table, int row,
                                    db::MonsterTable& scratch) {
  if (!MayNotRoundTrip(table, row)) return std::nullopt;
  const std::string line = db::SavedLine(table, row);
  try {
    db::ParseDatabase(line, scratch);
    if (scratch.rowCount() != 1) return db::kColumnCount;
  } catch (const Failure&) {
    return db::kColumnCount;
  }
  for (int column = 1; column <= db::kColumnCount; ++column) {
    if (scratch.value(1, column) != table.value(row, column) ||
        BytesOf(scratch, 1, column) != BytesOf(table, row, column))
      return column;
  }
  return std::nullopt;
}

std::string NumberText(double number) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", number);
  return text;
}

}  // namespace

const char* ProblemKindName(ProblemKind kind) {
  switch (kind) {
    case ProblemKind::DuplicateId:
      return "duplicate-id";
    case ProblemKind::NotANumber:
      return "not-a-number";
    case ProblemKind::UnknownCode:
      return "unknown-code";
    case ProblemKind::NotRoundTrip:
      return "not-round-trip";
    case ProblemKind::NotPlainNumber:
      return "not-plain-number";
  }
  return "";
}

FileCheck CheckFile(const std::string& path) {
  FileCheck check{LoadDatabase(path), {}, {}};
  const LoadedFile& file = check.file;
  if (file.failure) {
    std::optional<FilePlace> place;
    if (file.failure->line && file.failure->offset)
      place = FilePlace{*file.failure->line, *file.failure->offset};
    check.failureMessage =
        edit::OpenFailureText(Failure(file.failure->number, file.failure->cause, place));
  }
  // The first row of each Mob ID: each later row is one problem, so the report grows with the
  // file, not with the square of a repeated Mob ID.
  std::unordered_map<std::string, int> firstRow;
  firstRow.reserve(static_cast<std::size_t>(file.completeRows));
  db::MonsterTable scratch;
  std::vector<Problem> row;
  for (int r = 1; r <= file.completeRows; ++r) {
    row.clear();
    if (r >= 2) {
      const auto [first, fresh] =
          firstRow.try_emplace(compare::PairingKey(file.table.value(r, db::colId)), r);
      if (!fresh) {
        row.push_back(
            {r, file.lineOf(r), db::colId, ProblemKind::DuplicateId, file.lineOf(first->second)});
      }
      CheckValues(file, r, row);
    }
    if (const std::optional<int> column = RoundTripFailure(file.table, r, scratch))
      row.push_back({r, file.lineOf(r), *column, ProblemKind::NotRoundTrip});
    std::stable_sort(row.begin(), row.end(),
                     [](const Problem& a, const Problem& b) { return a.column < b.column; });
    check.problems.insert(check.problems.end(), row.begin(), row.end());
  }
  return check;
}

std::string ProblemText(const FileCheck& check, const Problem& p) {
  const db::MonsterTable& table = check.file.table;
  const std::string_view value = table.value(p.row, p.column);
  switch (p.kind) {
    case ProblemKind::DuplicateId:
      return "Mob ID" + Quote(value) + "は " + std::to_string(p.firstLine) + " 行目にもあります";
    case ProblemKind::NotANumber:
      return ColumnName(table, p.column) + "の値" + Quote(value) + "は整数ではありません";
    case ProblemKind::NotPlainNumber:
      return ColumnName(table, p.column) + "の値" + Quote(value) + "はプログラムでは " +
             NumberText(*WholeNumber(value)) +
             " と読みますが、整数の形ではないため、ゲームサーバーでは別の値に読まれることがありま"
             "す";
    case ProblemKind::UnknownCode:
      if (p.column == db::colMode && CodedMeaning(p.column, value)) {
        return ColumnName(table, p.column) + "のコード" + Quote(value) +
               "の 64 以上のビットはウィンドウで表示されません";
      }
      return ColumnName(table, p.column) + "のコード" + Quote(value) +
             "はウィンドウで表示されません";
    case ProblemKind::NotRoundTrip: {
      db::MonsterTable scratch;
      RoundTripFailure(table, p.row, scratch);
      const std::string written =
          scratch.rowCount() >= 1 ? std::string(scratch.value(1, p.column)) : std::string();
      return ColumnName(table, p.column) + "の値" + Quote(value) + "は保存すると" + Quote(written) +
             "になります";
    }
  }
  return {};
}

}  // namespace mobstat::cli
