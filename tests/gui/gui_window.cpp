/*
 * Writes the given lines as a monster file in the scratch folder, starts the desktop there and
 * shows its window, then drives widgets found by name with synthetic events. Tests check started()
 * first, because the window is shown and activated only after a successful start.
 */
#include "gui_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace mobstat::testing {

std::vector<std::string> FiveMonsters() {
  std::vector<std::string> lines = {HeaderLine()};
  const char* names[] = {"イチ", "ニイ", "サン", "ヨン", "ゴオ"};
  // For i = 2 this makes Record("1003", "サン", {"12"}).
  for (int i = 0; i < 5; ++i)
    lines.push_back(Record(std::to_string(1001 + i), names[i], {std::to_string(10 + i)}));
  return lines;
}

QString InstanceFolderOf(const ScratchDir& dir) {
  return QString::fromStdString(dir.path().string());
}

GuiWindow::GuiWindow(const std::vector<std::string>& lines) {
  dir.writeLines("mob_stat_db.txt", lines);
  started_ = desktop.start(dir.path().string());
  if (!started_) return;
  view().showCentred();
  view().activateWindow();
  // Until the window is active, QApplication::focusWidget() is null, and press() relies on it.
  // EXPECT is used because ASSERT's return does not compile in a constructor.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&view()));
}

QString GuiWindow::text(const char* box) {
  return qt<QLineEdit>(box)->text();
}

void GuiWindow::type(const char* box, const QString& keys) {
  QLineEdit* edit = qt<QLineEdit>(box);
  edit->setFocus();
  // Passing false drops any selection, so the keys append instead of replacing text.
  edit->end(false);
  QTest::keyClicks(edit, keys);
}

void GuiWindow::retype(const char* box, const QString& keys) {
  QLineEdit* edit = qt<QLineEdit>(box);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, keys);
}

void GuiWindow::commit(QWidget* box, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  // sendEvent() delivers before returning, so the event can live on the stack.
  QApplication::sendEvent(box, &event);
}

void GuiWindow::press(const QKeySequence& keys) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &view();
  QTest::keySequence(target, keys);
}

void GuiWindow::click(const char* widget) {
  QTest::mouseClick(qt<QWidget>(widget), Qt::LeftButton);
}

}  // namespace mobstat::testing
