/*
 * Connects widget events to the browse functions. Buttons, menu items and list clicks lead to a
 * new text in Text0; its handler fills the original pane, and each Text2 box that changes there
 * runs the edit-row lookup.
 */
#include "browse/browse.h"
#include "browse/state.h"

namespace mobstat::browse {

void AttachBrowseHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  // Added before the handlers, since PageDisplay and EditRowLookup both fetch this state when they
  // run.
  w.states().add<State>();
  Bind(*w.Text0, Event::Change, "browse::PageDisplay", [&w] { PageDisplay(w); });
  for (ui::TextBox* box : w.Text2)
    Bind(*box, Event::Change, "browse::EditRowLookup", [&w] { EditRowLookup(w); });
  Bind(*w.CommandF, Event::Click, "browse::StepForward", [&w] { StepForward(w); });
  Bind(*w.mnuNext, Event::Click, "browse::StepForward", [&w] { StepForward(w); });
  Bind(*w.CommandB, Event::Click, "browse::StepBack", [&w] { StepBack(w); });
  Bind(*w.mnuBack, Event::Click, "browse::StepBack", [&w] { StepBack(w); });
  Bind(*w.List2N, Event::Click, "browse::NameListClick", [&w] { NameListClick(w); });
  Bind(*w.Combo2ID, Event::Click, "browse::IdComboClick", [&w] { IdComboClick(w); });
  Bind(*w.List1L2, Event::Click, "browse::IdListClick", [&w] { IdListClick(w); });
  Bind(*w.Text1NS, Event::Change, "browse::NameSearch", [&w] { NameSearch(w); });
  Bind(*w.Text1ID, Event::Change, "browse::IdSearch", [&w] { IdSearch(w); });
}

}  // namespace mobstat::browse
