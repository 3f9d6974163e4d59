#pragma once
// The comparison of the original and the edit table, shared by the window (marks, next and
// previous difference, the list of differences) and the command line's diff.
//
//   compare::Comparison c = compare::Compare(original, edit);            // all 29 columns
//   compare::Compare(original, edit, compare::ColumnSet{}.set(4 - 1));   // only column 4 counts
//
// - Pages are numbered as the window numbers them: page p is original row p + 1, so pages run
//   1 .. original.rowCount() - 1; the header row (row 1) of either table is never a monster.
// - Pairing (PairingKey): a page is paired with the first edit row (2 and up) whose Mob ID
//   (column 1) is the same text as the page's after trimming blanks, letter case ignored (ASCII
//   and full-width letters). Later edit rows with that Mob ID are duplicates and pair with
//   nothing; two pages with the same Mob ID pair with the same edit row.
// - c.page(p).editRow is the paired edit row, 0 for none; c.page(p).differing the columns whose
//   values differ (bit column - 1), restricted to the chosen columns. Values are compared as
//   stored: the same text read from different bytes (bytes invalid in code page 932) differs.
// - c.differingPages(): ascending, the pages with no edit row or with a differing column;
//   NextDifferingPage / PreviousDifferingPage search it.
// - c.unpairedEditRows(): ascending, the edit rows (2 and up) that no page is paired with,
//   duplicates included.
// - c.originalDuplicates(), c.editDuplicates(): each Mob ID (by PairingKey) that more than one
//   row of that table holds, with all its rows ascending, in the order of their first rows.
// The tables are not kept: a Comparison holds row numbers and column sets only.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/key_index.h"
#include "db/monster_table.h"

namespace mobstat::compare {

// Columns 1..29 as bits 0..28.
using ColumnSet = std::bitset<db::kColumnCount>;
inline ColumnSet AllColumns() {
  return ColumnSet{}.set();
}
// The column numbers of a set, ascending.
std::vector<int> ColumnsOf(const ColumnSet& columns);

struct PagePairing {
  int editRow = 0;  // 0: the edit table has no row for the page
  ColumnSet differing;
  bool paired() const { return editRow != 0; }
  // No edit row, or a differing column.
  bool differs() const { return editRow == 0 || differing.any(); }
};

class Comparison {
 public:
  // Pages 1..pageCount().
  int pageCount() const { return static_cast<int>(pages_.size()); }
  // Page 1..pageCount(); anything else fails with number 9.
  const PagePairing& page(int page) const;
  const std::vector<int>& differingPages() const { return differingPages_; }
  const std::vector<int>& unpairedEditRows() const { return unpairedEditRows_; }
  const std::vector<DuplicateId>& originalDuplicates() const { return originalDuplicates_; }
  const std::vector<DuplicateId>& editDuplicates() const { return editDuplicates_; }
  // Nothing differs: every page paired and equal, and every edit row paired.
  bool same() const { return differingPages_.empty() && unpairedEditRows_.empty(); }

 private:
  friend Comparison Compare(const db::MonsterTable&, const db::MonsterTable&, ColumnSet);
  std::vector<PagePairing> pages_;
  std::vector<int> differingPages_;
  std::vector<int> unpairedEditRows_;
  std::vector<DuplicateId> originalDuplicates_;
  std::vector<DuplicateId> editDuplicates_;
};

Comparison Compare(const db::MonsterTable& original, const db::MonsterTable& edit,
                   ColumnSet columns = AllColumns());

// The first differing page after `page`, or none.
std::optional<int> NextDifferingPage(const Comparison& comparison, int page);
// The last differing page before `page`, or none.
std::optional<int> PreviousDifferingPage(const Comparison& comparison, int page);

}  // namespace mobstat::compare
