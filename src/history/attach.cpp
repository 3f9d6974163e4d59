#include "history/history.h"

namespace mobstat::history {

void AttachHistoryHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  Bind(*w.mnuUndo, Event::Click, "history::Undo", [&w] { Undo(w); });
  Bind(*w.mnuRedo, Event::Click, "history::Redo", [&w] { Redo(w); });
  // Whatever changed the history (a commit, a rewrite, a read, a save), the menu says so.
  w.editHistory.setObserver([&w] { ShowHistoryInMenu(w); });
}

}  // namespace mobstat::history
