#include "edit/edit_pane.h"

namespace mobstat::edit {

void AttachEditHandlers(ui::QuarnMobStatDBCT& w) {
  w.munFileOpen->onClick = [&w] { OpenEditDatabase(w); };
  w.List1L3->onClick = [&w] { EditListClick(w); };
  w.Label1L3->onChange = [&w] { MatchChanged(w); };
  w.Text0E->onChange = [&w] { EditDisplay(w); };
  w.Command2->onClick = [&w] { Commit(w); };
  w.mnuRenw->onClick = [&w] { Commit(w); };
}

}  // namespace mobstat::edit
