#include <cmath>

#include "coded/coded.h"
#include "db/monster_table.h"
#include "db/numbers.h"
#include "edit/edit.h"

namespace mobstat::edit {

namespace {
// Text0E always holds a number the program wrote.
double Position(ui::QuarnMobStatDBCT& w) {
  return w.editPositionReadings.strict(w.Text0E->text(), w.Text0E->revision()).value_or(0);
}
}  // namespace

void EditDisplay(ui::QuarnMobStatDBCT& w) {
  const int last = w.editTable.rowCount() - 1;
  // Without a data row the bounds 1 and `last` cannot both hold: show nothing.
  if (last < 1) return;
  if (Position(w) < 1) w.Text0E->setText("1");
  if (Position(w) > last) w.Text0E->setText(db::DecimalText(last));
  const int row = static_cast<int>(std::nearbyint(Position(w))) + 1;
  for (int column = 1; column <= db::kColumnCount; ++column)
    w.EditBox(column).setText(w.editTable.value(row, column));
  coded::DecodeMode(coded::EditPane(w));
}

}  // namespace mobstat::edit
