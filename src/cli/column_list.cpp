/*
 * Resolves a comma-separated list of columns into ascending column numbers. Each item is tried as
 * "all", then as a number, a label and a range, and marks its columns in a table of flags; reading
 * the flags in order at the end sorts them and drops repeats.
 */
#include "cli/column_list.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "cli/cli_error.h"
#include "db/columns.h"
#include "db/numbers.h"

namespace mobstat::cli {

namespace {

// Changes only the ASCII letters, so the bytes of Japanese labels stay as they are.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The whole text must be digits with an optional minus: "3-5" gives none and goes on to the label
// and range steps, while "-5" is a number that CheckedColumn then refuses.
std::optional<int> ColumnNumber(std::string_view text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// The one column the label names, or none.
std::optional<int> ColumnOfLabel(std::string_view name, const db::MonsterTable& original) {
  const std::string wanted = Lower(name);
  std::vector<int> found;
  auto consider = [&](int column, std::string_view label) {
    // A column is counted once even if its header text and its window label both match; otherwise
    // the usual case of equal labels would be reported as ambiguous.
    if (Lower(db::TrimBlanks(label)) == wanted &&
        std::find(found.begin(), found.end(), column) == found.end())
      found.push_back(column);
  };
  for (int column = 1; column <= db::kColumnCount; ++column) {
    if (original.rowCount() >= 1) consider(column, original.value(1, column));
    consider(column, db::ColumnByNumber(column).label);
  }
  if (found.size() > 1) {
    throw UsageError("--columns: 列名「" + std::string(name) +
                     "」に当てはまる列が複数あります（番号で指定して下さい）");
  }
  if (found.empty()) return std::nullopt;
  return found.front();
}

int CheckedColumn(std::optional<int> column, std::string_view item) {
  if (!column || *column < 1 || *column > db::kColumnCount)
    throw UsageError("--columns: 列番号は 1～29 です（「" + std::string(item) + "」）");
  return *column;
}

}  // namespace

std::vector<int> ParseColumnList(std::string_view list, const db::MonsterTable& original) {
  // One flag more than there are columns, so that column numbers index it directly; flag 0 stays
  // unused.
  std::vector<bool> chosen(db::kColumnCount + 1, false);
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string_view raw =
        list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
    const std::string_view item = db::TrimBlanks(raw);
    if (item.empty()) throw UsageError("--columns: 空の項目があります");
    if (Lower(item) == "all") {
      std::fill(chosen.begin() + 1, chosen.end(), true);
    } else if (const auto number = ColumnNumber(item)) {
      chosen[static_cast<std::size_t>(CheckedColumn(number, item))] = true;
    } else if (const auto labelled = ColumnOfLabel(item, original)) {
      // Labels come before ranges, so a label that contains a dash is still found.
      chosen[static_cast<std::size_t>(*labelled)] = true;
    } else if (const std::size_t dash = item.find('-');
               dash != std::string_view::npos && dash > 0) {
      const auto from = ColumnNumber(db::TrimBlanks(item.substr(0, dash)));
      const auto to = ColumnNumber(db::TrimBlanks(item.substr(dash + 1)));
      if (!from || !to) throw UsageError("--columns: 不明な列「" + std::string(item) + "」");
      const int a = CheckedColumn(from, item);
      const int b = CheckedColumn(to, item);
      if (a > b) throw UsageError("--columns: 範囲が逆です（「" + std::string(item) + "」）");
      for (int c = a; c <= b; ++c) chosen[static_cast<std::size_t>(c)] = true;
    } else {
      throw UsageError("--columns: 不明な列「" + std::string(item) + "」");
    }
    // The end is tested after the item is handled, so an empty list or a trailing comma, as in
    // "1,", yields an empty item and throws.
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // "5,1-3,2" comes out as 1, 2, 3, 5.
  std::vector<int> columns;
  for (int c = 1; c <= db::kColumnCount; ++c)
    if (chosen[static_cast<std::size_t>(c)]) columns.push_back(c);
  return columns;
}

std::string HeaderLabel(const db::MonsterTable& table, int column) {
  if (table.rowCount() >= 1) return std::string(table.value(1, column));
  return std::string(db::ColumnByNumber(column).label);
}

}  // namespace mobstat::cli
