// Differences in the real window: the marks on the edit pane follow what the user types, and the
// list of differences sorts, goes to a page and writes its CSV.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "db/columns.h"
#include "gui/difference_list_dialog.h"
#include "gui_window.h"

namespace mobstat::testing {
namespace {

const QColor kPale(0xFF, 0xF0, 0xB0);

bool Marked(QWidget* w) {
  return w->palette().color(QPalette::Base) == kPale && !w->toolTip().isEmpty();
}

TEST(DifferenceMarks, FollowTypingPagingAndTheOpen) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  w.dir.writeLines("edit/mob_stat_db.txt", {HeaderLine(), Record("1001", "イチ改", {"50"}),
                                            Record("1002", "ニイ", {"11"})});
  QLineEdit* name = w.qt<QLineEdit>("Text1N");
  QLineEdit* level = w.qt<QLineEdit>("Text1(1)");
  // Nothing is marked, and nothing compared, before an edit file is open.
  EXPECT_FALSE(Marked(name));
  EXPECT_FALSE(w.qt<QAction>("mnuNextDiff")->isEnabled());

  w.dialogs.setNextFileName(w.dir.file("edit/mob_stat_db.txt"));
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_TRUE(w.qt<QAction>("mnuNextDiff")->isEnabled());
  EXPECT_TRUE(Marked(name));
  EXPECT_EQ(name->toolTip(), QStringLiteral("オリジナル: イチ"));
  EXPECT_TRUE(Marked(level));
  EXPECT_EQ(level->toolTip(), QStringLiteral("オリジナル: 10"));
  EXPECT_FALSE(Marked(w.qt<QLineEdit>("Text1(2)")));

  w.retype("Text1(1)", QStringLiteral("10"));
  EXPECT_FALSE(Marked(level));
  EXPECT_TRUE(level->toolTip().isEmpty());
  w.type("Text1(1)", QStringLiteral("0"));
  EXPECT_TRUE(Marked(level));
  EXPECT_EQ(level->toolTip(), QStringLiteral("オリジナル: 10"));

  // F3 goes on to the next page that differs: page 2 is the same, page 3 has no edit row.
  w.press(QKeySequence(QStringLiteral("F3")));
  EXPECT_EQ(w.text("Text0"), QStringLiteral("3"));
  EXPECT_FALSE(Marked(name));  // a disabled, empty pane shows none
  w.press(QKeySequence(QStringLiteral("Shift+F3")));
  EXPECT_EQ(w.text("Text0"), QStringLiteral("1"));
  EXPECT_TRUE(Marked(name));
}

std::vector<ui::DifferenceListRow> ThreeLines() {
  return {
      {2, 4, "1002", "ニイ", "2", {db::colHp, db::colSize}},
      {10, 0, "999", "\"カンマ\",あり", "編集データに無し", {}},
      {0, 7, "2000", "ヨブン", "オリジナルに無し", {}},
  };
}

TEST(DifferenceListDialog, SortsGoesToAPageAndWritesCsv) {
  const auto rows = ThreeLines();
  ScratchDir dir;
  ScriptedDialogs dialogs;
  gui::DifferenceListDialog dialog(nullptr, rows, dialogs);
  QTableView* table = dialog.table();
  ASSERT_EQ(table->model()->rowCount(), 3);
  EXPECT_EQ(table->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("相違"));
  auto idAt = [&](int row) { return table->model()->index(row, 1).data().toString(); };

  table->sortByColumn(1, Qt::AscendingOrder);  // Mob IDs by value: 999 before 1002
  EXPECT_EQ(idAt(0), QStringLiteral("999"));
  EXPECT_EQ(idAt(1), QStringLiteral("1002"));
  table->sortByColumn(0, Qt::DescendingOrder);
  EXPECT_EQ(idAt(0), QStringLiteral("2000"));  // the line without a page counts as the last
  table->sortByColumn(0, Qt::AscendingOrder);
  EXPECT_EQ(idAt(0), QStringLiteral("1002"));
  EXPECT_EQ(idAt(2), QStringLiteral("2000"));

  ASSERT_TRUE(dialog.saveCsv(QString::fromStdString(dir.file("diff.csv"))));
  EXPECT_EQ(dir.readBytes("diff.csv"),
            "\xEF\xBB\xBF"
            "ページ,Mob ID,表示名,相違,項目\r\n"
            "2,1002,ニイ,2,ＨＰ、大きさ\r\n"
            "10,999,\"\"\"カンマ\"\",あり\",編集データに無し,\r\n"
            ",2000,ヨブン,オリジナルに無し,\r\n");
  // A folder that is not there: a warning, and nothing written.
  EXPECT_FALSE(dialog.saveCsv(QString::fromStdString(dir.file("no/such/diff.csv"))));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "CSV保存エラー");
  EXPECT_EQ(dialogs.messages[0].icon, ui::Icon::Warning);
  // The button asks for the file, proposing a CSV name, and writes the list there.
  dialogs.setNextFileName(dir.file("chosen.csv"));
  QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("exportCsv")), Qt::LeftButton);
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.fileDialogs[0].file, "相違一覧.csv");
  EXPECT_TRUE(dialogs.fileDialogs[0].overwritePrompt);
  EXPECT_EQ(dir.readBytes("chosen.csv"), dir.readBytes("diff.csv"));

  dialog.choose(2);  // the edit row without a page goes nowhere
  EXPECT_FALSE(dialog.chosenPage());
  table->setFocus();
  table->selectRow(1);
  table->setCurrentIndex(table->model()->index(1, 0));
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(dialog.chosenPage(), 10);
}

}  // namespace
}  // namespace mobstat::testing
