#pragma once
// The coded columns of a pane (size, race, element, mode): decoding their code boxes into the
// selectors and check boxes, and the edit pane's encodings back into code texts.

#include <array>

#include "db/numbers.h"
#include "ui/main_window.h"

namespace mobstat::coded {

struct Pane {
  ui::TextBox* sizeBox;
  ui::TextBox* raceBox;
  ui::TextBox* elementBox;
  ui::TextBox* modeBox;
  ui::ComboBox* sizeSelector;
  ui::ComboBox* raceSelector;
  ui::ComboBox* elementSelector;
  std::array<ui::CheckBox*, 7> modeBoxes;
  // The readings of the size, race, element and mode boxes, kept in the coded columns' state.
  std::array<db::NumberReadings, 4>* readings;
};
Pane OriginalPane(ui::QuarnMobStatDBCT& window);
Pane EditPane(ui::QuarnMobStatDBCT& window);

// Sets the pane's three selectors from its size, race and element code boxes. A code outside
// its table leaves the selector as it was; a negative element code becomes "0" first.
void DecodeSelectors(const Pane& pane);
// Sets the pane's seven mode boxes from its mode code box, for every whole mode from 0 (bits 0 to
// 5; higher bits in no box); an empty mode box becomes "0" first.
void DecodeMode(const Pane& pane);

// The selector filling of start-up: the code tables into the six drop-down lists.
void FillSelectors(ui::QuarnMobStatDBCT& window);

// Change handler of the Text1 array: the edit pane's selectors from its code boxes.
void DecodeEditSelectors(ui::QuarnMobStatDBCT& window);
// Click handler of Combo1SC: its position into the edit pane's size box.
void EncodeSize(ui::QuarnMobStatDBCT& window);
// Pick handlers of Combo1RA and Combo1EL: a race or element the user chose into its code box
// (the race's position, the element's 20 x level + kind). A selection made by the decoding
// writes nothing.
void EncodeRace(ui::QuarnMobStatDBCT& window);
void EncodeElement(ui::QuarnMobStatDBCT& window);
// Click handler of the Check1 array: the sum of the ticked boxes' values into the edit pane's
// mode box.
void EncodeMode(ui::QuarnMobStatDBCT& window);

// Change handler of the Text1 array, and the encodings' click and pick handlers.
void AttachCodedHandlers(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::coded
