#pragma once
// Opening the edit data, pairing it with the page, showing the paired row and committing it.

#include <string>

#include "ui/main_window.h"

namespace mobstat::edit {

// The edit-pane widgets that opening, adding and matching enable, in their order.
void EnableEditWidgets(ui::QuarnMobStatDBCT& window, bool enabled);

// Reads the file at editPath afresh into editTable, listing each row's Mob ID in List1L3; a
// whole read is a saved point (edit/unsaved.h) and grows Text1(0) to the file's longest Mob ID.
// Failures pass on; until a read succeeds the table counts as incomplete.
void ReadEditFile(ui::QuarnMobStatDBCT& window);

// Empties the 29 edit-pane boxes in column order, each running its change handler. The pane
// then shows no row: a commit stores nothing until a record display fills it again.
void ClearEditBoxes(ui::QuarnMobStatDBCT& window);

// Unchecks, disables and empties the edit pane and disables its commands; Command1 is enabled
// when `offerAdd` holds, else disabled.
void EmptyEditPane(ui::QuarnMobStatDBCT& window, bool offerAdd);

// Page 1 shown afresh after the edit file was read (opened or added to). When it has no row in
// the edit data, the pane is emptied and disabled and the add command offered, as for any page
// without one: the enabling rule runs only when the match changes, and it did not.
void ShowFirstPageAfterRead(ui::QuarnMobStatDBCT& window);

// After editTable's rows changed as a whole (taking in an update, or undoing it): List1L3 lists
// its Mob IDs afresh, the edit pane's Mob ID box takes the longest, and the page on display is
// paired again as after an open; a page left without a row offers the add command.
void ListEditRowsAfresh(ui::QuarnMobStatDBCT& window);

// The text of the box that opening shows when reading the file fails so.
std::string OpenFailureText(const Failure& failure);

// While editTable holds only part of the edit file (its read failed), nothing may write or
// change that part: shows the box that says so, "編集データベースの読み込みに失敗しているため"
// `what` "出来ません", titled `title`, and returns true. False, showing nothing, otherwise.
bool RefuseAfterFailedRead(ui::QuarnMobStatDBCT& window, const char* title, const char* what);

// munFileOpen's open itself (bound by persist, which asks first whether to save).
void OpenEditDatabase(ui::QuarnMobStatDBCT& window);
void EditListClick(ui::QuarnMobStatDBCT& window);  // List1L3
void MatchChanged(ui::QuarnMobStatDBCT& window);   // change of Label1L3: the enabling rule
void EditDisplay(ui::QuarnMobStatDBCT& window);    // change of Text0E
void Commit(ui::QuarnMobStatDBCT& window);         // Command2, mnuRenw

void AttachEditHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::edit
