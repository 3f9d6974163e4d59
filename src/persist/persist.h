#pragma once
// Writing the edit data: save, save as, and adding an original monster to the edit file.

#include "ui/main_window.h"

namespace mobstat::persist {

void Save(ui::QuarnMobStatDBCT& window);                // MunFileSave
void SaveAs(ui::QuarnMobStatDBCT& window);              // mnuFileSaveAsItem
void AddOriginalMonster(ui::QuarnMobStatDBCT& window);  // Command1

// The question before a save that would split a file of several names (hard links) in two.
inline constexpr const char* kHardLinkQuestion =
    "このファイルには他の名前（ハードリンク）があります。保存すると別のファイルになります。"
    "保存しますか？";

void AttachPersistHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::persist
