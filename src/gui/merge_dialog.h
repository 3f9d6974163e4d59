#pragma once
// The merge dialog: what taking in the upstream update does (counts of taken and kept changes,
// conflicts, added and removed monsters), a table of the conflicts in which each is resolved for
// the edit's or the original's value (one by one, by the selected lines, all of a monster or of
// a column, or all at once), the lists of added and removed monsters with the choice to drop
// those removed upstream, and "取り込む" / "キャンセル".

#include <QDialog>
#include <vector>

#include "ui/host.h"

class QCheckBox;
class QTableView;

namespace mobstat::gui {

class MergeConflictModel;

class MergeDialog : public QDialog {
 public:
  MergeDialog(QWidget* parent, const ui::MergeRequest& request);
  ~MergeDialog() override;

  // The answer once the dialog was accepted ("取り込む").
  ui::MergeAnswer answer() const;

  QTableView* conflicts() const { return table_; }
  QCheckBox* dropChoice() const { return drop_; }
  // Resolves the conflicts of the selected lines, or every conflict.
  void chooseSelected(ui::MergeSide side);
  void chooseAll(ui::MergeSide side);
  // Adds to the selection every conflict of the same monster, or of the same column, as the
  // current line.
  void selectSameMonster();
  void selectSameColumn();

 private:
  MergeConflictModel* model_;
  QTableView* table_;
  QCheckBox* drop_;
};

}  // namespace mobstat::gui
