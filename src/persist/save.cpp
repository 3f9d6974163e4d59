#include "db/db_file.h"
#include "edit/edit.h"
#include "edit/unsaved.h"
#include "persist/persist.h"
#include "persist/state.h"
#include "ui/messages.h"

namespace mobstat::persist {

namespace {

// A save puts a new file in the old one's place: the file's other names would keep the old
// content, unseen from here, so the user decides.
bool ConfirmSplitOfLinks(ui::QuarnMobStatDBCT& w, const std::string& target) {
  db::files::FileInfo info;
  if (db::files::InfoAt(target, info) != 0 || !info.regular || info.links <= 1) return true;
  return w.MsgBox(kHardLinkQuestion, "上書き保存確認", ui::Icon::Warning, ui::Buttons::YesNo,
                  /*noIsDefault=*/true) == ui::Answer::Yes;
}

// Another program changed or deleted the edit file since this one last read or wrote it:
// replacing it would lose that change unseen, so the user decides. Asked as the save's last step
// before the new file takes the old one's place.
bool ConfirmReplaceOfChange(ui::QuarnMobStatDBCT& w, db::TargetState state) {
  const std::string text =
      state == db::TargetState::Deleted
          ? "「" + w.editPath + "」は削除されています。保存し直しますか？"
          : ui::Lines({"編集データベースが他のプログラムによって変更されています",
                       "上書きしてもよろしいですか？"});
  return w.MsgBox(text, "上書き保存確認", ui::Icon::Warning, ui::Buttons::YesNo,
                  /*noIsDefault=*/true) == ui::Answer::Yes;
}

// A refusal whose cause the user can put right names it; the number stays for reference.
void ShowWriteRefusal(ui::QuarnMobStatDBCT& w, const db::WriteFailure& failure) {
  const std::string number = "エラー番号 " + std::to_string(failure.number());
  switch (failure.cause()) {
    case db::WriteCause::FolderNotWritable:
      w.MsgBox(
          ui::Lines({"フォルダ「" + failure.where() + "」に書き込めないため保存出来ません",
                     "保存は新しいファイルをこのフォルダに作ってから置き換えます",
                     "フォルダの書き込み権限を確かめるか、別のフォルダへ保存して下さい", number}),
          "保存エラー", ui::Icon::Error);
      return;
    case db::WriteCause::LinkTargetFolderMissing:
      w.MsgBox(ui::Lines({"保存先はリンクで、その指す先「" + failure.where() +
                              "」のフォルダがないため保存出来ません",
                          number}),
               "保存エラー", ui::Icon::Error);
      return;
    case db::WriteCause::None:
      break;
  }
  // A save puts the new file in place only once it is whole: on any failure the old one stays.
  ui::ShowUnknownError(w, failure, ui::Icon::Error, /*fileUnchanged=*/true);
}

bool IsEditFile(ui::QuarnMobStatDBCT& w, const std::string& target) {
  return !w.editPath.empty() && (target == w.editPath || db::files::SameFile(target, w.editPath));
}

void WriteTo(ui::QuarnMobStatDBCT& w, const std::string& path, const char* done) {
  if (!ConfirmSplitOfLinks(w, path)) return;
  const bool editFile = IsEditFile(w, path);
  std::optional<db::ReplaceCheck> check;
  if (editFile && w.editStamp) {
    check = db::ReplaceCheck{
        *w.editStamp, [&w](db::TargetState state) { return ConfirmReplaceOfChange(w, state); }};
  }
  try {
    const std::optional<db::files::FileStamp> written =
        db::WriteDatabaseFile(path, w.editTable, *w.fileWriter, check ? &*check : nullptr);
    if (!written) return;
    if (editFile) w.editStamp = written;
    // Save As too: what the table holds is in a file now.
    edit::MarkSaved(w);
    RecordWrite(w, done);
  } catch (const db::WriteFailure& failure) {
    RecordWrite(w, "保存出来ませんでした");
    ShowWriteRefusal(w, failure);
  } catch (const Failure& failure) {
    RecordWrite(w, "保存出来ませんでした");
    // A save puts the new file in place only once it is whole: on any failure the old one stays.
    ui::ShowUnknownError(w, failure, ui::Icon::Error, /*fileUnchanged=*/true);
  }
}

}  // namespace

// After a failed read editTable holds part of a file: written over the edit file it would lose
// the rest of its lines, and written anywhere it would stand for a file it is not, every field
// after the failure shifted. Neither save writes it.
void Save(ui::QuarnMobStatDBCT& w) {
  if (w.editPath.empty()) return;
  if (edit::RefuseAfterFailedRead(w, "上書き保存エラー", "上書き保存")) return;
  WriteTo(w, w.editPath, "保存しました");
}

void SaveAs(ui::QuarnMobStatDBCT& w) {
  if (edit::RefuseAfterFailedRead(w, "名前を付けて保存エラー", "保存")) return;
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
  WriteTo(w, w.CommonDialog1.fileName, "名前を付けて保存しました");
}

}  // namespace mobstat::persist
