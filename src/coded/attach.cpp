/*
 * Connects the edit pane's code boxes, selectors and mode boxes to their handlers, so that typed
 * codes move the selectors and choices rewrite the codes.
 */
#include "coded/coded.h"
#include "coded/state.h"

namespace mobstat::coded {

void AttachCodedHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  // Added before the bindings because DecodeEditSelectors fetches this state through StateOf.
  w.states().add<State>();
  for (ui::TextBox* box : w.Text1)
    Bind(*box, Event::Change, "coded::DecodeEditSelectors", [&w] { DecodeEditSelectors(w); });
  Bind(*w.Combo1SC, Event::Click, "coded::EncodeSize", [&w] { EncodeSize(w); });
  Bind(*w.Combo1RA, Event::Pick, "coded::EncodeRace", [&w] { EncodeRace(w); });
  Bind(*w.Combo1EL, Event::Pick, "coded::EncodeElement", [&w] { EncodeElement(w); });
  for (ui::CheckBox* box : w.Check1)
    Bind(*box, Event::Click, "coded::EncodeMode", [&w] { EncodeMode(w); });
}

}  // namespace mobstat::coded
