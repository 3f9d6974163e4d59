#include "gui/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>
#include <unordered_map>

#include "ui/main_window.h"

namespace mobstat::gui {

namespace {

// The first menu of the bar that can open, or none.
QAction* FirstMenu(const QMenuBar& bar) {
  for (QAction* menu : bar.actions())
    if (menu->isVisible() && menu->isEnabled()) return menu;
  return nullptr;
}

// Alt pressed and released with no other key or click between opens the bar's first menu. The
// style's own Alt navigation is not relied on: it wants Alt's release without the Alt modifier,
// which Windows does not give, and is off in some styles. Seen application-wide, since the keys go
// to whichever widget of the window has the focus.
class AltAloneOpensMenuBar : public QObject {
 public:
  explicit AltAloneOpensMenuBar(QMenuBar& bar) : QObject(&bar), bar_(bar) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        // A key reaches the platform window first, then the widgets: only the widgets count.
        if (!InBarsWindow(watched)) break;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (event->type() == QEvent::KeyPress) {
          // Alt's own press and release carry the Alt modifier or not, by platform.
          const Qt::KeyboardModifiers others =
              key.modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier);
          armed_ = key.key() == Qt::Key_Alt && others == Qt::NoModifier;
          break;
        }
        if (key.key() != Qt::Key_Alt || !armed_ || key.isAutoRepeat()) break;
        armed_ = false;
        if (QApplication::activePopupWidget()) break;
        if (QAction* menu = FirstMenu(bar_)) bar_.setActiveAction(menu);
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::WindowDeactivate:
        armed_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool InBarsWindow(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == bar_.window() && bar_.isVisible();
  }

  QMenuBar& bar_;
  bool armed_ = false;
};

void AddMenuBarKeys(QMenuBar& bar, QWidget& window) {
  new AltAloneOpensMenuBar(bar);
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
    if (QAction* menu = FirstMenu(bar)) bar.setActiveAction(menu);
  });
}

}  // namespace

MenuActions BuildMenuBar(QMenuBar& bar, QWidget& owner, ui::QuarnMobStatDBCT& window,
                         const std::function<void(ui::MenuItem&)>& triggered) {
  AddMenuBarKeys(bar, owner);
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
