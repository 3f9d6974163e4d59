#pragma once
// Differences at a glance: the window's comparison of its two tables, the marks on the edit
// pane's widgets that differ from the original pane, next and previous difference, and the list
// of differences with its CSV form.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compare/comparison.h"
#include "db/file_layer.h"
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

// The list of differences. Its lines, their order, the texts of their cells and the CSV are
// made here; a host only draws them.
//
// The lines: every differing page in page order, then the edit rows that no page shows.
std::vector<ui::DifferenceListRow> DifferenceList(ui::QuarnMobStatDBCT& window);

// Its columns, in the order shown.
enum class ListColumn { Page, Id, Name, Difference, Columns };
inline constexpr int kListColumnCount = 5;
// "ページ", "Mob ID", "表示名", "相違", "項目": the list's header and its CSV's.
std::string_view ListColumnTitle(ListColumn column);
// What a cell shows and the CSV holds: the page (none for an edit row that no page shows), the
// Mob ID, the display name, the difference, the labels of the differing columns joined by "、".
std::string ListCell(const ui::DifferenceListRow& row, ListColumn column);
// The labels of the row's differing columns, joined by "、".
std::string ColumnLabels(const ui::DifferenceListRow& row);
// "相違のあるページ: N件　　オリジナルに無し: M件".
std::string DifferenceListSummary(const std::vector<ui::DifferenceListRow>& rows);

// Puts `order` (positions in `rows`, as shown) in the order of one column, keeping the order of
// lines equal in it (also when descending), so that sorting by one column and then another
// sorts by both. Pages by number, a line without a page counting as after the last; Mob IDs that
// are whole numbers by value, before the other Mob IDs; display names in the order of code page
// 932 with letter case ignored and the two kinds of kana alike; differences with no edit row
// first, then by the number of differing columns, the edit rows no page shows last; labels as
// texts.
void SortDifferenceList(const std::vector<ui::DifferenceListRow>& rows,
                        std::vector<std::size_t>& order, ListColumn column, bool ascending);

// The lines as CSV (UTF-8, CR LF, quoted where RFC 4180 asks), with a header line.
std::string DifferenceListCsv(const std::vector<ui::DifferenceListRow>& rows);
// Writes that CSV, after a UTF-8 byte order mark, to `path` through the file layer's save: the
// old file stays whole on any failure, which throws Failure.
void SaveDifferenceListCsv(const std::string& path, const std::vector<ui::DifferenceListRow>& rows,
                           db::files::FileWriter& writer = db::files::SystemWriter());

// The handlers of mnuNextDiff, mnuPrevDiff and mnuDiffList.
void NextDifference(ui::QuarnMobStatDBCT& window);
void PreviousDifference(ui::QuarnMobStatDBCT& window);
void ShowDifferenceList(ui::QuarnMobStatDBCT& window);

void AttachDifferenceHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::differences
