#pragma once
// Undo and redo of the changes of the edit data: the menu items that take a step of
// editTable's history back or do it again, and show which step that is.

#include "ui/main_window.h"

namespace mobstat::history {

// mnuUndo, mnuRedo: puts editTable back as it was before (after) the step, then shows the page
// that was on display when the step began (ended), its panes as showing it by hand leaves them.
void Undo(ui::QuarnMobStatDBCT& window);
void Redo(ui::QuarnMobStatDBCT& window);

// The captions and enabled states of mnuUndo and mnuRedo as the history stands.
void ShowHistoryInMenu(ui::QuarnMobStatDBCT& window);

void AttachHistoryHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::history
