/*
 * Renders the comparison of the window's two tables as JSON text, building the inner arrays first
 * and adding them to the outer object as finished fragments. The differences module supplies the
 * data for each function. The export also writes a file, and it reports a Failure as part of its
 * result instead of letting it through.
 */
#include "comparison_dump.h"

#include "db/columns.h"
#include "db/failure.h"
#include "differences/differences.h"
#include "json.h"

namespace mobstat::drive {

std::string Differences(ui::QuarnMobStatDBCT& window) {
  const compare::Comparison& c = differences::CurrentComparison(window);
  json::Array pages;
  for (int page : c.differingPages()) {
    const compare::PagePairing& pairing = c.page(page);
    json::Array columns;
    for (int column : compare::ColumnsOf(pairing.differing)) columns.add(json::Number(column));
    // Page P has its id in row P + 1 of the original table, so page 1 reads row 2. An unpaired
    // page is listed too, with a null edit row.
    pages.add(json::Object()
                  .add("page", json::Number(page))
                  .add("id", json::Quote(window.originalTable.value(page + 1, db::colId)))
                  .add("editRow", pairing.paired() ? json::Number(pairing.editRow) : json::kNull)
                  .add("columns", columns.str())
                  .str());
  }
  json::Array unpaired;
  for (int row : c.unpairedEditRows()) unpaired.add(json::Number(row));
  return json::Object().add("pages", pages.str()).add("unpaired", unpaired.str()).str();
}

std::string DifferenceListRows(ui::QuarnMobStatDBCT& window) {
  json::Array rows;
  for (const ui::DifferenceListRow& row : differences::DifferenceList(window)) {
    // Columns appear here by their labels, while Differences gives their numbers.
    json::Array labels;
    for (int column : row.columns) labels.add(json::Quote(db::ColumnByNumber(column).label));
    rows.add(json::Object()
                 .add("page", row.page > 0 ? json::Number(row.page) : json::kNull)
                 .add("id", json::Quote(row.id))
                 .add("name", json::Quote(row.name))
                 .add("differs", json::Quote(row.difference))
                 .add("columns", labels.str())
                 .str());
  }
  return json::Object().add("rows", rows.str()).str();
}

std::string DifferenceListExport(ui::QuarnMobStatDBCT& window, const std::string& path) {
  // Only Failure becomes a result; any other exception goes on to the caller. A null failure means
  // the save returned normally.
  try {
    differences::SaveDifferenceListCsv(path, differences::DifferenceList(window),
                                       *window.fileWriter);
  } catch (const Failure& failure) {
    return json::Object().add("failure", json::Number(failure.number())).str();
  }
  return json::Object().add("failure", json::kNull).str();
}

std::string MarkedWidgets(const ui::QuarnMobStatDBCT& window) {
  json::Array names;
  for (const differences::Mark& mark : differences::EditPaneMarks(window))
    names.add(json::Quote(mark.widget->name()));
  return names.str();
}

}  // namespace mobstat::drive
