#pragma once
// The looking commands of the comparison: the differences of the two tables, the list of
// differences and the marks.

#include <string>

#include "ui/main_window.h"

namespace mobstat::drive {

// {"pages":[{"page":P,"id":ID,"editRow":R|null,"columns":[C,...]}],"unpaired":[R,...]}: the
// pages that differ or have no edit row, and the edit rows no page is paired with.
std::string Differences(ui::QuarnMobStatDBCT& window);
// {"rows":[{"page":P|null,"id":ID,"name":NAME,"differs":TEXT,"columns":[LABEL,...]}]}: the list
// of differences as its dialog first shows it.
std::string DifferenceListRows(ui::QuarnMobStatDBCT& window);
// Writes the list's CSV export to `path` as its dialog does, through the window's file writer:
// {"failure":null}, or the failure's number.
std::string DifferenceListExport(ui::QuarnMobStatDBCT& window, const std::string& path);
// The names of the edit-pane widgets marked as differing now, in inventory order.
std::string MarkedWidgets(const ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::drive
