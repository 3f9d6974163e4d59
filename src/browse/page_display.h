#pragma once
// The original record display: the page in Text0, the blue pane, and the edit-row lookup.

#include <string_view>

#include "ui/main_window.h"

namespace mobstat::browse {

// The first entry from the top that begins with `text`, letter case ignored, or -1; selects it
// (which runs the list's click handler when the selection changes) and returns it.
int FindInList(ui::ListBox& list, std::string_view text);

// Change handler of Text0: checks and corrects the page, moves the page widgets to it and fills
// the original pane.
void PageDisplay(ui::QuarnMobStatDBCT& window);

// Change handler of the Text2 array: looks the page's Mob ID up among the edit Mob IDs and
// decodes the original pane's coded columns.
void EditRowLookup(ui::QuarnMobStatDBCT& window);

// After the edit Mob IDs were listed anew: shows page 1 by way of page 2, so that page 1 is
// displayed and matched against the new list even when it was on display already. With a single
// page, "2" is corrected to "1" and no box of the pane changes; the lookup then runs once more
// itself.
void ShowFirstPageAfresh(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::browse
