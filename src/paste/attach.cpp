#include "paste/paste.h"

namespace mobstat::paste {

void AttachPasteHandlers(ui::QuarnMobStatDBCT& w) {
  for (int nn = 1; nn <= 29; ++nn)
    w.mnuKakikae[static_cast<std::size_t>(nn)]->onClick = [&w, nn] { TogglePasteItem(w, nn); };
  w.mnuChackAll->onClick = [&w] { CheckAll(w, true); };
  w.mnuChackCls->onClick = [&w] { CheckAll(w, false); };
  w.mnuOrgPst->onClick = [&w] { RowPaste(w); };
  w.mnuAllConp->onClick = [&w] { RewriteAllRows(w); };
}

}  // namespace mobstat::paste
