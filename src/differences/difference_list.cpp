#include "db/columns.h"
#include "db/numbers.h"
#include "differences/differences.h"

namespace mobstat::differences {

namespace {

std::string Labels(const compare::ColumnSet& columns) {
  std::string labels;
  for (int column : compare::ColumnsOf(columns)) {
    if (!labels.empty()) labels += "、";
    labels += db::ColumnByNumber(column).label;
  }
  return labels;
}

void AppendCsvField(std::string& line, std::string_view field) {
  if (!line.empty() && line.back() != '\n') line += ',';
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace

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
    row.differingCount = static_cast<int>(pairing.differing.count());
    row.difference = pairing.paired() ? db::DecimalText(row.differingCount) : "編集データに無し";
    row.columns = Labels(pairing.differing);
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

std::string DifferenceListCsv(const std::vector<ui::DifferenceListRow>& rows) {
  std::string csv;
  for (const char* title : {"ページ", "Mob ID", "表示名", "相違", "項目"})
    AppendCsvField(csv, title);
  csv += "\r\n";
  for (const ui::DifferenceListRow& row : rows) {
    AppendCsvField(csv, row.page > 0 ? db::DecimalText(row.page) : "");
    AppendCsvField(csv, row.id);
    AppendCsvField(csv, row.name);
    AppendCsvField(csv, row.difference);
    AppendCsvField(csv, row.columns);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace mobstat::differences
