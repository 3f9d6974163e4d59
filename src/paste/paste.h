#pragma once
// Pasting chosen columns of the original pane into the edit pane: for the page on display, or
// for every page with a partner.

#include "ui/main_window.h"

namespace mobstat::paste {

// mnuKakikaeNN toggles its own check mark.
void TogglePasteItem(ui::QuarnMobStatDBCT& window, int nn);
void CheckAll(ui::QuarnMobStatDBCT& window, bool checked);  // mnuChackAll, mnuChackCls
// mnuOrgPst: each checked item's original text into its edit box, in item order.
void RowPaste(ui::QuarnMobStatDBCT& window);
// mnuAllConp: asks, then shows every page, pastes and commits wherever it has a partner.
void RewriteAllRows(ui::QuarnMobStatDBCT& window);

void AttachPasteHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::paste
