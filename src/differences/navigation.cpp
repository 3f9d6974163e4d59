#include "db/numbers.h"
#include "differences/differences.h"

namespace mobstat::differences {

namespace {

// The page on display, as the last page display left it.
int CurrentPage(const ui::QuarnMobStatDBCT& w) {
  return w.Slider0->value();
}

// Shows the page as the user would by entering it into Text0, so the usual display runs.
void GoToPage(ui::QuarnMobStatDBCT& w, int page) {
  w.Text0->setText(db::DecimalText(page));
}

}  // namespace

void NextDifference(ui::QuarnMobStatDBCT& w) {
  if (const auto page = compare::NextDifferingPage(CurrentComparison(w), CurrentPage(w))) {
    GoToPage(w, *page);
    return;
  }
  w.MsgBox("次の相違はありません", std::nullopt, ui::Icon::Information);
}

void PreviousDifference(ui::QuarnMobStatDBCT& w) {
  if (const auto page = compare::PreviousDifferingPage(CurrentComparison(w), CurrentPage(w))) {
    GoToPage(w, *page);
    return;
  }
  w.MsgBox("前の相違はありません", std::nullopt, ui::Icon::Information);
}

void ShowDifferenceList(ui::QuarnMobStatDBCT& w) {
  const auto page = w.host().showDifferenceList(DifferenceList(w));
  if (page && *page > 0) GoToPage(w, *page);
}

}  // namespace mobstat::differences
