#pragma once
// A drop-down list whose open list is wide enough for its longest entry, while the closed box
// keeps the narrow width the window gives it.

#include <QComboBox>

namespace mobstat::gui {

class WideComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override;
  // The width the open list needs to show every entry whole, frame and scroll bar included.
  int popupWidth() const;
};

}  // namespace mobstat::gui
