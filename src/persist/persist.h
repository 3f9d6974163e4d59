#pragma once
// Writing the edit data: save, save as, and adding an original monster to the edit file.

#include "ui/main_window.h"

namespace mobstat::persist {

void Save(ui::QuarnMobStatDBCT& window);                // MunFileSave
void SaveAs(ui::QuarnMobStatDBCT& window);              // mnuFileSaveAsItem
void AddOriginalMonster(ui::QuarnMobStatDBCT& window);  // Command1

void AttachPersistHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::persist
