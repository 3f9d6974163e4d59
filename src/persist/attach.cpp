#include "persist/persist.h"

namespace mobstat::persist {

void AttachPersistHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  Bind(*w.MunFileSave, Event::Click, "persist::Save", [&w] { Save(w); });
  Bind(*w.mnuFileSaveAsItem, Event::Click, "persist::SaveAs", [&w] { SaveAs(w); });
  Bind(*w.Command1, Event::Click, "persist::AddOriginalMonster", [&w] { AddOriginalMonster(w); });
}

}  // namespace mobstat::persist
