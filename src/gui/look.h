#pragma once
// How a model widget's Appearance becomes Qt geometry, font and palette.

#include <QColor>
#include <QFont>
#include <QRect>

#include "ui/appearance.h"

class QComboBox;
class QWidget;

namespace mobstat::gui {

// Pixels for twips at the screen's logical DPI (15 twips a pixel at 96 dpi). Both edges are
// rounded, so neighbours that touch in twips touch in pixels.
class Twips {
 public:
  explicit Twips(double logicalDpi = 96.0) : scale_(logicalDpi / 1440.0) {}
  int px(int twips) const;
  QRect rect(int x, int y, int width, int height) const;
  QRect rect(const ui::Appearance& look) const {
    return rect(look.x, look.y, look.width, look.height);
  }

 private:
  double scale_;
};

// "ＭＳ Ｐゴシック" where it is installed, else an installed Japanese proportional gothic.
QString JapaneseFamily();
QFont FontOf(const ui::Appearance& look);
// The system colours resolve against the application palette.
QColor ColorOf(const ui::Color& color);
// Sets the font and the colours the look gives. A disabled widget keeps its background and
// shows its text in the style's grey, except on a background colour of its own: the original
// pane's mode boxes are disabled only so that nobody clicks them, and show data.
void ApplyLook(QWidget& widget, const ui::Appearance& look);
// A drop-down list's style: a slim arrow, the look's colours drawn solid, also in the open list,
// and an open list as wide as its entries.
void ApplyComboLook(QComboBox& combo, const ui::Appearance& look);

}  // namespace mobstat::gui
