#pragma once
// The order in which Tab moves through the window: the edit pane as it is laid out, top to
// bottom, column by column; then the buttons, the search boxes and the page's own widgets.
// The page box comes last, so the first Tab from it, where the window starts, enters the edit
// pane. Locked and disabled widgets are passed over.

#include <QStringList>

class QWidget;

namespace mobstat::gui {

const QStringList& TabOrder();
// Chains the named children of `window` in that order.
void ApplyTabOrder(QWidget& window);

}  // namespace mobstat::gui
