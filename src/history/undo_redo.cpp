#include "db/numbers.h"
#include "edit/edit.h"
#include "history/history.h"

namespace mobstat::history {

namespace {

// The page as the user would bring it up. Already on display, it is not shown again: only its
// edit pane is filled afresh from the row put back, as after committing those values by hand.
void ShowPage(ui::QuarnMobStatDBCT& w, int page) {
  const std::string text = db::DecimalText(page);
  if (w.Text0->text() != text)
    w.Text0->setText(text);
  else if (!w.Label1L3->caption().empty())
    edit::EditDisplay(w);
}

}  // namespace

void Undo(ui::QuarnMobStatDBCT& w) {
  if (const auto step = w.editHistory.undo()) {
    if (step->rowsChanged) edit::ListEditRowsAfresh(w);
    ShowPage(w, step->pageBefore);
  }
}

void Redo(ui::QuarnMobStatDBCT& w) {
  if (const auto step = w.editHistory.redo()) {
    if (step->rowsChanged) edit::ListEditRowsAfresh(w);
    ShowPage(w, step->pageAfter);
  }
}

void ShowHistoryInMenu(ui::QuarnMobStatDBCT& w) {
  const auto show = [](ui::MenuItem& item, const char* caption,
                       const ui::EditHistory::StepInfo* step) {
    item.setCaption(step ? caption + std::string(": ") + step->label : caption);
    item.setEnabled(step != nullptr);
  };
  show(*w.mnuUndo, "元に戻す", w.editHistory.nextUndo());
  show(*w.mnuRedo, "やり直し", w.editHistory.nextRedo());
}

}  // namespace mobstat::history
