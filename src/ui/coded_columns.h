#pragma once
// The coded columns of a pane (size, race, element, mode): decoding their code boxes into the
// selectors and check boxes, and the edit pane's encodings back into code texts.

#include <array>

#include "ui/main_window.h"

namespace mobstat::ui {

struct Pane {
  TextBox* sizeBox;
  TextBox* raceBox;
  TextBox* elementBox;
  TextBox* modeBox;
  ComboBox* sizeSelector;
  ComboBox* raceSelector;
  ComboBox* elementSelector;
  std::array<CheckBox*, 7> modeBoxes;
};
Pane OriginalPane(QuarnMobStatDBCT& window);
Pane EditPane(QuarnMobStatDBCT& window);

// Sets the pane's three selectors from its size, race and element code boxes. A code outside
// its table leaves the selector as it was; a negative element code becomes "0" first.
void DecodeSelectors(const Pane& pane);
// Sets the pane's seven mode boxes from its mode code box, for the recognised values only;
// an empty mode box becomes "0" first.
void DecodeMode(const Pane& pane);

// The selector filling of start-up: the code tables into the six drop-down lists.
void FillSelectors(QuarnMobStatDBCT& window);

// Click handler of Combo1SC: its position into Text1(19).
void EncodeSize(QuarnMobStatDBCT& window);
// Click handler of the Check1 array: the sum of the ticked boxes' values into Text1(22).
void EncodeMode(QuarnMobStatDBCT& window);

// Change handler of the Text1 array, and the encodings' click handlers.
void AttachCodedColumnHandlers(QuarnMobStatDBCT& window);

}  // namespace mobstat::ui
