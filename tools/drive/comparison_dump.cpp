#include "comparison_dump.h"

#include "db/columns.h"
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

std::string MarkedWidgets(const ui::QuarnMobStatDBCT& window) {
  json::Array names;
  for (const differences::Mark& mark : differences::EditPaneMarks(window))
    names.add(json::Quote(mark.widget->name()));
  return names.str();
}

}  // namespace mobstat::drive
