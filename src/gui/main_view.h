#pragma once
// The window QuarnMobStatDBCT drawn with Qt widgets (src/gui: the Qt binding of the toolkit-free
// model in src/ui). The model is the truth: every user action goes into it through the
// user-action entry points, and afterwards the Qt widgets are brought up to its state. Each Qt
// widget and action bears its model widget's name as object name.

#include <QMainWindow>
#include <unordered_map>
#include <vector>

#include "gui/look.h"
#include "gui/menu_bar.h"
#include "gui/status_line.h"
#include "gui/widget_sync.h"
#include "ui/main_window.h"

class QLineEdit;

namespace mobstat::gui {

class MainView : public QMainWindow {
 public:
  explicit MainView(ui::QuarnMobStatDBCT& window);

  // Brings every Qt widget and action up to the model, with their signals blocked.
  void sync();
  // Shows the window centred on its screen.
  void showCentred();
  // A beep, and a tip at the box that tells which characters were left out.
  void showTextRefused(const std::string& name, const std::string& characters);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Bound {
    ui::Widget* model;
    QWidget* widget;
    ShownItems shown;
  };
  QWidget* create(ui::Widget& model, QWidget& parent);
  QWidget* createTextBox(ui::TextBox& box, QWidget& parent);
  // Runs one user action, then syncs unless it closed the window.
  template <class Action>
  void act(Action&& action);
  bool isMenuShortcut(const QKeySequence& keys) const;

  ui::QuarnMobStatDBCT& window_;
  Twips twips_;
  std::vector<Bound> widgets_;
  MenuActions actions_;
  StatusLine* status_ = nullptr;
  std::unordered_map<const QObject*, ui::Widget*> modelOf_;
};

}  // namespace mobstat::gui
