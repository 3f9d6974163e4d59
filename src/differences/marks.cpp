/*
 * Compares the edit pane with the original pane as the widgets stand, not the tables, so
 * uncommitted input counts. Plain columns compare box texts, selectors their positions and then
 * their code texts, mode boxes their ticks. Tooltips gather in a map by widget, which a final walk
 * turns into the ordered result.
 */
#include <unordered_map>

#include "db/columns.h"
#include "differences/differences.h"

namespace mobstat::differences {

namespace {

constexpr const char* kOriginalIs = "オリジナル: ";

struct CodedSelector {
  int column;
  ui::ComboBox* ui::QuarnMobStatDBCT::*edit;
  ui::ComboBox* ui::QuarnMobStatDBCT::*original;
};

constexpr CodedSelector kSelectors[] = {
    {db::colSize, &ui::QuarnMobStatDBCT::Combo1SC, &ui::QuarnMobStatDBCT::Combo2SC},
    {db::colRace, &ui::QuarnMobStatDBCT::Combo1RA, &ui::QuarnMobStatDBCT::Combo2RA},
    {db::colElement, &ui::QuarnMobStatDBCT::Combo1EL, &ui::QuarnMobStatDBCT::Combo2EL},
};

// A range test on column numbers: whatever lies from colSize to colMode skips the plain text
// comparison.
bool IsCoded(int column) {
  return column >= db::colSize && column <= db::colMode;
}

// The original mode as its ticked boxes show it: "移動+アクティブ".
std::string OriginalMode(const ui::QuarnMobStatDBCT& w) {
  std::string mode;
  for (const ui::CheckBox* box : w.Check2) {
    if (box->value() != 1) continue;
    if (!mode.empty()) mode += "+";
    mode += box->caption();
  }
  return mode;
}

// Text1N stands for the whole pane here; its enabled state is not checked box by box.
bool PaneShowsEditRow(const ui::QuarnMobStatDBCT& w) {
  return !w.Label1L3->caption().empty() && w.Text1N->enabled();
}

}  // namespace

std::vector<Mark> EditPaneMarks(const ui::QuarnMobStatDBCT& w) {
  std::vector<Mark> marks;
  if (!PaneShowsEditRow(w)) return marks;
  std::unordered_map<const ui::Widget*, std::string> tooltips;
  for (int column = 1; column <= db::kColumnCount; ++column) {
    if (IsCoded(column)) continue;
    const ui::TextBox& original = w.OriginalBox(column);
    if (w.EditBox(column).text() != original.text())
      tooltips[&w.EditBox(column)] = kOriginalIs + original.text();
  }
  for (const CodedSelector& s : kSelectors) {
    const ui::ComboBox& edit = *(w.*s.edit);
    const ui::ComboBox& original = *(w.*s.original);
    const std::string& originalCode = w.OriginalBox(s.column).text();
    if (edit.selectedIndex() != original.selectedIndex())
      tooltips[&edit] = kOriginalIs + original.item(original.selectedIndex());
    else if (w.EditBox(s.column).text() != originalCode)
      tooltips[&edit] = kOriginalIs + originalCode;  // a code the selector cannot tell apart
  }
  // Check1 and Check2 pair by index. Each differing box gets the whole original mode, not its own
  // tick; with no original box ticked, the tooltip is the bare prefix.
  for (std::size_t k = 0; k < w.Check1.size(); ++k)
    if (w.Check1[k]->value() != w.Check2[k]->value())
      tooltips[w.Check1[k]] = kOriginalIs + OriginalMode(w);
  // The map has no fixed order, so walking the window's widgets gives the marks theirs.
  for (const ui::Widget* widget : w.widgets()) {
    const auto it = tooltips.find(widget);
    if (it != tooltips.end()) marks.push_back({widget, it->second});
  }
  return marks;
}

}  // namespace mobstat::differences
