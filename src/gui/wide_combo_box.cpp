#include "gui/wide_combo_box.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>

namespace mobstat::gui {

int WideComboBox::popupWidth() const {
  const QAbstractItemView* list = view();
  const QFontMetrics metrics(list->font());
  int widest = -1, widestRow = -1;
  for (int i = 0; i < count(); ++i) {
    const int width = metrics.horizontalAdvance(itemText(i));
    if (width > widest) {
      widest = width;
      widestRow = i;
    }
  }
  if (widestRow < 0) return 0;
  // Measuring every entry through the delegate is slow for long lists; its margins (a menu-like
  // list leaves room for a check mark) are the same for every entry.
  int width =
      list->sizeHintForIndex(model()->index(widestRow, modelColumn(), rootModelIndex())).width() +
      2 * list->frameWidth();
  if (count() > maxVisibleItems())
    width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  return width;
}

void WideComboBox::showPopup() {
  // The popup is laid out at least as wide as its list's minimum.
  view()->setMinimumWidth(popupWidth());
  QComboBox::showPopup();
}

}  // namespace mobstat::gui
