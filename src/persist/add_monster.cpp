#include "db/db_file.h"
#include "db/numbers.h"
#include "edit/edit.h"
#include "persist/persist.h"
#include "persist/state.h"
#include "ui/messages.h"

namespace mobstat::persist {

void AddOriginalMonster(ui::QuarnMobStatDBCT& w) {
  // After a failed read the file may not be what its name says: nothing is appended to it.
  if (edit::RefuseAfterFailedRead(w, "追加エラー", "追加")) return;
  // The file is read again after the append: unsaved changes would be lost.
  if (!SaveBeforeReadingAgain(w)) return;
  std::string question = ui::Lines(
      {"現在更新中のデータがあり、まだデータ保存していない場合その更新結果は全て破棄されます",
       "またこのデータの最終行が改行のみの行ではない場合",
       "データ形式が崩れ読み込みが出来なくなりますので前もって確認しておいて下さい"});
  // The file is read afresh, and the steps made on the table before it apply no more.
  if (w.editHistory.canUndo() || w.editHistory.canRedo())
    question += ui::kCrLf + std::string("元に戻す履歴は消去されます");
  if (w.MsgBox(question, "現在選択中のオリジナルデータを編集データファイルへ新たに追加しますか？",
               ui::Icon::Information, ui::Buttons::YesNo) != ui::Answer::Yes)
    return;
  // The append writes its whole line or cuts the file back: until it is done, the file stands.
  bool appended = false;
  try {
    const auto page = db::ReadWholeNumber(w.Text0->text());
    if (!page) throw Failure(errnum::kTypeMismatch);
    const long long row = static_cast<long long>(*page) + 1;
    if (row < 1 || row > w.originalTable.rowCount()) throw Failure(errnum::kOutOfRange);
    db::AppendRecordToFile(w.editPath, w.originalTable, static_cast<int>(row), *w.fileWriter);
    appended = true;
    RecordWrite(w, "追加しました");
    w.MsgBox(w.editPath + "へ" + ui::kCrLf +
                 "現在オリジナルデータで選択されているモンスターを新たに追加しました",
             std::nullopt, ui::Icon::None);
    w.List1L3->clear();
    w.editHistory.clear();
    edit::ReadEditFile(w);
    edit::EnableEditWidgets(w, true);
    edit::ShowFirstPageAfterRead(w);
  } catch (const Failure& failure) {
    if (failure.number() == errnum::kEndOfFileInRecord) {
      w.MsgBox(
          ui::WithFailureWords(
              ui::Lines({"データベースファイル形式が不正です",
                         "ファイルの最終行が改行のみの行でなかった可能性があります",
                         "このままでは読込む事が不可能なのでテキストエディタ等で修正して下さい"}),
              failure),
          "ファイルオープンエラー", ui::Icon::Error);
    } else {
      ui::ShowUnknownError(w, failure, ui::Icon::Error, /*fileUnchanged=*/!appended);
    }
    w.close();
  }
}

}  // namespace mobstat::persist
