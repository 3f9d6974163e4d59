// The list find index against the plain scan from the top, over random lists that change
// between finds: appends (looked at one by one, then indexed afresh), inserts and removals.

#include <gtest/gtest.h>

#include <random>

#include "ui/widget_model.h"

namespace mobstat::ui {
namespace {

// Both sides are folded, so the answer is the lowest index whose folded item begins with the
// folded text. An empty text is a prefix of any item: it gives 0, or -1 when the list is empty.
int ScanPrefix(const std::vector<std::string>& items, std::string_view text) {
  const std::string folded = FoldCase(text);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (FoldCase(items[i]).starts_with(folded)) return static_cast<int>(i);
  return -1;
}

// Compares without folding, so "a" does not match "A"; of equal items the first wins.
int ScanEqual(const std::vector<std::string>& items, std::string_view text) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return -1;
}

std::string RandomText(std::mt19937& rng) {
  // With zero to four pieces per text, empty texts, duplicates and shared prefixes come up often.
  static const char* const kPieces[] = {"1", "2", "12", "a", "A", "ａ", "Ａ", "ア", "ー", " "};
  std::string text;
  const int length = static_cast<int>(rng() % 5);
  for (int i = 0; i < length; ++i) text += kPieces[rng() % std::size(kPieces)];
  return text;
}

TEST(ListFindIndex, AgreesWithTheScanFromTheTopWhileTheItemsChange) {
  // The fixed seed repeats the same sequence on each run, so a reported step can be reached again.
  std::mt19937 rng(20261222);
  HandlerRunner runner;
  ListBox list(runner, "List1L3", {});
  for (int step = 0; step < 3000; ++step) {
    // Of ten values 0 to 4 append, 5 removes, 6 inserts and 7 clears once in fifty; 8 and 9 leave
    // the items alone, so finds also run on an unchanged list.
    const unsigned what = rng() % 10;
    if (what < 5) {
      list.addItem(RandomText(rng));
    } else if (what == 5 && list.count() > 0) {
      list.removeItem(static_cast<int>(rng() % static_cast<unsigned>(list.count())));
    } else if (what == 6) {
      list.insertItem(static_cast<int>(rng() % static_cast<unsigned>(list.count() + 1)),
                      RandomText(rng));
    } else if (what == 7 && rng() % 50 == 0) {
      list.clear();
    }
    const std::string query = RandomText(rng);
    ASSERT_EQ(list.findPrefix(query), ScanPrefix(list.items(), query))
        << "step " << step << " query '" << query << "'";
    // The same find again is answered alike.
    ASSERT_EQ(list.findPrefix(query), ScanPrefix(list.items(), query));
    // Read after the change above, which may itself have moved the selection.
    const int before = list.selectedIndex();
    list.setText(query);
    const int equal = ScanEqual(list.items(), query);
    ASSERT_EQ(list.selectedIndex(), equal >= 0 ? equal : before) << "step " << step;
  }
}

}  // namespace
}  // namespace mobstat::ui
