/*
 * Connects list to pane: EditListClick writes Text0E, whose change runs EditDisplay. State is
 * added before the bindings because EditDisplay, ClearEditBoxes and Commit all reach it through
 * StateOf.
 */
#include "edit/edit.h"
#include "edit/state.h"

namespace mobstat::edit {

void AttachEditHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  w.states().add<State>();
  Bind(*w.List1L3, Event::Click, "edit::EditListClick", [&w] { EditListClick(w); });
  Bind(*w.Label1L3, Event::Change, "edit::MatchChanged", [&w] { MatchChanged(w); });
  Bind(*w.Text0E, Event::Change, "edit::EditDisplay", [&w] { EditDisplay(w); });
  Bind(*w.Command2, Event::Click, "edit::Commit", [&w] { Commit(w); });
  Bind(*w.mnuRenw, Event::Click, "edit::Commit", [&w] { Commit(w); });
}

}  // namespace mobstat::edit
