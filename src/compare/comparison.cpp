/*
 * Pairs each page of the original table with an edit row by Mob ID and notes which chosen columns
 * differ. Compare indexes both tables once, walks the pages, then collects the edit rows left
 * over. Both page lists are built in ascending order, which the next and previous searches rely on
 * for their binary search.
 */
#include "compare/comparison.h"

#include <algorithm>

#include "db/columns.h"
#include "db/failure.h"

namespace mobstat::compare {

std::vector<int> ColumnsOf(const ColumnSet& columns) {
  std::vector<int> numbers;
  for (int column = 1; column <= db::kColumnCount; ++column)
    if (columns.test(static_cast<std::size_t>(column - 1))) numbers.push_back(column);
  return numbers;
}

const PagePairing& Comparison::page(int page) const {
  if (page < 1 || page > pageCount()) throw Failure(errnum::kOutOfRange);
  return pages_[static_cast<std::size_t>(page - 1)];
}

Comparison Compare(const db::MonsterTable& original, const db::MonsterTable& edit,
                   ColumnSet columns) {
  Comparison result;
  const KeyIndex editKeys = IndexKeys(edit);
  const KeyIndex originalKeys = IndexKeys(original);
  result.editDuplicates_ = editKeys.duplicates;
  result.originalDuplicates_ = originalKeys.duplicates;

  const std::vector<int> counted = ColumnsOf(columns);
  // One element more than the rows, so that the 1-based row number is the index.
  std::vector<bool> editRowPaired(static_cast<std::size_t>(std::max(0, edit.rowCount() + 1)));
  // The header row is no page: a table of 10 rows has pages 1 to 9, and an empty one has none.
  const int pages = std::max(0, original.rowCount() - 1);
  result.pages_.resize(static_cast<std::size_t>(pages));
  for (int page = 1; page <= pages; ++page) {
    const int row = page + 1;
    PagePairing& pairing = result.pages_[static_cast<std::size_t>(page - 1)];
    const auto it = editKeys.firstRow.find(PairingKey(original.value(row, db::colId)));
    if (it != editKeys.firstRow.end()) {
      pairing.editRow = it->second;
      // Pages sharing a Mob ID may mark the same row again, which is harmless.
      editRowPaired[static_cast<std::size_t>(it->second)] = true;
      for (int column : counted)
        if (!SameStoredValue(original, row, edit, pairing.editRow, column))
          pairing.differing.set(static_cast<std::size_t>(column - 1));
    }
    // An unpaired page has no differing bits but still counts here, through editRow being 0.
    if (pairing.differs()) result.differingPages_.push_back(page);
  }
  for (int row = 2; row <= edit.rowCount(); ++row)
    if (!editRowPaired[static_cast<std::size_t>(row)]) result.unpairedEditRows_.push_back(row);
  return result;
}

std::optional<int> NextDifferingPage(const Comparison& comparison, int page) {
  const std::vector<int>& pages = comparison.differingPages();
  // Strictly after the page, which need not be in the list itself: with 2, 5 and 9, page 5 gives 9
  // and page 6 also gives 9.
  const auto it = std::upper_bound(pages.begin(), pages.end(), page);
  if (it == pages.end()) return std::nullopt;
  return *it;
}

std::optional<int> PreviousDifferingPage(const Comparison& comparison, int page) {
  const std::vector<int>& pages = comparison.differingPages();
  // The first entry not before the page; the one preceding it is the answer, so with 2, 5 and 9,
  // page 5 gives 2.
  const auto it = std::lower_bound(pages.begin(), pages.end(), page);
  if (it == pages.begin()) return std::nullopt;
  return *(it - 1);
}

}  // namespace mobstat::compare
