#include <cmath>

#include "coded/coded.h"
#include "db/codes.h"
#include "db/monster_table.h"
#include "db/numbers.h"
#include "edit/edit.h"
#include "edit/state.h"

namespace mobstat::edit {

namespace {
// Text0E always holds a number the program wrote.
double Position(ui::QuarnMobStatDBCT& w) {
  return StateOf(w).editPositionReadings.strict(w.Text0E->text(), w.Text0E->revision()).value_or(0);
}
}  // namespace

void EditDisplay(ui::QuarnMobStatDBCT& w) {
  State& state = StateOf(w);
  state.paneShowsRow = false;
  const int last = w.editTable.rowCount() - 1;
  // Without a data row the bounds 1 and `last` cannot both hold: show nothing.
  if (last < 1) return;
  if (Position(w) < 1) w.Text0E->setText("1");
  if (Position(w) > last) w.Text0E->setText(db::DecimalText(last));
  const int row = static_cast<int>(std::nearbyint(Position(w))) + 1;
  for (int column = 1; column <= db::kColumnCount; ++column)
    w.EditBox(column).setText(w.editTable.value(row, column));
  coded::DecodeMode(coded::EditPane(w));
  // Showing a row writes the size selector's position and the mode boxes' sum back into the
  // code boxes. Where the row holds the same code in another form ("05", "02"), its own text
  // goes back, so that showing a row and committing it untouched changes no byte of it.
  const auto keepRowsForm = [&](int column, auto codeOf) {
    const std::string_view stored = w.editTable.value(row, column);
    ui::TextBox& box = w.EditBox(column);
    if (box.text() == stored || stored.empty()) return;
    const auto code = codeOf(stored);
    if (code && code == codeOf(box.text())) box.setText(stored);
  };
  keepRowsForm(db::colSize, [](std::string_view t) { return db::SizePositionOfCode(t); });
  keepRowsForm(db::colMode, [](std::string_view t) { return db::ModeValueOfCode(t); });
  state.paneShowsRow = true;
}

}  // namespace mobstat::edit
