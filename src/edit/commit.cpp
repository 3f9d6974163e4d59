#include <array>
#include <cstdint>

#include "db/columns.h"
#include "db/monster_table.h"
#include "db/numbers.h"
#include "edit/edit.h"
#include "edit/state.h"
#include "ui/messages.h"

namespace mobstat::edit {

namespace {

// The file bytes of the original value the pane's box holds, when the box holds the original
// pane's value of that column and that value came from bytes its text does not give back. Text
// the user enters never holds such characters, so the box got it by a paste from the original.
const std::string* PastedFileBytes(const ui::QuarnMobStatDBCT& w, int column) {
  const int originalRow = w.Slider0->value() + 1;
  if (originalRow < 2 || originalRow > w.originalTable.rowCount()) return nullptr;
  const std::string& text = w.EditBox(column).text();
  if (text != w.OriginalBox(column).text() || text != w.originalTable.value(originalRow, column))
    return nullptr;
  return w.originalTable.fileBytes(originalRow, column);
}

}  // namespace

void Commit(ui::QuarnMobStatDBCT& w) {
  w.MunFileSave->setEnabled(true);
  // Only what a record display filled is a row: boxes left empty and then half filled by a
  // click would store a row of empty fields over the monster.
  if (!StateOf(w).paneShowsRow) return;
  // An empty mode code means the pane shows no row.
  if (w.EditBox(db::colMode).text().empty()) return;
  try {
    if (w.Text0->text().empty()) return;
    const auto position = db::ReadWholeNumber(w.Text0E->text());
    if (!position) return;
    const long long row = static_cast<long long>(*position) + 1;
    // Only a data row can be on show: the header line (row 1) is never a target.
    if (row < 2 || row > w.editTable.rowCount()) return;
    // The whole row at once, so that it moves in the table once, not once a changed value; one
    // step of the history, or part of the one a rewrite of all rows records.
    std::array<db::MonsterTable::RowValue, db::kColumnCount> values;
    std::uint32_t changed = 0;
    for (int column = 1; column <= db::kColumnCount; ++column) {
      const std::string& text = w.EditBox(column).text();
      const bool same = text == w.editTable.value(static_cast<int>(row), column);
      values[column - 1] = {text, same ? nullptr : PastedFileBytes(w, column)};
      if (!same) changed |= std::uint32_t{1} << (column - 1);
    }
    ui::EditHistory::Recording step(w.editHistory, "更新", w.Label1L3->caption(),
                                    w.Slider0->value());
    step.setRow(static_cast<int>(row), values, changed);
  } catch (const Failure& failure) {
    ui::ShowUnknownError(w, failure, ui::Icon::Warning);
  }
}

}  // namespace mobstat::edit
