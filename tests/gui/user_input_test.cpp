// Keys, clicks and menu choices on the real window reach the model and the widgets show its
// state afterwards.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "gui_window.h"

namespace mobstat::testing {
namespace {

TEST(UserInput, TypingThePageShowsItAndTheBoxCorrectsItselfWithTheCaretAtItsEnd) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  w.retype("Text0", QStringLiteral("3"));
  EXPECT_EQ(w.text("Text2N"), QStringLiteral("サン"));
  EXPECT_EQ(w.qt<QListView>("List2N")->currentIndex().row(), 3);
  EXPECT_EQ(w.qt<QComboBox>("Combo2ID")->currentText(), QStringLiteral("1003"));

  // "32" is past the last page: the box shows "5" and the caret stands after it.
  w.type("Text0", QStringLiteral("2"));
  QLineEdit* page = w.qt<QLineEdit>("Text0");
  EXPECT_EQ(page->text(), QStringLiteral("5"));
  EXPECT_EQ(page->cursorPosition(), 1);
  EXPECT_EQ(w.text("Text2N"), QStringLiteral("ゴオ"));

  // Deleting the last digit empties the box, and the page display puts "1" back.
  QTest::keyClick(page, Qt::Key_Backspace);
  EXPECT_EQ(page->text(), QStringLiteral("1"));
  EXPECT_EQ(page->cursorPosition(), 1);
  EXPECT_EQ(w.text("Text2N"), QStringLiteral("イチ"));
}

// The names list reads its items from the model and draws them all at one size: that size must
// hold the widest name wherever it stands, and a click must still reach the model.
TEST(UserInput, TheNamesListHoldsTheWidestNameAndAClickOnANameShowsItsPage) {
  const char* names[] = {"イチ", "ニイ長老長老長老長老長老長老子供子供子供", "サン"};
  std::vector<std::string> lines = {HeaderLine()};
  for (int i = 0; i < 3; ++i) lines.push_back(Record(std::to_string(1001 + i), names[i], {}));
  GuiWindow w(lines);
  ASSERT_TRUE(w.started());
  auto* list = w.qt<QListView>("List2N");
  const QAbstractItemModel& items = *list->model();
  ASSERT_EQ(items.rowCount(), 4);  // the caption item, then one a monster
  EXPECT_EQ(items.index(2, 0).data().toString(), QString::fromUtf8(names[1]));
  const int widest = list->fontMetrics().horizontalAdvance(QString::fromUtf8(names[1]));
  for (int row = 0; row < 4; ++row)
    EXPECT_GT(list->visualRect(items.index(row, 0)).width(), widest) << row;

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualRect(items.index(3, 0)).center());
  EXPECT_EQ(w.text("Text0"), QStringLiteral("3"));
  EXPECT_EQ(w.text("Text2N"), QStringLiteral("サン"));
  EXPECT_EQ(list->currentIndex().row(), 3);
  EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 1);
}

TEST(UserInput, TypingAMobIdFindsItsPage) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  w.type("Text1ID", QStringLiteral("1004"));
  EXPECT_EQ(w.text("Text1ID"), QStringLiteral("1004"));
  EXPECT_EQ(w.text("Text0"), QStringLiteral("4"));
  EXPECT_EQ(w.text("Text2N"), QStringLiteral("ヨン"));
  // The model alone limits the box: a fifth digit is refused, as no Mob ID has five.
  w.type("Text1ID", QStringLiteral("5"));
  EXPECT_EQ(w.text("Text1ID"), QStringLiteral("1004"));
  EXPECT_EQ(w.model().Text1ID->text(), "1004");
}

TEST(UserInput, ButtonsAndShortcutsPage) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  struct Step {
    const char* button;  // or a shortcut when null
    const char* keys;
    const char* page;
  };
  const Step steps[] = {
      {"CommandF", nullptr, "2"}, {nullptr, "Ctrl+F", "3"},   {nullptr, "Ctrl+F", "4"},
      {nullptr, "Ctrl+D", "3"},   {"CommandB", nullptr, "2"},
  };
  // The page box has the focus, as after typing: its own Ctrl+D must not win over the menu's.
  w.qt<QLineEdit>("Text0")->setFocus();
  for (const Step& step : steps) {
    if (step.button)
      w.click(step.button);
    else
      w.press(QKeySequence(QString::fromLatin1(step.keys)));
    EXPECT_EQ(w.text("Text0"), QString::fromLatin1(step.page))
        << (step.button ? step.button : step.keys);
  }
  EXPECT_EQ(w.text("Text2N"), QStringLiteral("ニイ"));
}

TEST(UserInput, DisabledAndLockedWidgetsDoNothing) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  // Save and the all-rows rewrite are disabled before an edit file is open.
  w.press(QKeySequence(QStringLiteral("Ctrl+W")));
  w.press(QKeySequence(QStringLiteral("Ctrl+T")));
  w.qt<QAction>("mnuAllConp")->trigger();
  EXPECT_TRUE(w.dialogs.messages.empty());
  EXPECT_TRUE(w.dialogs.fileDialogs.empty());

  // A locked drop-down list keeps its entry under clicks and keys.
  QComboBox* size = w.qt<QComboBox>("Combo2SC");
  const int before = size->currentIndex();
  QTest::mouseClick(size, Qt::LeftButton);
  QTest::keyClick(size, Qt::Key_Down);
  EXPECT_EQ(size->currentIndex(), before);
  EXPECT_EQ(w.model().Combo2SC->selectedIndex(), before);

  // A locked box can be focused and selected, not typed into.
  QLineEdit* name = w.qt<QLineEdit>("Text2N");
  EXPECT_TRUE(name->isReadOnly());
  w.type("Text2N", QStringLiteral("x"));
  EXPECT_EQ(name->text(), QStringLiteral("イチ"));
}

TEST(UserInput, PasteItemMarksComeFromTheModel) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  QAction* second = w.qt<QAction>("mnuKakikae02");
  second->trigger();
  EXPECT_TRUE(w.model().mnuKakikae[2]->checked());
  EXPECT_TRUE(second->isChecked());
  w.qt<QAction>("mnuChackCls")->trigger();
  EXPECT_FALSE(second->isChecked());
  EXPECT_FALSE(w.qt<QAction>("mnuKakikae01")->isChecked());
  w.qt<QAction>("mnuChackAll")->trigger();
  EXPECT_TRUE(w.qt<QAction>("mnuKakikae29")->isChecked());
}

TEST(UserInput, CloseBoxAndQuitCloseTheModelWindow) {
  for (const bool byMenu : {false, true}) {
    GuiWindow w;
    ASSERT_TRUE(w.started());
    if (byMenu)
      w.press(QKeySequence(QStringLiteral("Ctrl+Q")));
    else
      w.view().close();
    EXPECT_FALSE(w.model().isOpen()) << byMenu;
    EXPECT_FALSE(w.view().isVisible()) << byMenu;
  }
}

TEST(UserInput, AFolderWithoutDataShowsOneBoxAndNoWindow) {
  ScriptedDialogs dialogs;
  ScratchDir empty;
  gui::Desktop desktop(dialogs, InstanceFolderOf(empty));
  EXPECT_FALSE(desktop.start(empty.path().string()));
  EXPECT_EQ(desktop.view(), nullptr);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, ui::Icon::Warning);
}

}  // namespace
}  // namespace mobstat::testing
