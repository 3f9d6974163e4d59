#include "browse/browse.h"
#include "db/columns.h"
#include "db/db_file.h"
#include "edit/edit.h"
#include "edit/unsaved.h"
#include "ui/messages.h"

namespace mobstat::edit {

void EnableEditWidgets(ui::QuarnMobStatDBCT& w, bool enabled) {
  for (ui::ComboBox* c : {w.Combo1SC, w.Combo1RA, w.Combo1EL}) c->setEnabled(enabled);
  w.Text1N->setEnabled(enabled);
  w.Text1L->setEnabled(enabled);
  for (int k = 0; k <= 26; ++k)
    if (k < 19 || k > 22) w.Text1[static_cast<std::size_t>(k)]->setEnabled(enabled);
  for (ui::CheckBox* c : w.Check1) c->setEnabled(enabled);
}

void ReadEditFile(ui::QuarnMobStatDBCT& w) {
  w.editReadIncomplete = true;
  w.editStamp.reset();
  w.editStamp = db::ReadDatabaseFile(w.editPath, w.editTable, [&w](int row) {
    w.List1L3->addItem(std::string(w.editTable.value(row, db::colId)));
  });
  w.editReadIncomplete = false;
  MarkSaved(w);
  browse::FitEditIdLimit(w);
}

namespace {

// editTable now holds part of a file, not the file: no page may pair with it, show a row of the
// earlier file beside it, commit into it or add to it, until a read succeeds. The list goes
// first, so that the lookups of later pages find nothing and leave this state alone.
void LeaveFailedRead(ui::QuarnMobStatDBCT& w) {
  w.List1L3->clear();
  w.Label1L3->setCaption("");
  EmptyEditPane(w, false);
}

}  // namespace

bool RefuseAfterFailedRead(ui::QuarnMobStatDBCT& w, const char* title, const char* what) {
  if (!w.editReadIncomplete) return false;
  w.MsgBox(
      ui::Lines({std::string("編集データベースの読み込みに失敗しているため") + what + "出来ません",
                 "編集データベースを開き直して下さい"}),
      title, ui::Icon::Warning);
  return true;
}

std::string OpenFailureText(const Failure& failure) {
  if (failure.number() == errnum::kEndOfFileInRecord)
    return ui::WithFailureWords(
        ui::Lines({"データベースファイル形式が不正です", "未入力項目や適正値超過・入力列超過などが",
                   "データベース内に存在すると読み込み出来ません"}),
        failure);
  return ui::UnknownErrorText(failure);
}

void OpenEditDatabase(ui::QuarnMobStatDBCT& w) {
  try {
    w.CommonDialog1.filter = {
        {"QuarnZivirudIdaduvUvivevuzFile(mob_stat_db.txt)", "mob_stat_db.txt"}};
    w.CommonDialog1.fileName = "C:\\Program Files\\Quarn\\database\\mob_stat_db.txt";
    w.ShowOpen();
    // A cancel leaves the open file in use: emptied before the dialog, the list would make its
    // rows look missing, and the add command would append a second row of a monster it holds.
    if (w.CommonDialog1.fileName.empty()) return;
    w.List1L3->clear();
    // What is read next, or what is left of a failed read, is nothing earlier steps apply to.
    w.editHistory.clear();
    // Nothing to compare with until a file has been read whole.
    for (ui::MenuItem* item : {w.mnuNextDiff, w.mnuPrevDiff, w.mnuDiffList, w.mnuMerge})
      item->setEnabled(false);
    w.editPath = w.CommonDialog1.fileName;
    ReadEditFile(w);
    EnableEditWidgets(w, true);
    w.MsgBox(ui::Lines({"編集するモンスターステータスデータベースを読み込みました",
                        "正常に機能させるためページ１へ移動します"}),
             "重要", ui::Icon::Information);
    w.mnuFileSaveAsItem->setEnabled(true);
    w.mnuAllConp->setEnabled(true);
    for (ui::MenuItem* item : {w.mnuNextDiff, w.mnuPrevDiff, w.mnuDiffList, w.mnuMerge})
      item->setEnabled(true);
    ShowFirstPageAfterRead(w);
  } catch (const Failure& failure) {
    if (failure.number() == errnum::kDialogCancelled) return;
    if (w.editReadIncomplete) LeaveFailedRead(w);
    if (failure.number() == errnum::kEndOfFileInRecord) {
      w.MsgBox(OpenFailureText(failure), "ファイルオープンエラー", ui::Icon::Error);
    } else {
      ui::ShowUnknownError(w, failure, ui::Icon::Warning);
    }
  }
}

}  // namespace mobstat::edit
