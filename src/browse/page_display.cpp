#include "browse/browse.h"

#include <algorithm>
#include <cmath>

#include "browse/state.h"
#include "coded/coded.h"
#include "db/columns.h"
#include "db/numbers.h"

namespace mobstat::browse {

namespace {

std::optional<double> StrictPage(ui::QuarnMobStatDBCT& w) {
  return StateOf(w).pageReadings.strict(w.Text0->text(), w.Text0->revision());
}

// The page as Text0 holds it now; a text that is no number counts as 0.
double PageOf(ui::QuarnMobStatDBCT& w) {
  return StrictPage(w).value_or(0);
}

// Pages are whole numbers; a fraction is taken to the nearest one.
int WholePage(double page) {
  return static_cast<int>(std::nearbyint(page));
}

}  // namespace

int FindInList(ui::ListBox& list, std::string_view text) {
  const int position = list.findPrefix(text);
  list.setSelectedIndex(position);
  return position;
}

namespace {

void Grow(ui::TextBox& box, int needed) {
  if (box.maxLength() && *box.maxLength() < needed) box.setMaxLength(needed);
}

int LongestMobId(const db::MonsterTable& table) {
  int longest = 0;
  for (int row = 2; row <= table.rowCount(); ++row)
    longest = std::max(longest, ui::CharacterCount(table.value(row, db::colId)));
  return longest;
}

}  // namespace

void FitEntryLimits(ui::QuarnMobStatDBCT& w) {
  Grow(*w.Text0, ui::CharacterCount(db::DecimalText(w.originalTable.rowCount() - 1)));
  const int longestId = LongestMobId(w.originalTable);
  Grow(*w.Text1ID, longestId);
  // A user enters a Mob ID as long as the data's own, such as a new five-digit one.
  Grow(w.EditBox(db::colId), longestId);
}

void FitEditIdLimit(ui::QuarnMobStatDBCT& w) {
  Grow(w.EditBox(db::colId), LongestMobId(w.editTable));
}

void PageDisplay(ui::QuarnMobStatDBCT& w) {
  const int last = w.originalTable.rowCount() - 1;
  if (!StrictPage(w)) w.Text0->setText("1");
  w.Text0->setText(std::string(db::TrimBlanks(w.Text0->text())));
  if (PageOf(w) < 1) w.Text0->setText("1");
  if (PageOf(w) > last) w.Text0->setText(db::DecimalText(last));
  w.Slider0->setValue(WholePage(PageOf(w)));
  w.List2N->setSelectedIndex(WholePage(PageOf(w)));
  const int row = WholePage(PageOf(w)) + 1;
  for (int column = 1; column <= db::kColumnCount; ++column)
    w.OriginalBox(column).setText(w.originalTable.value(row, column));
}

namespace {
std::array<const std::string*, 4> CodesOf(const coded::Pane& pane) {
  return {&pane.sizeBox->text(), &pane.raceBox->text(), &pane.elementBox->text(),
          &pane.modeBox->text()};
}

bool SameCodes(const std::optional<std::array<std::string, 4>>& decoded, const coded::Pane& pane) {
  if (!decoded) return false;
  const auto now = CodesOf(pane);
  for (std::size_t k = 0; k < now.size(); ++k)
    if ((*decoded)[k] != *now[k]) return false;
  return true;
}

void RecordCodes(std::optional<std::array<std::string, 4>>& decoded, const coded::Pane& pane) {
  if (!decoded) decoded.emplace();
  const auto now = CodesOf(pane);
  for (std::size_t k = 0; k < now.size(); ++k) (*decoded)[k] = *now[k];
}
}  // namespace

int FindEditRow(ui::QuarnMobStatDBCT& w, std::string_view id) {
  State& s = StateOf(w);
  if (s.editIdIndexRevision != w.List1L3->revision()) {
    s.editIdIndex = db::MobIdIndex(w.List1L3->items());
    s.editIdIndexRevision = w.List1L3->revision();
    s.editIdLastKnown = false;
  }
  // A page display changes up to 27 boxes and each looks up the same Mob ID.
  if (s.editIdLastKnown && id == s.editIdLastText) return s.editIdLastFound;
  s.editIdLastFound = s.editIdIndex.find(id);
  s.editIdLastText.assign(id);
  s.editIdLastKnown = true;
  return s.editIdLastFound;
}

namespace {
std::array<std::uint64_t, 4> CodeRevisions(const coded::Pane& pane) {
  return {pane.sizeBox->revision(), pane.raceBox->revision(), pane.elementBox->revision(),
          pane.modeBox->revision()};
}
}  // namespace

void EditRowLookup(ui::QuarnMobStatDBCT& w) {
  // A page display changes up to 27 boxes and each runs this. When nothing it reads changed
  // since its last run ended, that run left the list at the row found, the caption at its item
  // and the codes decoded: running again would set each to what it holds.
  State& s = StateOf(w);
  State::EditRowLookupLeft& left = s.editRowLookupLeft;
  const auto& codes = left.codeRevisions;
  if (left.known && left.idRevision == w.Text2[0]->revision() &&
      left.itemsRevision == w.List1L3->revision() &&
      left.captionRevision == w.Label1L3->revision() &&
      left.selected == w.List1L3->selectedIndex() &&
      codes[0] == w.OriginalBox(db::colSize).revision() &&
      codes[1] == w.OriginalBox(db::colRace).revision() &&
      codes[2] == w.OriginalBox(db::colElement).revision() &&
      codes[3] == w.OriginalBox(db::colMode).revision())
    return;
  const coded::Pane pane = coded::OriginalPane(w);
  left.known = false;  // until this run ends
  const int position = FindEditRow(w, w.Text2[0]->text());
  w.List1L3->setSelectedIndex(position);
  w.Label1L3->setCaption(w.List1L3->item(position));
  // The codes are decoded when they differ from what the last decoding left, which gives the
  // same widgets as decoding each time.
  if (!SameCodes(s.originalCodesDecoded, pane)) {
    coded::DecodeSelectors(pane);
    coded::DecodeMode(pane);
    RecordCodes(s.originalCodesDecoded, pane);
  }
  // Kept only when this run's own steps stand as it made them; a handler they ran may have moved
  // something since.
  if (FindEditRow(w, w.Text2[0]->text()) == position && w.List1L3->selectedIndex() == position &&
      w.Label1L3->caption() == w.List1L3->item(position) && SameCodes(s.originalCodesDecoded, pane))
    left = {true,
            w.Text2[0]->revision(),
            w.List1L3->revision(),
            w.Label1L3->revision(),
            CodeRevisions(pane),
            position};
  else
    left.known = false;  // a nested run may have kept what this one's later steps moved
}

void ShowFirstPageAfresh(ui::QuarnMobStatDBCT& w) {
  w.Text0->setText("2");
  w.Text0->setText("1");
  // Finds what the displays found if they ran, and so changes nothing then.
  EditRowLookup(w);
}

}  // namespace mobstat::browse
