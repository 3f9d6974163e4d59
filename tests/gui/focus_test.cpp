// Where the keyboard focus starts and how Tab moves it through the real window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <set>

#include "gui_window.h"

namespace mobstat::testing {
namespace {

class Focus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.started());
    w.dir.writeLines("edit/mob_stat_db.txt", {HeaderLine(), Record("1001", "イチ改")});
  }
  void openEditFile() {
    w.dialogs.setNextFileName(w.dir.file("edit/mob_stat_db.txt"));
    w.press(QKeySequence(QStringLiteral("Ctrl+O")));
    ASSERT_TRUE(w.qt<QWidget>("Text1N")->isEnabled());
  }
  // The names the focus visits from `start` on, one key at a time, until it comes back.
  QStringList cycle(const char* start, Qt::Key key) {
    w.qt<QWidget>(start)->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 200; ++i) {
      QTest::keyClick(QApplication::focusWidget(), key);
      visited << QApplication::focusWidget()->objectName();
      if (visited.back() == QLatin1String(start)) break;
    }
    return visited;
  }

  GuiWindow w;
};

QStringList Members(const char* array, int first, int last) {
  QStringList names;
  for (int k = first; k <= last; ++k) names << QStringLiteral("%1(%2)").arg(array).arg(k);
  return names;
}

TEST_F(Focus, TheWindowStartsInThePageBox) {
  EXPECT_EQ(QApplication::focusWidget(), w.qt<QWidget>("Text0"));
}

TEST_F(Focus, TabRunsDownEachColumnOfTheEditPaneThenButtonsSearchAndPage) {
  openEditFile();
  // Page 1 is paired, so the add button is disabled and passed by.
  const QStringList expected = QStringList{"Text1N", "Text1L"} + Members("Text1", 0, 18) +
                               QStringList{"Combo1SC", "Combo1RA", "Combo1EL"} +
                               Members("Check1", 0, 6) + Members("Text1", 23, 26) +
                               QStringList{"Command2", "CommandB", "CommandF", "Text1ID",
                                           "Text1NS",  "List2N",   "Combo2ID", "Text0"};
  EXPECT_EQ(cycle("Text0", Qt::Key_Tab), expected);
  QStringList backwards(expected.rbegin() + 1, expected.rend());
  backwards << "Text0";
  EXPECT_EQ(cycle("Text0", Qt::Key_Backtab), backwards);
}

// Every widget the user can work with is a tab stop and nothing else is: no locked blue box, no
// hidden state widget, no disabled one.
TEST_F(Focus, TabStopsAreTheWidgetsTheUserCanChange) {
  for (bool opened : {false, true}) {
    if (opened) openEditFile();
    std::set<std::string> usable;
    for (ui::Widget* model : w.model().widgets()) {
      const auto kind = model->kind();
      if (kind != ui::Kind::TextBox && kind != ui::Kind::ComboBox && kind != ui::Kind::ListBox &&
          kind != ui::Kind::CheckBox && kind != ui::Kind::Button)
        continue;
      const bool locked =
          (kind == ui::Kind::TextBox && static_cast<ui::TextBox*>(model)->locked()) ||
          (kind == ui::Kind::ComboBox && static_cast<ui::ComboBox*>(model)->locked());
      if (model->shown() && model->enabled() && !locked) usable.insert(model->name());
    }
    std::set<std::string> stops;
    for (const QString& name : cycle("Text0", Qt::Key_Tab)) stops.insert(name.toStdString());
    EXPECT_EQ(stops, usable) << (opened ? "with an edit file" : "at start-up");
  }
}

TEST_F(Focus, ALockedBoxTakesTheFocusFromTheMouseToBeCopiedFrom) {
  auto* locked = w.qt<QLineEdit>("Text2N");
  QTest::mouseClick(locked, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), locked);
  EXPECT_TRUE(locked->isReadOnly());
}

}  // namespace
}  // namespace mobstat::testing
