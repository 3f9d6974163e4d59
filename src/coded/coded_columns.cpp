/*
 * Keeps each pane's code boxes and its selectors and mode boxes in step. Decoding goes from text
 * through the kept readings and the db code tables to a selector position or a set of ticks;
 * encoding goes the other way, for the edit pane only. A Pane gathers one side's widgets and
 * readings, so both sides share the decoding. The edit pane's change handler also records what its
 * last run left and returns early while that still stands.
 */
#include "coded/coded.h"

#include "coded/state.h"
#include "db/codes.h"
#include "db/columns.h"
#include "db/numbers.h"

namespace mobstat::coded {

using ui::CheckBox;
using ui::ComboBox;
using ui::QuarnMobStatDBCT;
using ui::TextBox;

namespace {

// The order is that of the readings array in State; each value indexes the reading kept for one
// code box.
enum Reading : std::size_t { kSize, kRace, kElement, kMode };

double Lenient(const Pane& pane, Reading which, const TextBox& box) {
  return (*pane.readings)[which].lenient(box.text(), box.revision());
}

// The box's revision goes with its text so that the kept reading can be matched to the text it was
// made from.
std::optional<int> Position(const Pane& pane, Reading which, const TextBox& box,
                            std::optional<int> (*decode)(double)) {
  return (*pane.readings)[which].decodedLenient(box.text(), box.revision(), decode);
}

// An absent position or one past the list keeps the current selection: with the four sizes, code 3
// selects the last entry and code 4 changes nothing.
void SelectIfInTable(ComboBox& selector, std::optional<int> position) {
  if (position && *position < selector.count()) selector.setSelectedIndex(*position);
}

}  // namespace

Pane OriginalPane(QuarnMobStatDBCT& w) {
  return Pane{&w.OriginalBox(db::colSize),
              &w.OriginalBox(db::colRace),
              &w.OriginalBox(db::colElement),
              &w.OriginalBox(db::colMode),
              w.Combo2SC,
              w.Combo2RA,
              w.Combo2EL,
              w.Check2,
              &StateOf(w).originalCodeReadings};
}

Pane EditPane(QuarnMobStatDBCT& w) {
  return Pane{&w.EditBox(db::colSize),
              &w.EditBox(db::colRace),
              &w.EditBox(db::colElement),
              &w.EditBox(db::colMode),
              w.Combo1SC,
              w.Combo1RA,
              w.Combo1EL,
              w.Check1,
              &StateOf(w).editCodeReadings};
}

void DecodeSelectors(const Pane& pane) {
  SelectIfInTable(*pane.sizeSelector,
                  Position(pane, kSize, *pane.sizeBox, db::SizePositionOfReading));
  SelectIfInTable(*pane.raceSelector,
                  Position(pane, kRace, *pane.raceBox, db::RacePositionOfReading));
  // Done before the position is read, so the lookup below sees "0". That is no element code, so
  // the selector stays where it was.
  if (Lenient(pane, kElement, *pane.elementBox) < 0) pane.elementBox->setText("0");
  // No count check as for size and race: the table yields only 0 to 39, and FillSelectors adds 40
  // entries. Code 45 is level 2, kind 5, so position 4 * 5 + 2 - 1 = 21.
  if (const auto position =
          Position(pane, kElement, *pane.elementBox, db::ElementPositionOfReading))
    pane.elementSelector->setSelectedIndex(*position);
}

void DecodeMode(const Pane& pane) {
  if (pane.modeBox->text().empty()) pane.modeBox->setText("0");
  const auto mode = db::ModeValueOfReading(
      (*pane.readings)[kMode].strict(pane.modeBox->text(), pane.modeBox->revision()));
  // A fraction, a negative number or text with no strict reading leaves all seven boxes as they
  // were.
  if (!mode) return;
  // Mode 37 is 1 + 4 + 32 and ticks boxes 1, 3 and 6; box 0 is ticked only when the six low bits
  // are all clear.
  for (int k = 0; k < 7; ++k)
    pane.modeBoxes[static_cast<std::size_t>(k)]->setValue(db::ModeBoxTicked(*mode, k) ? 1 : 0);
}

// Entries go in table order because decoding uses the table position directly as the list index.
// Meant for one run, since each call adds the entries again.
void FillSelectors(QuarnMobStatDBCT& w) {
  for (ComboBox* c : {w.Combo2SC, w.Combo1SC})
    for (std::string_view entry : db::SizeEntries()) c->addItem(std::string(entry));
  for (ComboBox* c : {w.Combo2RA, w.Combo1RA})
    for (std::string_view entry : db::RaceEntries()) c->addItem(std::string(entry));
  for (ComboBox* c : {w.Combo2EL, w.Combo1EL})
    for (const std::string& entry : db::ElementEntries()) c->addItem(entry);
  for (ComboBox* c : {w.Combo2SC, w.Combo2RA, w.Combo1SC, w.Combo1RA}) c->setSelectedIndex(-1);
}

namespace {

// The order of revisions and positions here must match the indexes EditSelectorsStandAsLeft
// compares.
State::SelectorDecodingLeft SelectorsNow(const Pane& pane) {
  return {true,
          {pane.sizeBox->revision(), pane.raceBox->revision(), pane.elementBox->revision(),
           pane.sizeSelector->revision(), pane.raceSelector->revision(),
           pane.elementSelector->revision()},
          {pane.sizeSelector->selectedIndex(), pane.raceSelector->selectedIndex(),
           pane.elementSelector->selectedIndex()}};
}

// Whether the edit pane stands as `left` says, read from the widgets themselves: the handler
// asks this on most changes of an edit box, so it builds no pane and calls no compare.
bool EditSelectorsStandAsLeft(QuarnMobStatDBCT& w, const State::SelectorDecodingLeft& left) {
  const auto& r = left.revisions;
  const auto& s = left.selected;
  return left.known && r[0] == w.EditBox(db::colSize).revision() &&
         r[1] == w.EditBox(db::colRace).revision() &&
         r[2] == w.EditBox(db::colElement).revision() && r[3] == w.Combo1SC->revision() &&
         r[4] == w.Combo1RA->revision() && r[5] == w.Combo1EL->revision() &&
         s[0] == w.Combo1SC->selectedIndex() && s[1] == w.Combo1RA->selectedIndex() &&
         s[2] == w.Combo1EL->selectedIndex();
}

// Whether DecodeSelectors would set anything on the pane as it stands.
bool DecodingWouldChange(const Pane& pane) {
  // The same test as SelectIfInTable, plus whether the selection would really move; the two must
  // stay in step.
  auto moves = [](const ComboBox& selector, std::optional<int> position) {
    return position && *position < selector.count() && *position != selector.selectedIndex();
  };
  if (moves(*pane.sizeSelector, Position(pane, kSize, *pane.sizeBox, db::SizePositionOfReading)))
    return true;
  if (moves(*pane.raceSelector, Position(pane, kRace, *pane.raceBox, db::RacePositionOfReading)))
    return true;
  if (Lenient(pane, kElement, *pane.elementBox) < 0) return true;
  const auto element = Position(pane, kElement, *pane.elementBox, db::ElementPositionOfReading);
  return element && *element != pane.elementSelector->selectedIndex();
}

}  // namespace

void DecodeEditSelectors(QuarnMobStatDBCT& w) {
  // Runs on every change of an edit box, about 34 times a page, mostly for boxes it does not
  // read: while its inputs stand as its last run left them, it would set what they hold.
  State::SelectorDecodingLeft& left = StateOf(w).editDecodingLeft;
  if (EditSelectorsStandAsLeft(w, left)) return;
  const Pane pane = EditPane(w);
  // A run that fails midway, or is entered again while it sets widgets, must not leave or find a
  // record that claims the pane is settled.
  left.known = false;  // until this run ends
  DecodeSelectors(pane);
  // Recorded only if a second look finds nothing left to set; otherwise the next change decodes
  // again.
  if (!DecodingWouldChange(pane)) left = SelectorsNow(pane);
}

void EncodeSize(QuarnMobStatDBCT& w) {
  w.EditBox(db::colSize).setText(db::DecimalText(w.Combo1SC->selectedIndex()));
}

void EncodeRace(QuarnMobStatDBCT& w) {
  w.EditBox(db::colRace).setText(db::DecimalText(w.Combo1RA->selectedIndex()));
}

void EncodeElement(QuarnMobStatDBCT& w) {
  // Position 21 gives 20 * (21 % 4 + 1) + 21 / 4 = 45, the inverse of the decoding. With nothing
  // selected (-1) there is no code and the box keeps its text.
  if (const auto code = db::ElementCode(w.Combo1EL->selectedIndex()))
    w.EditBox(db::colElement).setText(db::DecimalText(*code));
}

void EncodeMode(QuarnMobStatDBCT& w) {
  int sum = 0;
  for (std::size_t k = 0; k < 7; ++k) {
    // Box 0 has the value 0, so ticking it adds nothing to the sum.
    w.modeBits[k] = w.Check1[k]->value() == 0 ? 0 : db::kModeBoxValues[k];
    sum += w.modeBits[k];
  }
  // Bits no box shows stay as the code has them, so a tick changes only what it shows.
  const auto current = db::ModeValueOfCode(w.EditBox(db::colMode).text());
  // With 70 (64 + 6) in the box and only box 3 ticked, the sum is 4 and 64 is kept, giving 68.
  // Text that gives no mode value counts as 0, so only the sum is written.
  w.EditBox(db::colMode).setText(db::DecimalText(db::ModeWithBoxes(current.value_or(0), sum)));
}

}  // namespace mobstat::coded
