#pragma once
// What the edit pane's display keeps between its runs; only this folder reads it.

#include "db/numbers.h"
#include "ui/main_window.h"

namespace mobstat::edit {

struct State {
  // Text0E read strictly, for its text: an edit display reads it several times.
  db::NumberReadings editPositionReadings;
  // Whether a record display filled the pane since it was last emptied: a commit stores only
  // such a pane, never boxes that an emptying left blank and a click half filled.
  bool paneShowsRow = false;
};

// The window's edit state, added by AttachEditHandlers.
inline State& StateOf(ui::QuarnMobStatDBCT& window) {
  return window.states().get<State>();
}

}  // namespace mobstat::edit
