/*
 * Gathers the status texts from the window afresh on each call, storing nothing.
 */
#include "app/status.h"

#include "edit/unsaved.h"
#include "persist/persist.h"

namespace mobstat::app {

StatusTexts StatusOf(ui::QuarnMobStatDBCT& w) {
  return {w.editPath, edit::HasUnsavedChanges(w) ? "未保存の変更あり" : "",
          persist::LastWriteText(w)};
}

}  // namespace mobstat::app
