#include "browse/browse.h"
#include "db/columns.h"
#include "db/monster_table.h"
#include "db/numbers.h"
#include "edit/edit.h"
#include "edit/state.h"

namespace mobstat::edit {

void EditListClick(ui::QuarnMobStatDBCT& w) {
  const std::string position = db::DecimalText(w.List1L3->selectedIndex());
  // The pane must show the selected row also when Text0E already names it (an unmatched page or
  // a rebuilt list came in between).
  if (w.Text0E->text() == position)
    EditDisplay(w);
  else
    w.Text0E->setText(position);
}

void MatchChanged(ui::QuarnMobStatDBCT& w) {
  w.Command1->setEnabled(false);
  w.Command2->setEnabled(true);
  w.mnuRenw->setEnabled(true);
  w.mnuOrgPst->setEnabled(true);
  EnableEditWidgets(w, true);
  if (w.Text0E->text().empty() || !w.Label1L3->caption().empty()) return;
  // A page without a partner: offer to add the monster instead.
  EmptyEditPane(w, true);
}

void EmptyEditPane(ui::QuarnMobStatDBCT& w, bool offerAdd) {
  for (ui::CheckBox* box : w.Check1) box->setValue(0);
  w.Command1->setEnabled(offerAdd);
  w.Command2->setEnabled(false);
  w.mnuRenw->setEnabled(false);
  w.mnuOrgPst->setEnabled(false);
  EnableEditWidgets(w, false);
  ClearEditBoxes(w);
}

void ClearEditBoxes(ui::QuarnMobStatDBCT& w) {
  StateOf(w).paneShowsRow = false;
  for (int column = 1; column <= db::kColumnCount; ++column) w.EditBox(column).setText("");
}

void ListEditRowsAfresh(ui::QuarnMobStatDBCT& w) {
  w.List1L3->clear();
  for (int row = 1; row <= w.editTable.rowCount(); ++row)
    w.List1L3->addItem(std::string(w.editTable.value(row, db::colId)));
  browse::FitEditIdLimit(w);
  browse::EditRowLookup(w);
  // The enabling rule runs only when the match changed: a page that had no row and still has
  // none is left as after an open.
  if (w.Label1L3->caption().empty()) EmptyEditPane(w, true);
}

void ShowFirstPageAfterRead(ui::QuarnMobStatDBCT& w) {
  browse::ShowFirstPageAfresh(w);
  if (w.Label1L3->caption().empty()) EmptyEditPane(w, true);
}

}  // namespace mobstat::edit
