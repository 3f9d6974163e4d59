#include "db/columns.h"
#include "db/monster_table.h"
#include "db/numbers.h"
#include "edit/edit.h"
#include "ui/messages.h"

namespace mobstat::edit {

void Commit(ui::QuarnMobStatDBCT& w) {
  w.MunFileSave->setEnabled(true);
  // An empty mode code means the pane shows no row.
  if (w.EditBox(db::colMode).text().empty()) return;
  try {
    if (w.Text0->text().empty()) return;
    const auto position = db::ReadWholeNumber(w.Text0E->text());
    if (!position) return;
    const long long row = static_cast<long long>(*position) + 1;
    // Only a data row can be on show: the header line (row 1) is never a target.
    if (row < 2 || row > w.editTable.rowCount()) return;
    for (int column = 1; column <= db::kColumnCount; ++column)
      w.editTable.setValue(static_cast<int>(row), column, w.EditBox(column).text());
  } catch (const Failure& failure) {
    ui::ShowUnknownError(w, failure.number(), ui::Icon::Warning);
  }
}

}  // namespace mobstat::edit
