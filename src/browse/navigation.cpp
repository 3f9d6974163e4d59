/*
 * Turns paging, list clicks and searches into a page for Text0. The Mob ID lists hand their index
 * to List2N, whose click handler sets the page.
 */
#include "browse/browse.h"
#include "db/numbers.h"

namespace mobstat::browse {

void StepForward(ui::QuarnMobStatDBCT& w) {
  // Stepping past the end needs no check here: on page 1,000 of 1,000 this writes 1001, which
  // PageDisplay corrects to 1000.
  w.Text0->setText(db::DecimalText(static_cast<long long>(w.Slider0->value()) + 1));
}

void StepBack(ui::QuarnMobStatDBCT& w) {
  w.Text0->setText(db::DecimalText(static_cast<long long>(w.Slider0->value()) - 1));
}

void NameListClick(ui::QuarnMobStatDBCT& w) {
  // Index 0 is the heading; PageDisplay corrects it to page 1.
  w.Text0->setText(db::DecimalText(w.List2N->selectedIndex()));
  // Read anew: the page display may have moved the list meanwhile.
  w.Combo2ID->setSelectedIndex(w.List2N->selectedIndex());
}

void IdComboClick(ui::QuarnMobStatDBCT& w) {
  w.List2N->setSelectedIndex(w.Combo2ID->selectedIndex());
}

void IdListClick(ui::QuarnMobStatDBCT& w) {
  w.List2N->setSelectedIndex(w.List1L2->selectedIndex());
}

void NameSearch(ui::QuarnMobStatDBCT& w) {
  const int position = FindInList(*w.List2N, w.Text1NS->text());
  w.Label1L1->setCaption(w.List2N->item(position));
}

void IdSearch(ui::QuarnMobStatDBCT& w) {
  w.List1L2->setText(w.Text1ID->text());
}

}  // namespace mobstat::browse
