#pragma once
// Writing the edit data: save, save as, and adding an original monster to the edit file.

#include "ui/main_window.h"

namespace mobstat::persist {

void Save(ui::QuarnMobStatDBCT& window);                // MunFileSave
void SaveAs(ui::QuarnMobStatDBCT& window);              // mnuFileSaveAsItem
void AddOriginalMonster(ui::QuarnMobStatDBCT& window);  // Command1
// munFileOpen: the open, after the question whether to save the changes it would discard.
void OpenEditDatabase(ui::QuarnMobStatDBCT& window);

// While the edit data holds changes no save wrote, the question whether to save them before
// closing ("終了確認") or before the edit file is read again ("保存確認"): はい saves, and goes on
// only when the save wrote; いいえ goes on; キャンセル does not. True when the caller goes on.
bool SaveBeforeQuitting(ui::QuarnMobStatDBCT& window);
bool SaveBeforeReadingAgain(ui::QuarnMobStatDBCT& window);

// The question before a save that would split a file of several names (hard links) in two.
inline constexpr const char* kHardLinkQuestion =
    "このファイルには他の名前（ハードリンク）があります。保存すると別のファイルになります。"
    "保存しますか？";

// The outcome of the last command that wrote a file and the time it ended ("保存しました 12:03"),
// or "" before any.
std::string LastWriteText(ui::QuarnMobStatDBCT& window);

void AttachPersistHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::persist
