#pragma once
// Brings one Qt widget or action up to its model widget. The caller blocks its signals.

#include <string>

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
// Shows the mark of an edit-pane widget that differs from the original pane (a pale background
// and the tooltip), or takes it away when `tooltip` is null.
void SyncMark(const ui::Widget& model, QWidget& widget, const std::string* tooltip);

}  // namespace mobstat::gui
