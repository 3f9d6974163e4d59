// A whole edit session on the real window: open an edit file through the dialog, change a value
// by typing, commit, save, and read the file back.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "db/columns.h"
#include "db/cp932.h"
#include "gui_window.h"

namespace mobstat::testing {
namespace {

const std::string kEditFile = "edit/mob_stat_db.txt";

class EditSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.started());
    w.dir.writeLines(kEditFile, {HeaderLine(), Record("1001", "イチ改", {"50"}),
                                 Record("1003", "サン改", {"60"})});
    w.dialogs.setNextFileName(w.dir.file(kEditFile));
  }
  std::string savedText() { return db::cp932::Decode(w.dir.readBytes(kEditFile)).text; }

  GuiWindow w;
};

TEST_F(EditSession, OpenTypeCommitSave) {
  // The box that tells of the open comes up over a window that already shows the enabled pane.
  bool paneEnabledAtBox = false;
  w.dialogs.onShow = [&](QWidget* parent) {
    if (parent == &w.view() && !w.dialogs.messages.empty())
      paneEnabledAtBox = w.qt<QLineEdit>("Text1N")->isEnabled();
  };
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  ASSERT_EQ(w.dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(w.dialogs.fileDialogs[0].mode, ui::FileDialogRequest::Mode::Open);
  ASSERT_EQ(w.dialogs.messages.size(), 1u);
  EXPECT_EQ(w.dialogs.messages[0].title, "重要");
  EXPECT_TRUE(paneEnabledAtBox);
  EXPECT_EQ(w.text("Text1N"), QStringLiteral("イチ改"));
  EXPECT_EQ(w.text("Text1(1)"), QStringLiteral("50"));

  w.retype("Text1(1)", QStringLiteral("77"));
  EXPECT_EQ(w.model().Text1[1]->text(), "77");
  w.press(QKeySequence(QStringLiteral("Ctrl+S")));
  w.press(QKeySequence(QStringLiteral("Ctrl+W")));
  const std::string saved = savedText();
  EXPECT_NE(saved.find("1001,Link1001,\"イチ改\",77,"), std::string::npos) << saved;
  EXPECT_NE(saved.find("1003,Link1003,\"サン改\",60,"), std::string::npos) << saved;
  EXPECT_EQ(w.dialogs.messages.size(), 1u);

  // Save As from the box still being typed in: the menu's Ctrl+A wins over the box's select-all.
  ASSERT_EQ(QApplication::focusWidget(), w.qt<QWidget>("Text1(1)"));
  w.press(QKeySequence(QStringLiteral("Ctrl+A")));
  ASSERT_EQ(w.dialogs.fileDialogs.size(), 2u);
  EXPECT_EQ(w.dialogs.fileDialogs[1].mode, ui::FileDialogRequest::Mode::Save);
  EXPECT_TRUE(w.dialogs.fileDialogs[1].overwritePrompt);
}

TEST_F(EditSession, KeysTheFileCannotHoldAreRefusedWhereTheyWereTyped) {
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  QLineEdit* name = w.qt<QLineEdit>("Text1N");
  name->setFocus();
  name->setCursorPosition(1);
  GuiWindow::commit(name, QStringLiteral("한"));  // Hangul has no code page 932 form
  EXPECT_EQ(name->text(), QStringLiteral("イチ改"));
  EXPECT_EQ(name->cursorPosition(), 1);
  GuiWindow::commit(name, QStringLiteral("ー"));
  EXPECT_EQ(name->text(), QStringLiteral("イーチ改"));
  EXPECT_EQ(name->cursorPosition(), 2);
  EXPECT_EQ(w.model().Text1N->text(), "イーチ改");
}

TEST_F(EditSession, APasteKeepsWhatTheFileCanHoldAndTellsAtTheBoxWhatItLeftOut) {
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  QLineEdit* name = w.qt<QLineEdit>("Text1N");
  name->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("テスト한X"));
  name->selectAll();
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(name->text(), QStringLiteral("テストX"));
  EXPECT_EQ(w.model().Text1N->text(), "テストX");
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("「한」")))
      << QToolTip::text().toStdString();
  EXPECT_EQ(w.dialogs.messages.size(), 1u);  // the open's box only: no modal box for this
}

TEST_F(EditSession, AValueLongerThanItsBoxShowsWholeAndTakesNoMoreKeys) {
  w.dir.writeLines(kEditFile, {HeaderLine(), Record("1001", "イチ", {"50", "123456789"})});
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(w.text("Text1(2)"), QStringLiteral("123456789"));   // HP, at most 8 typed
  EXPECT_EQ(w.qt<QLineEdit>("Text1(2)")->cursorPosition(), 0);  // its beginning in view
  w.type("Text1(2)", QStringLiteral("0"));
  EXPECT_EQ(w.text("Text1(2)"), QStringLiteral("123456789"));
  QTest::keyClick(w.qt<QLineEdit>("Text1(2)"), Qt::Key_Backspace);
  EXPECT_EQ(w.model().Text1[2]->text(), "12345678");
  w.press(QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(w.model().editTable.value(2, db::colHp), "12345678");
}

TEST_F(EditSession, TheAllRowsRewriteRunsFromItsShortcutAfterYes) {
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  w.dialogs.setNextAnswer(ui::Answer::Yes);
  const std::size_t before = w.dialogs.messages.size();
  w.press(QKeySequence(QStringLiteral("Ctrl+T")));
  ASSERT_GT(w.dialogs.messages.size(), before);
  EXPECT_EQ(w.dialogs.messages[before].buttons, ui::Buttons::YesNo);
  // Only the display name is chosen for pasting: every matched row now bears the original's.
  EXPECT_EQ(w.model().editTable.value(2, db::colName), "イチ");
  EXPECT_EQ(w.model().editTable.value(3, db::colName), "サン");
  EXPECT_EQ(w.model().editTable.value(2, db::colLevel), "50");
  // The widgets stand where the rewrite left the model.
  EXPECT_EQ(w.text("Text0").toStdString(), w.model().Text0->text());
  EXPECT_EQ(w.text("Text1N").toStdString(), w.model().Text1N->text());
  EXPECT_TRUE(w.qt<QAction>("MunFileSave")->isEnabled());
}

TEST_F(EditSession, ATextBoxUndoesItsOwnTypingBeforeTheHistory) {
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  QLineEdit* level = w.qt<QLineEdit>("Text1(1)");
  QAction* undo = w.qt<QAction>("mnuUndo");
  QAction* redo = w.qt<QAction>("mnuRedo");
  EXPECT_FALSE(undo->isEnabled());
  w.retype("Text1(1)", QStringLiteral("77"));
  w.press(QKeySequence(QStringLiteral("Ctrl+S")));
  const auto stored = [&] { return w.model().editTable.value(2, db::colLevel); };
  ASSERT_EQ(stored(), "77");
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_EQ(undo->text(), QStringLiteral("元に戻す: 更新 (1001)"));
  EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

  // The box still holds its typing: Ctrl+Z and Ctrl+Y are its own, and reach the model.
  ASSERT_TRUE(level->hasFocus());
  w.press(QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_NE(level->text(), QStringLiteral("77"));
  EXPECT_EQ(w.model().Text1[1]->text(), level->text().toStdString());
  w.press(QKeySequence(QStringLiteral("Ctrl+Y")));
  EXPECT_EQ(level->text(), QStringLiteral("77"));
  EXPECT_EQ(w.model().Text1[1]->text(), "77");
  while (level->isUndoAvailable()) w.press(QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_EQ(level->text(), QStringLiteral("50"));
  EXPECT_EQ(stored(), "77");  // the commit stands

  // With nothing of its own left, Ctrl+Z is the history's; Ctrl+Shift+Z redoes in the box too.
  w.press(QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_EQ(stored(), "50");
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(redo->text(), QStringLiteral("やり直し: 更新 (1001)"));
  ASSERT_TRUE(level->hasFocus());
  w.press(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
  EXPECT_EQ(stored(), "77");
  EXPECT_EQ(level->text(), QStringLiteral("77"));
  EXPECT_FALSE(redo->isEnabled());
}

}  // namespace
}  // namespace mobstat::testing
