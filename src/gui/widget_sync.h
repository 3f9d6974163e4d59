#pragma once
// Brings one Qt widget or action up to its model widget. The caller blocks its signals.

class QAction;
class QWidget;

namespace mobstat::ui {
class MenuItem;
class Widget;
}  // namespace mobstat::ui

namespace mobstat::gui {

// Visible and enabled for every kind; the content (texts, items, selection, check state) only
// while the widget is shown, since a hidden one shows nothing of it.
void SyncWidget(const ui::Widget& model, QWidget& widget);
void SyncAction(const ui::MenuItem& model, QAction& action);

}  // namespace mobstat::gui
