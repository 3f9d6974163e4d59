/*
 * Adds the State that CurrentComparison caches its result in, then binds three menu commands; a
 * command needs that State because StateOf fetches it from the window.
 */
#include "differences/differences.h"
#include "differences/state.h"

namespace mobstat::differences {

void AttachDifferenceHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  w.states().add<State>();
  Bind(*w.mnuNextDiff, Event::Click, "differences::NextDifference", [&w] { NextDifference(w); });
  Bind(*w.mnuPrevDiff, Event::Click, "differences::PreviousDifference",
       [&w] { PreviousDifference(w); });
  Bind(*w.mnuDiffList, Event::Click, "differences::ShowDifferenceList",
       [&w] { ShowDifferenceList(w); });
}

}  // namespace mobstat::differences
