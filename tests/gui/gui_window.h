#pragma once
// The real window on a small program folder written by the test, drawn by the Qt binding and
// driven with real key and mouse events. Dialogs are scripted.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <memory>

#include "gui/desktop.h"
#include "gui/main_view.h"
#include "scripted_dialogs.h"
#include "support/fixture.h"

namespace mobstat::testing {

// Mob IDs 1001..1005, named after their page.
std::vector<std::string> FiveMonsters();
// The test's scratch folder as the single-instance folder, so no test meets a running program
// or another test, and none leaves its lock elsewhere.
QString InstanceFolderOf(const ScratchDir& dir);

class GuiWindow {
 public:
  explicit GuiWindow(const std::vector<std::string>& lines = FiveMonsters());

  ScratchDir dir;
  ScriptedDialogs dialogs;
  gui::Desktop desktop{dialogs, InstanceFolderOf(dir)};

  bool started() const { return started_; }
  gui::MainView& view() { return *desktop.view(); }
  ui::QuarnMobStatDBCT& model() { return *desktop.window(); }

  // The Qt twin of a model widget or menu item; fails the test when it is missing.
  template <class T>
  T* qt(const char* name) {
    T* found = view().findChild<T*>(QString::fromLatin1(name));
    if (!found) ADD_FAILURE() << "no Qt widget " << name;
    return found;
  }
  QString text(const char* box);
  // Focuses the box, puts the caret at the end and types the keys.
  void type(const char* box, const QString& keys);
  // Focuses the box, selects all and types the keys over it.
  void retype(const char* box, const QString& keys);
  void press(const QKeySequence& keys);
  // Commits text through the input method, as Japanese is entered.
  static void commit(QWidget* box, const QString& text);
  void click(const char* widget);

 private:
  bool started_ = false;
};

}  // namespace mobstat::testing
