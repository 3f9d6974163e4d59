#include "browse/navigation.h"

#include "browse/page_display.h"
#include "db/numbers.h"

namespace mobstat::browse {

void StepForward(ui::QuarnMobStatDBCT& w) {
  w.Text0->setText(db::DecimalText(static_cast<long long>(w.Slider0->value()) + 1));
}

void StepBack(ui::QuarnMobStatDBCT& w) {
  w.Text0->setText(db::DecimalText(static_cast<long long>(w.Slider0->value()) - 1));
}

void NameListClick(ui::QuarnMobStatDBCT& w) {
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

void IdSearch(ui::QuarnMobStatDBCT& w) { w.List1L2->setText(w.Text1ID->text()); }

void AttachBrowseHandlers(ui::QuarnMobStatDBCT& w) {
  w.Text0->onChange = [&w] { PageDisplay(w); };
  for (ui::TextBox* box : w.Text2) box->onChange = [&w] { EditRowLookup(w); };
  w.CommandF->onClick = [&w] { StepForward(w); };
  w.mnuNext->onClick = [&w] { StepForward(w); };
  w.CommandB->onClick = [&w] { StepBack(w); };
  w.mnuBack->onClick = [&w] { StepBack(w); };
  w.List2N->onClick = [&w] { NameListClick(w); };
  w.Combo2ID->onClick = [&w] { IdComboClick(w); };
  w.List1L2->onClick = [&w] { IdListClick(w); };
  w.Text1NS->onChange = [&w] { NameSearch(w); };
  w.Text1ID->onChange = [&w] { IdSearch(w); };
}

}  // namespace mobstat::browse
