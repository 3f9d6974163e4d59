#include "edit/edit.h"
#include "edit/unsaved.h"
#include "persist/persist.h"
#include "ui/messages.h"

namespace mobstat::persist {

namespace {

// Asks, while editTable holds changes no save wrote, whether to save them first. はい saves and
// goes on only when the save wrote (a failed, refused or declined save keeps everything as it
// is), いいえ goes on without saving, キャンセル (also Enter and Escape) does not go on.
bool SaveFirst(ui::QuarnMobStatDBCT& w, const char* title, const char* lastLine) {
  if (!edit::HasUnsavedChanges(w)) return true;
  switch (w.MsgBox(ui::Lines({"編集データベースに保存していない変更があります", lastLine}), title,
                   ui::Icon::Warning, ui::Buttons::YesNoCancel)) {
    case ui::Answer::Yes:
      Save(w);
      return !edit::HasUnsavedChanges(w);
    case ui::Answer::No:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool SaveBeforeQuitting(ui::QuarnMobStatDBCT& w) {
  return SaveFirst(w, "終了確認", "保存してから終了しますか？");
}

bool SaveBeforeReadingAgain(ui::QuarnMobStatDBCT& w) {
  return SaveFirst(w, "保存確認", "保存してから続けますか？");
}

void OpenEditDatabase(ui::QuarnMobStatDBCT& w) {
  if (SaveBeforeReadingAgain(w)) edit::OpenEditDatabase(w);
}

}  // namespace mobstat::persist
