#include "gui/focus_cue.h"

#include <QCheckBox>
#include <QListView>
#include <QPalette>

namespace mobstat::gui {

void AddFocusCue(QCheckBox& box) {
  // The style frames the focused box in a shade of the highlight colour; the usual light blue
  // hardly shows on the mode frame's grey.
  QPalette palette = box.palette();
  palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
  box.setPalette(palette);
}

void AddFocusCue(QListView& list) {
  QPalette palette = list.palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
  list.setPalette(palette);
}

}  // namespace mobstat::gui
