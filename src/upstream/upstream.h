#pragma once
// Taking in an upstream update: the original data is the new release (UPSTREAM), the edit data
// the user's copy (EDIT), and a file the user picks the release the copy was made from (BASE).
// The three-way merge (merge/merge.h) tells the user's changes from upstream's; the merge dialog
// shows its plan, and applying it replaces editTable as one change.

#include "ui/main_window.h"

namespace mobstat::upstream {

void TakeUpdate(ui::QuarnMobStatDBCT& window);  // mnuMerge

void AttachUpstreamHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::upstream
