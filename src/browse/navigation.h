#pragma once
// Paging and searching: every way of moving ends in setting Text0.

#include "ui/main_window.h"

namespace mobstat::browse {

void StepForward(ui::QuarnMobStatDBCT& window);   // CommandF, mnuNext
void StepBack(ui::QuarnMobStatDBCT& window);      // CommandB, mnuBack
void NameListClick(ui::QuarnMobStatDBCT& window); // List2N
void IdComboClick(ui::QuarnMobStatDBCT& window);  // Combo2ID
void IdListClick(ui::QuarnMobStatDBCT& window);   // List1L2
void NameSearch(ui::QuarnMobStatDBCT& window);    // change of Text1NS
void IdSearch(ui::QuarnMobStatDBCT& window);      // change of Text1ID

// Attaches the page display, the edit-row lookup and every navigation handler.
void AttachBrowseHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::browse
