#include "db/columns.h"
#include "db/monster_table.h"
#include "paste/paste.h"

namespace mobstat::paste {

void TogglePasteItem(ui::QuarnMobStatDBCT& w, int nn) {
  ui::MenuItem& item = *w.mnuKakikae[static_cast<std::size_t>(nn)];
  item.setChecked(!item.checked());
}

void CheckAll(ui::QuarnMobStatDBCT& w, bool checked) {
  for (int nn = 1; nn <= db::kColumnCount; ++nn)
    w.mnuKakikae[static_cast<std::size_t>(nn)]->setChecked(checked);
}

void RowPaste(ui::QuarnMobStatDBCT& w) {
  for (int nn = 1; nn <= db::kColumnCount; ++nn) {
    if (!w.mnuKakikae[static_cast<std::size_t>(nn)]->checked()) continue;
    const int column = db::ColumnOfPasteItem(nn);
    // Read at the moment of the copy: the handlers of earlier items have run by then.
    w.EditBox(column).setText(w.OriginalBox(column).text());
  }
}

}  // namespace mobstat::paste
