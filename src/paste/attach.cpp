/*
 * Connects the paste menu items to their handlers; the lambdas hold the window by reference, so it
 * must outlive the bindings.
 */
#include "db/monster_table.h"
#include "paste/paste.h"

namespace mobstat::paste {

void AttachPasteHandlers(ui::QuarnMobStatDBCT& w) {
  using ui::Event;
  // Item numbers start at 1, and nn is captured by value so each handler keeps its own.
  for (int nn = 1; nn <= db::kColumnCount; ++nn)
    Bind(*w.mnuKakikae[static_cast<std::size_t>(nn)], Event::Click, "paste::TogglePasteItem",
         [&w, nn] { TogglePasteItem(w, nn); });
  Bind(*w.mnuChackAll, Event::Click, "paste::CheckAll(true)", [&w] { CheckAll(w, true); });
  Bind(*w.mnuChackCls, Event::Click, "paste::CheckAll(false)", [&w] { CheckAll(w, false); });
  Bind(*w.mnuOrgPst, Event::Click, "paste::RowPaste", [&w] { RowPaste(w); });
  Bind(*w.mnuAllConp, Event::Click, "paste::RewriteAllRows", [&w] { RewriteAllRows(w); });
}

}  // namespace mobstat::paste
