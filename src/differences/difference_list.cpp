#include "db/columns.h"
#include "db/csv_field.h"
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

// One line of fields, each quoted where it holds a comma, a quote or a line end.
void AppendCsvLine(std::string& csv, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) csv += ',';
    first = false;
    db::AppendCsvField(csv, field);
  }
  csv += "\r\n";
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
  AppendCsvLine(csv, {"ページ", "Mob ID", "表示名", "相違", "項目"});
  for (const ui::DifferenceListRow& row : rows) {
    const std::string page = row.page > 0 ? db::DecimalText(row.page) : "";
    AppendCsvLine(csv, {page, row.id, row.name, row.difference, row.columns});
  }
  return csv;
}

}  // namespace mobstat::differences
