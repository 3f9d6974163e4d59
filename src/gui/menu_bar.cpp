#include "gui/menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <unordered_map>

#include "ui/main_window.h"

namespace mobstat::gui {

MenuActions BuildMenuBar(QMenuBar& bar, ui::QuarnMobStatDBCT& window,
                         const std::function<void(ui::MenuItem&)>& triggered) {
  MenuActions actions;
  std::unordered_map<std::string, QMenu*> menus;
  const auto& paste = window.mnuKakikae;
  for (ui::Widget* widget : window.widgets()) {
    if (widget->kind() != ui::Kind::Menu && widget->kind() != ui::Kind::MenuItem) continue;
    auto& item = static_cast<ui::MenuItem&>(*widget);
    const std::string& in = item.look().container;
    const auto parent = menus.find(in);
    if (!in.empty() && parent == menus.end()) continue;  // an item of no menu we know
    const QString caption = QString::fromStdString(item.caption());
    QAction* action = nullptr;
    if (item.kind() == ui::Kind::Menu) {
      QMenu* menu = in.empty() ? bar.addMenu(caption) : parent->second->addMenu(caption);
      menu->setObjectName(QString::fromStdString(item.name()));
      menus.emplace(item.name(), menu);
      action = menu->menuAction();
    } else if (item.isSeparator()) {
      action = parent->second->addSeparator();
    } else {
      action = parent->second->addAction(caption);
      QList<QKeySequence> keys;
      for (const std::string& key : {item.shortcut(), item.alsoShortcut()})
        if (!key.empty())
          keys << QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
      // The first is the one the menu shows.
      action->setShortcuts(keys);
      // The paste items carry a mark that their own handler toggles.
      action->setCheckable(std::find(paste.begin(), paste.end(), &item) != paste.end());
      QObject::connect(action, &QAction::triggered, [&item, triggered] { triggered(item); });
    }
    action->setObjectName(QString::fromStdString(item.name()));
    actions.emplace_back(&item, action);
  }
  return actions;
}

}  // namespace mobstat::gui
