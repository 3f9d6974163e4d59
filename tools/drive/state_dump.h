#pragma once
// The looking commands' results: the state of a widget, the window, a table, the names.

#include <string>

#include "db/monster_table.h"
#include "ui/main_window.h"
#include "ui/widget_model.h"

namespace mobstat::drive {

// {"kind":..., and the keys the widget's kind has}; tools/drive/README.md lists them per kind.
std::string WidgetState(const ui::Widget& widget);
// {"caption":C,"open":bool}
std::string WindowState(ui::QuarnMobStatDBCT& window);
// {"rows":[[29 texts], ...]}, row 1 first.
std::string TableRows(const db::MonsterTable& table);
// Every widget and menu item name, in inventory order.
std::string WidgetNames(const ui::QuarnMobStatDBCT& window);
// [{"widget":W,"on":E,"handler":H}, ...]: every bound handler, in inventory order.
std::string BindingTable(const ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::drive
