// The drop-down lists open wide enough for every entry; closed, they keep the window's widths.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>

#include "gui_window.h"

namespace mobstat::testing {
namespace {

TEST(DropDown, OpenListsShowEveryEntryWhole) {
  // Mob IDs wider than the closed box, and more of them than the list shows without scrolling.
  std::vector<std::string> lines = {HeaderLine()};
  for (int i = 0; i < 40; ++i) lines.push_back(Record(std::to_string(100001 + i), "ナマエ"));
  GuiWindow w(lines);
  ASSERT_TRUE(w.started());
  for (const char* name :
       {"Combo2ID", "Combo1SC", "Combo1RA", "Combo1EL", "Combo2SC", "Combo2RA", "Combo2EL"}) {
    auto* combo = w.qt<QComboBox>(name);
    ASSERT_GT(combo->count(), 0) << name;
    const QRect closed = combo->geometry();
    combo->showPopup();
    const QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << name;
    // The widest entry as the list itself would draw it, beside the room it has.
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << name;
    combo->hidePopup();
    EXPECT_EQ(combo->geometry(), closed) << name;
  }
}

}  // namespace
}  // namespace mobstat::testing
