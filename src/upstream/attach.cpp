/*
 * Runs TakeUpdate when mnuMerge is clicked; the handler holds w by reference.
 */
#include "upstream/upstream.h"

namespace mobstat::upstream {

void AttachUpstreamHandlers(ui::QuarnMobStatDBCT& w) {
  Bind(*w.mnuMerge, ui::Event::Click, "upstream::TakeUpdate", [&w] { TakeUpdate(w); });
}

}  // namespace mobstat::upstream
