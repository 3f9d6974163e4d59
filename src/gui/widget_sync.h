#pragma once
// Brings one Qt widget or action up to its model widget. The caller blocks its signals.

#include <string>

#include <cstdint>

class QAction;
class QWidget;

namespace mobstat::ui {
class MenuItem;
class Widget;
}  // namespace mobstat::ui

namespace mobstat::gui {

// The revision of a list's or drop-down list's items that its Qt widget shows, so that a sync
// walks the items only when they changed: a sync then costs the same for any number of them.
struct ShownItems {
  std::uint64_t revision = UINT64_MAX;  // none shown yet
};

// Visible and enabled for every kind; the content (texts, items, selection, check state) only
// while the widget is shown, since a hidden one shows nothing of it.
void SyncWidget(const ui::Widget& model, QWidget& widget, ShownItems& shown);
void SyncAction(const ui::MenuItem& model, QAction& action);
// Shows the mark of an edit-pane widget that differs from the original pane (a pale background
// and the tooltip), or takes it away when `tooltip` is null.
void SyncMark(const ui::Widget& model, QWidget& widget, const std::string* tooltip);

}  // namespace mobstat::gui
