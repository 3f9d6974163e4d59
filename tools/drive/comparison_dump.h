#pragma once
// The looking commands of the comparison: the differences of the two tables and the marks.

#include <string>

#include "ui/main_window.h"

namespace mobstat::drive {

// {"pages":[{"page":P,"id":ID,"editRow":R|null,"columns":[C,...]}],"unpaired":[R,...]}: the
// pages that differ or have no edit row, and the edit rows no page is paired with.
std::string Differences(ui::QuarnMobStatDBCT& window);
// The names of the edit-pane widgets marked as differing now, in inventory order.
std::string MarkedWidgets(const ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::drive
