#include "persist/persist.h"

namespace mobstat::persist {

void AttachPersistHandlers(ui::QuarnMobStatDBCT& w) {
  w.MunFileSave->onClick = [&w] { Save(w); };
  w.mnuFileSaveAsItem->onClick = [&w] { SaveAs(w); };
  w.Command1->onClick = [&w] { AddOriginalMonster(w); };
}

}  // namespace mobstat::persist
