#include "db/db_file.h"
#include "persist/persist.h"
#include "ui/messages.h"

namespace mobstat::persist {

namespace {

// editTable holds only part of the edit file after a failed read: writing it over that file
// would lose the rest of its lines.
bool RefuseIncompleteOverwrite(ui::QuarnMobStatDBCT& w, const std::string& target) {
  if (!w.editReadIncomplete || !db::files::SameFile(target, w.editPath)) return false;
  w.MsgBox(ui::Lines({"編集データベースの読み込みに失敗しているため上書き保存出来ません",
                      "編集データベースを開き直して下さい"}),
           "上書き保存エラー", ui::Icon::Warning);
  return true;
}

// Another program changed the edit file since this one last read or wrote it: replacing it
// would lose that change unseen, so the user decides.
bool ConfirmOverwriteOfChange(ui::QuarnMobStatDBCT& w, const std::string& target) {
  if (!w.editStamp || !db::files::SameFile(target, w.editPath)) return true;
  const auto now = db::StampOf(w.editPath);
  if (!now || *now == *w.editStamp) return true;
  return w.MsgBox(ui::Lines({"編集データベースが他のプログラムによって変更されています",
                             "上書きしてもよろしいですか？"}),
                  "上書き保存確認", ui::Icon::Warning, ui::Buttons::YesNo,
                  /*noIsDefault=*/true) == ui::Answer::Yes;
}

void WriteTo(ui::QuarnMobStatDBCT& w, const std::string& path) {
  if (RefuseIncompleteOverwrite(w, path)) return;
  if (!ConfirmOverwriteOfChange(w, path)) return;
  try {
    const db::files::FileStamp written = db::WriteDatabaseFile(path, w.editTable, *w.fileWriter);
    if (db::files::SameFile(path, w.editPath)) w.editStamp = written;
    // Save As too: what the table holds is in a file now.
    w.editHistory.markSaved();
  } catch (const Failure& failure) {
    ui::ShowUnknownError(w, failure.number(), ui::Icon::Error);
  }
}

}  // namespace

void Save(ui::QuarnMobStatDBCT& w) {
  if (w.editPath.empty()) return;
  WriteTo(w, w.editPath);
}

void SaveAs(ui::QuarnMobStatDBCT& w) {
  w.CommonDialog1.filter = {{"QuarnZivirudIdaduvUvivevuzFile(*.txt)", "mob_stat_db.txt"}};
  w.CommonDialog1.overwritePrompt = true;
  w.CommonDialog1.pathMustExist = true;
  try {
    w.ShowSave();
  } catch (const Failure& failure) {
    if (failure.number() == errnum::kDialogCancelled) return;
    throw;
  }
  if (w.CommonDialog1.fileName.empty()) return;
  WriteTo(w, w.CommonDialog1.fileName);
}

}  // namespace mobstat::persist
