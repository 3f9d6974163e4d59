#pragma once
// Differences at a glance: the window's comparison of its two tables, the marks on the edit
// pane's widgets that differ from the original pane, next and previous difference, and the list
// of differences with its CSV form.

#include <string>
#include <vector>

#include "compare/comparison.h"
#include "ui/main_window.h"

namespace mobstat::differences {

// The comparison of originalTable and editTable as the window pairs them: with no edit Mob IDs
// listed (no edit file open, a failed open) no page has an edit row. Made afresh only when
// a table changed since the last one.
const compare::Comparison& CurrentComparison(ui::QuarnMobStatDBCT& window);

// An edit-pane widget whose state differs from the original pane's widget of the same column,
// and the tooltip that says what the original holds.
struct Mark {
  const ui::Widget* widget;
  std::string tooltip;  // "オリジナル: VALUE"
};
// The marks as the widgets stand now, in inventory order; none while the pane shows no edit row
// or is disabled. The text boxes compare their texts; the coded columns their selectors (also
// when equal positions stand for different code texts) and mode boxes.
std::vector<Mark> EditPaneMarks(const ui::QuarnMobStatDBCT& window);

// The lines of the list of differences: every differing page in page order, then the edit rows
// that no page shows.
std::vector<ui::DifferenceListRow> DifferenceList(ui::QuarnMobStatDBCT& window);
// The list as CSV (UTF-8, CR LF, quoted where RFC 4180 asks), with a header line.
std::string DifferenceListCsv(const std::vector<ui::DifferenceListRow>& rows);

// The handlers of mnuNextDiff, mnuPrevDiff and mnuDiffList.
void NextDifference(ui::QuarnMobStatDBCT& window);
void PreviousDifference(ui::QuarnMobStatDBCT& window);
void ShowDifferenceList(ui::QuarnMobStatDBCT& window);

void AttachDifferenceHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::differences
