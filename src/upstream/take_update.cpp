#include "db/db_file.h"
#include "edit/edit.h"
#include "merge/merge.h"
#include "ui/messages.h"
#include "upstream/merge_request.h"
#include "upstream/upstream.h"

namespace mobstat::upstream {

namespace {

constexpr const char* kErrorTitle = "取り込みエラー";

// The base file, as the user picks it; "" for a cancel.
std::string AskForBase(ui::QuarnMobStatDBCT& w) {
  ui::FileDialogRequest request;
  request.mode = ui::FileDialogRequest::Mode::Open;
  request.title = "取り込み元の旧オリジナルを選択";
  request.filter = {{"QuarnZivirudIdaduvUvivevuzFile(mob_stat_db.txt)", "mob_stat_db.txt"},
                    {"すべてのファイル(*)", "*"}};
  // Asked directly, not through CommonDialog1: the shared dialog's file name is what Save As
  // proposes next, and that stays the edit file.
  try {
    return w.host().showFileDialog(request);
  } catch (const Failure& failure) {
    if (failure.number() == errnum::kDialogCancelled) return "";
    throw;
  }
}

// Why a database file could not be read, in words.
std::string ReadFailureWords(int number) {
  switch (number) {
    case errnum::kFileNotFound:
      return "ファイルが見つかりません";
    case errnum::kEndOfFileInRecord:
      return "データベースファイル形式が不正です（ファイルが行の途中で終わっています）";
    case errnum::kPermissionDenied:
    case errnum::kPathFileAccess:
      return "ファイルを読む権限がありません";
    case errnum::kPathNotFound:
      return "フォルダが見つかりません";
    case errnum::kOutOfMemory:
      return "データベースファイルとしては大き過ぎます";
    default:
      return "読み込み中にエラーが発生しました（エラー番号 " + std::to_string(number) + "）";
  }
}

void Refuse(ui::QuarnMobStatDBCT& w, std::initializer_list<std::string_view> lines) {
  w.MsgBox(ui::Lines(lines), kErrorTitle, ui::Icon::Warning);
}

// The merged table becomes the edit data, as one step of its history, listed and paired afresh
// on the page on display.
void TakeMergedTable(ui::QuarnMobStatDBCT& w, db::MonsterTable merged) {
  const int page = w.Slider0->value();
  w.editHistory.replaceTable(std::move(merged), {"更新を取り込む", page, page});
  edit::ListEditRowsAfresh(w);
  // Not yet in the file.
  w.MunFileSave->setEnabled(true);
}

}  // namespace

void TakeUpdate(ui::QuarnMobStatDBCT& w) {
  if (w.editPath.empty() || w.editReadIncomplete) return;
  const std::string basePath = AskForBase(w);
  if (basePath.empty()) return;
  if (db::files::SameFile(basePath, w.editPath)) {
    Refuse(w, {"選択したファイルは編集データベースそのものです",
               "編集データベースを作る元になった旧オリジナルを選択して下さい"});
    return;
  }
  db::MonsterTable base;
  try {
    db::ReadDatabaseFile(basePath, base);
  } catch (const Failure& failure) {
    Refuse(w, {"旧オリジナルを読み込めませんでした", basePath, ReadFailureWords(failure.number())});
    return;
  }
  const merge::Tables tables{base, w.originalTable, w.editTable};
  const merge::Plan plan = merge::MakePlan(tables);
  if (plan.monsters.empty() && plan.added.empty() && plan.removedUpstream.empty() &&
      plan.removedInEdit.empty()) {
    w.MsgBox(ui::Lines({"取り込む更新はありません",
                        "オリジナルは旧オリジナルから変わっていないか、その変更は全て編集"
                        "データベースにあります"}),
             "更新を取り込む", ui::Icon::Information);
    return;
  }
  const std::optional<ui::MergeAnswer> answer = w.host().showMergeDialog(RequestOf(plan, tables));
  if (!answer) return;
  const std::vector<merge::Side> choices = ChoicesOf(*answer, plan.conflictCount());
  if (merge::ChangesNothing(plan, choices, answer->dropRemovedUpstream)) return;
  TakeMergedTable(w, merge::Apply(plan, tables, choices, answer->dropRemovedUpstream));
}

}  // namespace mobstat::upstream
