// The keyboard reaches every menu item: F10 and Alt open the menu bar, each top menu has an
// access key, arrows and Enter choose, and the window's own shortcuts stay what they are.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "gui_window.h"

namespace mobstat::testing {
namespace {

QWidget* Popup() {
  return QApplication::activePopupWidget();
}

// Presses a key in the menu that is open.
void InMenu(Qt::Key key) {
  ASSERT_NE(Popup(), nullptr) << "no menu is open";
  QTest::keyClick(Popup(), key);
}

void CloseMenus() {
  while (QWidget* popup = Popup()) QTest::keyClick(popup, Qt::Key_Escape);
}

TEST(MenuKeys, EveryTopMenuHasItsOwnAccessKey) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  QSet<QKeySequence> keys;
  const QList<QAction*> menus = w.view().menuBar()->actions();
  ASSERT_EQ(menus.size(), 4);
  for (QAction* menu : menus) {
    const QKeySequence key = QKeySequence::mnemonic(menu->text());
    EXPECT_FALSE(key.isEmpty()) << menu->text().toStdString();
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), menus.size()) << "two menus share an access key";
  EXPECT_EQ(menus[0]->text(), QStringLiteral("ファイル(&F)"));
}

TEST(MenuKeys, F10AltAndAccessKeysOpenTheMenus) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  QMenuBar* bar = w.view().menuBar();
  struct Case {
    const char* name;
    std::function<void()> press;
    const char* menu;  // the menu open afterwards
  };
  const Case cases[] = {
      {"F10", [&] { w.press(QKeySequence(Qt::Key_F10)); }, "MunFile"},
      // X11 gives Alt's own press with the Alt modifier and its release without, Windows both
      // with it.
      {"Alt alone, as X11 gives it",
       [&] {
         QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
         QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
       },
       "MunFile"},
      {"Alt alone, as Windows gives it",
       [&] {
         QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
         QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
       },
       "MunFile"},
      {"Alt+E", [&] { w.press(QKeySequence(Qt::ALT | Qt::Key_E)); }, "mnuEdit"},
      {"Alt+C", [&] { w.press(QKeySequence(Qt::ALT | Qt::Key_C)); }, "mnuCompare"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.qt<QWidget>("Text0")->setFocus();
    c.press();
    ASSERT_TRUE(QTest::qWaitFor([] { return Popup() != nullptr; }, 2000));
    EXPECT_EQ(Popup()->objectName().toStdString(), c.menu);
    CloseMenus();
  }
  // Alt as part of another key (Alt+Tab, Alt+F4) opens nothing.
  QWidget* page = w.qt<QWidget>("Text0");
  page->setFocus();
  QTest::keyPress(page, Qt::Key_Alt);
  QTest::keyClick(page, Qt::Key_Tab, Qt::AltModifier);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(bar->activeAction(), nullptr);
}

// The paste items lie in a submenu of the third menu: arrows and Enter reach and tick one.
TEST(MenuKeys, ArrowsAndEnterReachThePasteItems) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  ASSERT_FALSE(w.model().mnuKakikae[2]->checked());
  w.press(QKeySequence(Qt::Key_F10));
  ASSERT_TRUE(QTest::qWaitFor([] { return Popup() != nullptr; }, 2000));
  InMenu(Qt::Key_Right);  // 機能
  InMenu(Qt::Key_Right);  // 編集
  ASSERT_EQ(Popup()->objectName(), QStringLiteral("mnuEdit"));
  // The first item is disabled until an edit file is open; Down passes over it.
  InMenu(Qt::Key_Down);
  InMenu(Qt::Key_Right);  // into ペーストを項目別で設定する
  ASSERT_EQ(Popup()->objectName(), QStringLiteral("mnuKoumokuA"));
  // It opens on 全てをチェックする; then 全てのチェックを外す, and past the disabled rewrite and
  // the separator, the paste items.
  for (int i = 0; i < 3; ++i) InMenu(Qt::Key_Down);
  auto* menu = qobject_cast<QMenu*>(Popup());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->activeAction(), nullptr);
  EXPECT_EQ(menu->activeAction()->objectName(), QStringLiteral("mnuKakikae02"));
  InMenu(Qt::Key_Return);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(w.model().mnuKakikae[2]->checked());
  EXPECT_TRUE(w.qt<QAction>("mnuKakikae02")->isChecked());
}

// The shortcuts of the window's definition, Ctrl+A for Save As among them, are unchanged; F10
// and the access keys come beside them.
TEST(MenuKeys, TheShortcutsStayAsTheyAre) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  const std::pair<const char*, const char*> shortcuts[] = {
      {"munFileOpen", "Ctrl+O"}, {"mnuFileSaveAsItem", "Ctrl+A"}, {"MunFileSave", "Ctrl+W"},
      {"MunFileQuit", "Ctrl+Q"}, {"mnuRenw", "Ctrl+S"},           {"mnuNext", "Ctrl+F"},
      {"mnuBack", "Ctrl+D"},     {"mnuOrgPst", "Ctrl+E"},         {"mnuAllConp", "Ctrl+T"}};
  for (const auto& [name, keys] : shortcuts)
    EXPECT_EQ(w.qt<QAction>(name)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
}

}  // namespace
}  // namespace mobstat::testing
