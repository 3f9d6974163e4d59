#pragma once
// A text box, a drop-down list or a list entry too narrow for its text shows the whole text as
// its tooltip. The width is measured when the tooltip is asked for, so drawing the model costs
// nothing more for any number of list entries. A tooltip of the widget's own (a difference mark)
// follows the whole text on a line of its own.

#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

namespace mobstat::gui {

class WholeTextTips : public QObject {
 public:
  explicit WholeTextTips(QObject* parent) : QObject(parent) {}
  // Watches a QLineEdit, a QComboBox or a QListView (its viewport).
  void watch(QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The whole text shown cut at `pos` (in the widget's coordinates; for a list, in its viewport's)
// or "" when nothing there is cut.
QString CutTextAt(const QWidget& widget, QPoint pos);

}  // namespace mobstat::gui
