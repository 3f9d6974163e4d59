#pragma once
// The menu bar from the window's menu items: top-level menus, submenus, items and separators.

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace mobstat::ui {
class MenuItem;
class QuarnMobStatDBCT;
}  // namespace mobstat::ui

namespace mobstat::gui {

using MenuActions = std::vector<std::pair<ui::MenuItem*, QAction*>>;

// Every menu and item of the window in its place, each action named as its item. A triggered
// item calls `triggered`; the caller feeds it into the model. The keyboard reaches the bar as on
// Windows, in any style: Alt alone takes it into keyboard mode, F10 in `owner` (the main window)
// opens its first menu, Alt and a menu's access key open that menu.
MenuActions BuildMenuBar(QMenuBar& bar, QWidget& owner, ui::QuarnMobStatDBCT& window,
                         const std::function<void(ui::MenuItem&)>& triggered);

}  // namespace mobstat::gui
