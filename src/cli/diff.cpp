/*
 * Builds the data behind the diff report: pairs the two tables over the chosen columns, collects
 * ORIGINAL's header labels, and splits EDIT's unpaired rows into extra monsters and a count of
 * later duplicates.
 */
#include "cli/diff.h"

#include <unordered_set>

#include "cli/column_list.h"
#include "db/columns.h"

namespace mobstat::cli {

Differences Diff(const LoadedFile& original, const LoadedFile& edit,
                 const std::vector<int>& columns) {
  compare::ColumnSet counted;
  // Columns count from 1 and the set's bits from 0: column 3 sets bit 2.
  for (const int column : columns) counted.set(static_cast<std::size_t>(column - 1));
  Differences d;
  // Only pointers are kept, so both files must outlive the result.
  d.original = &original;
  d.edit = &edit;
  d.comparison = compare::Compare(original.table, edit.table, counted);
  d.labels.resize(db::kColumnCount + 1);
  for (int column = 1; column <= db::kColumnCount; ++column)
    d.labels[static_cast<std::size_t>(column)] = HeaderLabel(original.table, column);

  const db::MonsterTable& o = original.table;
  const db::MonsterTable& e = edit.table;
  std::unordered_set<std::string> originalKeys;
  originalKeys.reserve(static_cast<std::size_t>(d.comparison.pageCount()));
  for (int row = 2; row <= o.rowCount(); ++row)
    originalKeys.insert(compare::PairingKey(o.value(row, db::colId)));
  for (const int row : d.comparison.unpairedEditRows()) {
    if (originalKeys.count(compare::PairingKey(e.value(row, db::colId))) != 0) {
      ++d.unpairedDuplicates;
    } else {
      d.extraRows.push_back(row);
    }
  }
  return d;
}

}  // namespace mobstat::cli
