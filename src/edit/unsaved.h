#pragma once
// Whether the edit data holds changes that no save has written: the one place that says so, for
// the closing question, the question before the edit file is read again, the status bar and the
// driver. A change is any commit that changed a value (a row paste or the all-rows rewrite
// commits too); a commit that changes no value changes nothing. Every whole read of the edit
// file, and every Save or Save As that wrote editTable, is a saved point.

#include "ui/main_window.h"

namespace mobstat::edit {

// True while editTable holds committed changes that no Save or Save As wrote since the last
// saved point. Never while editTable holds a failed read: that part of a file is nobody's work.
bool HasUnsavedChanges(const ui::QuarnMobStatDBCT& window);

// editTable, as it stands now, is what a file holds: it was read whole, or written.
void MarkSaved(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::edit
