/*
 * Decides at the moment of a tooltip request whether a widget's text is cut, and if so shows it
 * whole. The watch method puts the event filter on the object that receives the request;
 * eventFilter maps that back to the widget and asks CutTextAt, which measures by widget type. An
 * empty result means nothing is cut, and the event goes its usual way.
 */
#include "gui/whole_text_tips.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace mobstat::gui {

namespace {

// QLineEdit keeps this many pixels free on each side of its text, inside its contents.
constexpr int kLineEditTextMargin = 2;

int TextWidth(const QWidget& widget, const QString& text) {
  return widget.fontMetrics().horizontalAdvance(text);
}

QString CutLineEditText(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  // initFrom does not fill in the frame width, which the style needs to work out the contents; a
  // box without a frame has 0.
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  const QMargins margins = edit.textMargins();
  // With contents 100 wide and no text margins the room is 100 - 4 = 96: a text 96 wide fits, one
  // of 97 is cut.
  const int room = contents.width() - margins.left() - margins.right() - 2 * kLineEditTextMargin;
  return TextWidth(edit, edit.text()) > room ? edit.text() : QString();
}

QString CutComboText(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.currentText = combo.currentText();
  const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &combo);
  return TextWidth(combo, combo.currentText()) > field.width() ? combo.currentText() : QString();
}

QString CutListEntry(const QListView& list, QPoint pos) {
  const QModelIndex index = list.indexAt(pos);
  if (!index.isValid()) return QString();
  const QString text = index.data(Qt::DisplayRole).toString();
  // The entry's text starts a few pixels in; what lies past the viewport's edge is cut.
  const QRect shown = list.visualRect(index).intersected(list.viewport()->rect());
  // An entry 200 wide in an unscrolled viewport of 150 shows 150; with a margin of 2 the room is
  // 146.
  const int room =
      shown.width() - 2 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list);
  return TextWidth(list, text) > room ? text : QString();
}

}  // namespace

QString CutTextAt(const QWidget& widget, QPoint pos) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return CutLineEditText(*edit);
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return CutComboText(*combo);
  // Only a list uses pos, to pick the entry.
  if (const auto* list = qobject_cast<const QListView*>(&widget)) return CutListEntry(*list, pos);
  return QString();
}

void WholeTextTips::watch(QWidget& widget) {
  if (auto* list = qobject_cast<QListView*>(&widget))
    list->viewport()->installEventFilter(this);
  else if (qobject_cast<QLineEdit*>(&widget) || qobject_cast<QComboBox*>(&widget))
    widget.installEventFilter(this);
}

bool WholeTextTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  // A list's tooltips are asked for on its viewport.
  QWidget* owner =
      qobject_cast<QListView*>(widget->parentWidget()) ? widget->parentWidget() : widget;
  const auto* help = static_cast<QHelpEvent*>(event);
  // The position is relative to the watched object, so for a list it is already in the viewport
  // coordinates that indexAt expects.
  const QString cut = CutTextAt(*owner, help->pos());
  if (cut.isEmpty()) return false;  // the widget's own tooltip, if any, as usual
  const QString own = owner->toolTip();
  QToolTip::showText(help->globalPos(), own.isEmpty() ? cut : cut + QChar(u'\n') + own, widget);
  // Stops the event here, or the widget would go on to handle the request itself.
  return true;
}

}  // namespace mobstat::gui
