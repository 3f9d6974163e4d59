// The status bar of the real window: below everything, the window grown by its height; the edit
// file's path shortened in the middle with the whole path in its tooltip; the unsaved state and
// the last write; and the close box that asks first while changes are unsaved.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <filesystem>

#include "gui/status_line.h"
#include "gui_window.h"

namespace mobstat::testing {
namespace {

TEST(StatusBar, BelowTheClientAreaWhichKeepsItsSize) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  QWidget* client = w.view().centralWidget();
  QStatusBar* bar = w.view().statusBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->geometry().top(), client->geometry().bottom() + 1);
  EXPECT_EQ(w.view().height(), w.view().menuBar()->height() + client->height() + bar->height());
}

TEST(StatusBar, PathUnsavedAndLastWrite) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  // A path far longer than the bar: shortened in the middle, whole in the tooltip.
  const std::string folder = "edit/" + std::string(120, 'x') + "/deep";
  std::filesystem::create_directories(w.dir.path() / folder);
  const std::string path = w.dir.file(folder + "/mob_stat_db.txt");
  w.dir.writeLines(folder + "/mob_stat_db.txt", {HeaderLine(), Record("1001", "イチ改", {"50"})});
  w.dialogs.setNextFileName(path);
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  auto* file = w.qt<gui::MiddleElidedLabel>("statusEditFile");
  auto* unsaved = w.qt<QLabel>("statusUnsaved");
  auto* written = w.qt<QLabel>("statusLastWrite");
  ASSERT_TRUE(file && unsaved && written);
  EXPECT_EQ(file->wholeText().toStdString(), path);
  EXPECT_TRUE(file->text().contains(QChar(0x2026))) << file->text().toStdString();
  EXPECT_EQ(file->toolTip().toStdString(), path);
  EXPECT_FALSE(unsaved->isVisible());

  w.retype("Text1(2)", QStringLiteral("77"));
  w.press(QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_TRUE(unsaved->isVisible());
  EXPECT_EQ(unsaved->text(), QStringLiteral("未保存の変更あり"));

  w.press(QKeySequence(QStringLiteral("Ctrl+W")));
  EXPECT_FALSE(unsaved->isVisible());
  EXPECT_TRUE(written->isVisible());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^保存しました \\d\\d:\\d\\d$"))
                  .match(written->text())
                  .hasMatch())
      << written->text().toStdString();
}

TEST(StatusBar, TheCloseBoxAsksWhileChangesAreUnsaved) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  w.dir.writeLines("edit/mob_stat_db.txt", {HeaderLine(), Record("1001", "イチ改", {"50"})});
  w.dialogs.setNextFileName(w.dir.file("edit/mob_stat_db.txt"));
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  w.retype("Text1(2)", QStringLiteral("77"));
  w.press(QKeySequence(QStringLiteral("Ctrl+S")));
  w.dialogs.messages.clear();
  // Unanswered, the question is answered キャンセル: the window stays.
  w.view().close();
  ASSERT_EQ(w.dialogs.messages.size(), 1u);
  EXPECT_EQ(w.dialogs.messages[0].title, "終了確認");
  EXPECT_EQ(w.dialogs.messages[0].buttons, ui::Buttons::YesNoCancel);
  EXPECT_TRUE(w.model().isOpen());
  EXPECT_TRUE(w.view().isVisible());
  w.dialogs.setNextAnswer(ui::Answer::No);
  w.view().close();
  EXPECT_FALSE(w.model().isOpen());
}

}  // namespace
}  // namespace mobstat::testing
