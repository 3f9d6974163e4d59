#include "persist/persist.h"
#include "persist/state.h"

namespace mobstat::persist {

void AttachPersistHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  w.states().add<State>();
  Bind(*w.MunFileSave, Event::Click, "persist::Save", [&w] { Save(w); });
  Bind(*w.mnuFileSaveAsItem, Event::Click, "persist::SaveAs", [&w] { SaveAs(w); });
  Bind(*w.Command1, Event::Click, "persist::AddOriginalMonster", [&w] { AddOriginalMonster(w); });
  // Opening reads the edit file afresh: the question whether to save comes first.
  Bind(*w.munFileOpen, Event::Click, "persist::OpenEditDatabase", [&w] { OpenEditDatabase(w); });
}

}  // namespace mobstat::persist
