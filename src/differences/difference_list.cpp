#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "db/columns.h"
#include "db/cp932.h"
#include "db/csv_field.h"
#include "db/letter_case.h"
#include "db/numbers.h"
#include "db/staged_replace.h"
#include "differences/differences.h"

namespace mobstat::differences {

namespace {

constexpr std::string_view kTitles[kListColumnCount] = {"ページ", "Mob ID", "表示名", "相違",
                                                        "項目"};

// One line of fields, each quoted where it holds a comma, a quote or a line end.
void AppendCsvLine(std::string& csv, const std::array<std::string, kListColumnCount>& fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) csv += ',';
    first = false;
    db::AppendCsvField(csv, field);
  }
  csv += "\r\n";
}

// Mob IDs are whole numbers as a rule: those sort by value, before any other text.
std::optional<long long> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IdLess(const std::string& a, const std::string& b) {
  const auto na = WholeNumber(a), nb = WholeNumber(b);
  if (na && nb) return *na < *nb;
  if (na || nb) return na.has_value();
  return a < b;
}

// Lines without a page (edit rows no page shows) after the pages; lines without an edit row
// before those with the fewest differing columns.
int DifferenceKey(const ui::DifferenceListRow& row) {
  if (row.page == 0) return 1000;
  return row.editRow == 0 ? -1 : static_cast<int>(row.columns.size());
}

// Katakana as the hiragana of the same sound, so that both kinds of kana sort together.
std::string HiraganaFolded(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i + 2 < out.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(out[i]);
    if (b0 != 0xE3) continue;
    const auto b1 = static_cast<unsigned char>(out[i + 1]);
    const auto b2 = static_cast<unsigned char>(out[i + 2]);
    const unsigned cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80 || cp < 0x30A1 || cp > 0x30F6) continue;
    const unsigned folded = cp - 0x60;  // ァ..ヶ to ぁ..ゖ
    out[i + 1] = static_cast<char>(0x80 | ((folded >> 6) & 0x3F));
    out[i + 2] = static_cast<char>(0x80 | (folded & 0x3F));
    i += 2;
  }
  return out;
}

// Names sort in the order of code page 932, the file's own: kana in the order of the syllabary
// (the two kinds of kana alike), the kanji of JIS level 1 by their reading; letter case ignored.
std::string NameKey(const std::string& name) {
  return db::cp932::Encode(HiraganaFolded(db::FoldCase(name)));
}

}  // namespace

std::string_view ListColumnTitle(ListColumn column) {
  return kTitles[static_cast<int>(column)];
}

std::string ColumnLabels(const ui::DifferenceListRow& row) {
  std::string labels;
  for (int column : row.columns) {
    if (!labels.empty()) labels += "、";
    labels += db::ColumnByNumber(column).label;
  }
  return labels;
}

std::string ListCell(const ui::DifferenceListRow& row, ListColumn column) {
  switch (column) {
    case ListColumn::Page:
      return row.page > 0 ? db::DecimalText(row.page) : "";
    case ListColumn::Id:
      return row.id;
    case ListColumn::Name:
      return row.name;
    case ListColumn::Difference:
      return row.difference;
    case ListColumn::Columns:
      return ColumnLabels(row);
  }
  return "";
}

std::string DifferenceListSummary(const std::vector<ui::DifferenceListRow>& rows) {
  const auto pages = std::count_if(rows.begin(), rows.end(),
                                   [](const ui::DifferenceListRow& r) { return r.page > 0; });
  const auto others = static_cast<std::ptrdiff_t>(rows.size()) - pages;
  return "相違のあるページ: " + db::DecimalText(pages) +
         "件　　オリジナルに無し: " + db::DecimalText(others) + "件";
}

std::vector<ui::DifferenceListRow> DifferenceList(ui::QuarnMobStatDBCT& w) {
  const compare::Comparison& c = CurrentComparison(w);
  std::vector<ui::DifferenceListRow> rows;
  rows.reserve(c.differingPages().size() + c.unpairedEditRows().size());
  for (int page : c.differingPages()) {
    const compare::PagePairing& pairing = c.page(page);
    ui::DifferenceListRow row;
    row.page = page;
    row.editRow = pairing.editRow;
    row.id = w.originalTable.value(page + 1, db::colId);
    row.name = w.originalTable.value(page + 1, db::colName);
    row.columns = compare::ColumnsOf(pairing.differing);
    row.difference = pairing.paired() ? db::DecimalText(static_cast<long long>(row.columns.size()))
                                      : "編集データに無し";
    rows.push_back(std::move(row));
  }
  const bool listed = w.List1L3->count() > 0;
  if (listed) {
    for (int editRow : c.unpairedEditRows()) {
      ui::DifferenceListRow row;
      row.editRow = editRow;
      row.id = w.editTable.value(editRow, db::colId);
      row.name = w.editTable.value(editRow, db::colName);
      row.difference = "オリジナルに無し";
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

void SortDifferenceList(const std::vector<ui::DifferenceListRow>& rows,
                        std::vector<std::size_t>& order, ListColumn column, bool ascending) {
  // The texts that sort by a key made from them, made once a line rather than once a comparison.
  std::vector<std::string> keys;
  if (column == ListColumn::Name || column == ListColumn::Columns) {
    keys.resize(rows.size());
    for (std::size_t i : order)
      keys[i] = column == ListColumn::Name ? NameKey(rows[i].name) : ColumnLabels(rows[i]);
  }
  const auto less = [&](std::size_t ia, std::size_t ib) {
    const ui::DifferenceListRow& a = rows[ia];
    const ui::DifferenceListRow& b = rows[ib];
    switch (column) {
      case ListColumn::Page:
        // The lines without a page keep their place after the pages.
        return (a.page == 0 ? INT_MAX : a.page) < (b.page == 0 ? INT_MAX : b.page);
      case ListColumn::Id:
        return IdLess(a.id, b.id);
      case ListColumn::Name:
        return keys[ia] != keys[ib] ? keys[ia] < keys[ib] : a.name < b.name;
      case ListColumn::Difference:
        return DifferenceKey(a) < DifferenceKey(b);
      case ListColumn::Columns:
        return keys[ia] < keys[ib];
    }
    return false;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return ascending ? less(a, b) : less(b, a);
  });
}

std::string DifferenceListCsv(const std::vector<ui::DifferenceListRow>& rows) {
  std::string csv;
  std::array<std::string, kListColumnCount> fields;
  for (int k = 0; k < kListColumnCount; ++k) fields[static_cast<std::size_t>(k)] = kTitles[k];
  AppendCsvLine(csv, fields);
  for (const ui::DifferenceListRow& row : rows) {
    for (int k = 0; k < kListColumnCount; ++k)
      fields[static_cast<std::size_t>(k)] = ListCell(row, static_cast<ListColumn>(k));
    AppendCsvLine(csv, fields);
  }
  return csv;
}

void SaveDifferenceListCsv(const std::string& path, const std::vector<ui::DifferenceListRow>& rows,
                           db::files::FileWriter& writer) {
  db::StagedReplace staged(path);
  // The mark at the start lets spreadsheet programs read the file as UTF-8.
  staged.write("\xEF\xBB\xBF", writer);
  staged.write(DifferenceListCsv(rows), writer);
  staged.commit(writer);
}

}  // namespace mobstat::differences
