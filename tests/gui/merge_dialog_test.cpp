// The merge dialog: every conflict starts with the edit's value, a tick, the selected lines, a
// monster's or a column's conflicts and all of them at once choose the other; the drop choice
// starts unticked; the answer holds one side per conflict.

#include "gui/merge_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

namespace mobstat::testing {
namespace {

using Side = ui::MergeSide;

ui::MergeRequest Request() {
  ui::MergeRequest r;
  r.taken = 3;
  r.kept = 2;
  r.conflicts = {
      {2, "1002", "ツチノコ", 4, "レベル", "12", "13", "14"},
      {2, "1002", "ツチノコ", 5, "ＨＰ", "640", "700", "650"},
      {5, "1007", "クマ", 4, "レベル", std::nullopt, "40", "41"},
  };
  r.added = {{4, "1005", "オオカミ"}};
  r.removedUpstream = {{0, "1004", "キツネ"}};
  return r;
}

QPushButton* ButtonOf(QDialog& dialog, const QString& caption) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

TEST(MergeDialog, ChoosesByTickLineMonsterColumnAndAll) {
  const ui::MergeRequest request = Request();
  gui::MergeDialog dialog(nullptr, request);
  QTableView* table = dialog.conflicts();
  QAbstractItemModel* model = table->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("旧オリジナル"));
  EXPECT_EQ(model->data(model->index(2, 4)).toString(), QStringLiteral("（無し）"));
  EXPECT_FALSE(dialog.dropChoice()->isChecked());
  EXPECT_EQ(dialog.answer().resolutions, (std::vector<Side>{Side::Edit, Side::Edit, Side::Edit}));

  // Ticking the original's cell chooses it; unticking it chooses the edit's again.
  const QModelIndex original = model->index(1, 5);
  EXPECT_EQ(model->data(original, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  model->setData(original, Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(dialog.answer().resolutions,
            (std::vector<Side>{Side::Edit, Side::Original, Side::Edit}));
  EXPECT_EQ(model->data(model->index(1, 6), Qt::CheckStateRole).toInt(), Qt::Unchecked);
  model->setData(original, Qt::Unchecked, Qt::CheckStateRole);
  EXPECT_EQ(dialog.answer().resolutions[1], Side::Edit);

  // The same column as line 1 (レベル): lines 1 and 3.
  table->selectionModel()->clearSelection();
  table->setCurrentIndex(model->index(0, 0));
  table->selectionModel()->clearSelection();
  dialog.selectSameColumn();
  dialog.chooseSelected(Side::Original);
  EXPECT_EQ(dialog.answer().resolutions,
            (std::vector<Side>{Side::Original, Side::Edit, Side::Original}));
  // The same monster as line 2: lines 1 and 2.
  table->setCurrentIndex(model->index(1, 0));
  table->selectionModel()->clearSelection();
  dialog.selectSameMonster();
  dialog.chooseSelected(Side::Edit);
  EXPECT_EQ(dialog.answer().resolutions,
            (std::vector<Side>{Side::Edit, Side::Edit, Side::Original}));

  ButtonOf(dialog, QStringLiteral("すべてオリジナルを採用"))->click();
  EXPECT_EQ(dialog.answer().resolutions, (std::vector<Side>(3, Side::Original)));
  ButtonOf(dialog, QStringLiteral("すべて編集を採用"))->click();
  EXPECT_EQ(dialog.answer().resolutions, (std::vector<Side>(3, Side::Edit)));

  dialog.dropChoice()->setChecked(true);
  EXPECT_TRUE(dialog.answer().dropRemovedUpstream);
  ASSERT_NE(ButtonOf(dialog, QStringLiteral("取り込む")), nullptr);
  ASSERT_NE(ButtonOf(dialog, QStringLiteral("キャンセル")), nullptr);
}

TEST(MergeDialog, WithoutConflictsOrMonstersRemovedUpstreamItsChoicesAreOff) {
  ui::MergeRequest request;
  request.taken = 1;
  gui::MergeDialog dialog(nullptr, request);
  EXPECT_FALSE(ButtonOf(dialog, QStringLiteral("すべて編集を採用"))->isEnabled());
  EXPECT_FALSE(dialog.dropChoice()->isEnabled());
  EXPECT_TRUE(dialog.answer().resolutions.empty());
}

}  // namespace
}  // namespace mobstat::testing
