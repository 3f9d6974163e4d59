#include "db/monster_table.h"
#include "db/numbers.h"
#include "edit/edit.h"
#include "paste/paste.h"
#include "ui/messages.h"

namespace mobstat::paste {

void RewriteAllRows(ui::QuarnMobStatDBCT& w) {
  // A failed read's rows are part of a file, every field after the failure shifted.
  if (edit::RefuseAfterFailedRead(w, "書換エラー", "書き換え")) return;
  const std::string question = ui::Lines(
      {"オリジナルデータの内容を行単位で編集データへペーストします",
       "ペーストされる項目は「ペーストを項目別で設定する」でチェックされている項目のみです",
       "編集ファイルに存在するモンスターにのみこの機能は適応されます",
       "新規にモンスターを追加する場合は手動にて追加を行って下さい",
       "全ての行をオリジナルデータの内容で自動適応させますか？"});
  if (w.MsgBox(question, "確認。ファイルへ保存はしないので保存は手動で行って下さい",
               ui::Icon::Information, ui::Buttons::YesNo) != ui::Answer::Yes)
    return;
  // Emptied only once the user said yes: a declined rewrite leaves the pane showing its row, not
  // empty boxes that a click and a commit would store over the monster.
  edit::ClearEditBoxes(w);
  const int last = w.originalTable.rowCount() - 1;
  // Every commit below joins this one step.
  ui::EditHistory::Recording step(w.editHistory, w.mnuAllConp->caption(), "", w.Slider0->value());
  for (int page = 1; page <= last; ++page) {
    const std::string text = db::DecimalText(page);
    // Only the page on display when the command started is shown already: setting Text0 then
    // runs no page display, and the pane is still empty from above.
    const bool onDisplay = w.Text0->text() == text;
    w.Text0->setText(text);
    if (w.Label1L3->caption().empty()) continue;
    // Filling again after a page display would undo what its handlers wrote back (a size
    // selector's "0", a mode's plain decimal), and so store other values than a user would.
    if (onDisplay) edit::EditDisplay(w);
    RowPaste(w);
    edit::Commit(w);
  }
  step.setPageAfter(w.Slider0->value());
}

}  // namespace mobstat::paste
