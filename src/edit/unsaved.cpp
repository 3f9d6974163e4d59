#include "edit/unsaved.h"

namespace mobstat::edit {

// The edit history knows the saved point: undoing back to it is saved again.
bool HasUnsavedChanges(const ui::QuarnMobStatDBCT& w) {
  return !w.editReadIncomplete && !w.editHistory.atSavedPoint();
}

void MarkSaved(ui::QuarnMobStatDBCT& w) {
  w.editHistory.markSaved();
}

}  // namespace mobstat::edit
