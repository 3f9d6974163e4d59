#pragma once
// Browsing the original data: the page in Text0, the blue pane, the edit-row lookup, and paging
// and searching, every way of moving ending in setting Text0.

#include <string_view>

#include "ui/main_window.h"

namespace mobstat::browse {

// The first entry from the top that begins with `text`, letter case ignored, or -1; selects it
// (which runs the list's click handler when the selection changes) and returns it.
int FindInList(ui::ListBox& list, std::string_view text);

// Start-up, once the original data is read: the page box and the Mob ID search box take as many
// characters as the data needs, the last page's digits and the longest Mob ID, and never fewer
// than the window gives them; so does the edit pane's Mob ID box, for the longest Mob ID.
void FitEntryLimits(ui::QuarnMobStatDBCT& window);

// After an edit file was read whole: the edit pane's Mob ID box also takes its longest Mob ID.
void FitEditIdLimit(ui::QuarnMobStatDBCT& window);

// Change handler of Text0: checks and corrects the page, moves the page widgets to it and fills
// the original pane.
void PageDisplay(ui::QuarnMobStatDBCT& window);

// The position in List1L3 of the edit row that pairs with Mob ID `id` (db::MobIdIndex: the same
// ID, blanks trimmed, letter case ignored, the header entry never), or -1.
int FindEditRow(ui::QuarnMobStatDBCT& window, std::string_view id);

// Change handler of the Text2 array: selects the page's edit row in List1L3 (or clears the
// selection), puts its Mob ID into Label1L3 and decodes the original pane's coded columns.
void EditRowLookup(ui::QuarnMobStatDBCT& window);

// After the edit Mob IDs were listed anew: shows page 1 by way of page 2, so that page 1 is
// displayed and matched against the new list even when it was on display already. With a single
// page, "2" is corrected to "1" and no box of the pane changes; the lookup then runs once more
// itself.
void ShowFirstPageAfresh(ui::QuarnMobStatDBCT& window);

void StepForward(ui::QuarnMobStatDBCT& window);    // CommandF, mnuNext
void StepBack(ui::QuarnMobStatDBCT& window);       // CommandB, mnuBack
void NameListClick(ui::QuarnMobStatDBCT& window);  // List2N
void IdComboClick(ui::QuarnMobStatDBCT& window);   // Combo2ID
void IdListClick(ui::QuarnMobStatDBCT& window);    // List1L2
void NameSearch(ui::QuarnMobStatDBCT& window);     // change of Text1NS
void IdSearch(ui::QuarnMobStatDBCT& window);       // change of Text1ID

// Attaches the page display, the edit-row lookup and every navigation handler.
void AttachBrowseHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::browse
