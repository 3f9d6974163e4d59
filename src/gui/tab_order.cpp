/*
 * Holds the tab order as a list of object names, built once, and links the widgets found under
 * those names pair by pair.
 */
#include "gui/tab_order.h"

#include <QWidget>

namespace mobstat::gui {

namespace {

QString Member(const char* array, int index) {
  // Member("Text1", 3) gives "Text1(3)".
  return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

QStringList BuildTabOrder() {
  QStringList order = {QStringLiteral("Text1N"), QStringLiteral("Text1L")};
  for (int k = 0; k <= 18; ++k) order << Member("Text1", k);
  order << QStringLiteral("Combo1SC") << QStringLiteral("Combo1RA") << QStringLiteral("Combo1EL");
  for (int k = 0; k <= 6; ++k) order << Member("Check1", k);
  // Text1(19) to Text1(22) are not put in this list.
  for (int k = 23; k <= 26; ++k) order << Member("Text1", k);
  order << QStringLiteral("Command2") << QStringLiteral("CommandB") << QStringLiteral("CommandF")
        << QStringLiteral("Command1");
  order << QStringLiteral("Text1ID") << QStringLiteral("Text1NS");
  order << QStringLiteral("List2N") << QStringLiteral("Combo2ID") << QStringLiteral("Text0");
  return order;
}

}  // namespace

const QStringList& TabOrder() {
  static const QStringList order = BuildTabOrder();
  return order;
}

void ApplyTabOrder(QWidget& window) {
  QWidget* previous = nullptr;
  for (const QString& name : TabOrder()) {
    QWidget* widget = window.findChild<QWidget*>(name);
    // A name without a widget is skipped and previous stays as it was, so the chain closes over
    // the gap: with the second of three missing, the first links to the third.
    if (!widget) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

}  // namespace mobstat::gui
