/*
 * Compares the three tables and records what a merge would do, without changing any of them.
 * MakePlan indexes each table by key, then walks EDIT to find monsters to merge or removed
 * upstream, and UPSTREAM to find those added or removed in the edit. MergeColumns sorts the
 * differing columns of a shared monster into taken, kept and conflicting. The plan's counts are
 * summed from those column sets on demand.
 */
#include <array>
#include <numeric>
#include <string_view>

#include "db/columns.h"
#include "merge/merge.h"

namespace mobstat::merge {

std::size_t Plan::takenCount() const {
  return std::accumulate(monsters.begin(), monsters.end(), std::size_t{0},
                         [](std::size_t n, const MonsterMerge& m) { return n + m.taken.count(); });
}

std::size_t Plan::conflictCount() const {
  return std::accumulate(
      monsters.begin(), monsters.end(), std::size_t{0},
      [](std::size_t n, const MonsterMerge& m) { return n + m.conflicts.count(); });
}

namespace {

// One monster of UPSTREAM and EDIT, column by column; kept changes are counted. The rows' values
// are taken once each; kept file bytes are looked at only where a table keeps any.
MonsterMerge MergeColumns(const Tables& t, int baseRow, int upstreamRow, int editRow,
                          const std::vector<int>& columns, std::size_t& kept) {
  MonsterMerge m{baseRow, upstreamRow, editRow, {}, {}};
  using Row = std::array<std::string_view, db::kColumnCount>;
  Row u, e, b;
  t.upstream.rowValues(upstreamRow, u);
  t.edit.rowValues(editRow, e);
  // With no BASE row, b is never filled; the loop below settles such columns before reading it.
  if (baseRow != 0) t.base.rowValues(baseRow, b);
  const bool bytes =
      t.upstream.keepsFileBytes() || t.edit.keepsFileBytes() || t.base.keepsFileBytes();
  const auto same = [&](const Row& x, const db::MonsterTable& tx, int rx, const Row& y,
                        const db::MonsterTable& ty, int ry, int column) {
    const auto c = static_cast<std::size_t>(column - 1);
    // Equal text is required first, so the costlier stored-value check runs only for matching
    // text, and only when some table keeps file bytes.
    if (x[c] != y[c]) return false;
    return !bytes || compare::SameStoredValue(tx, rx, ty, ry, column);
  };
  for (const int column : columns) {
    // Both sides agree, even if both moved away from BASE, so nothing is taken or counted as kept.
    // Otherwise, with b=10: u=12, e=10 is taken; u=10, e=15 is kept; u=12, e=15 is a conflict.
    if (same(u, t.upstream, upstreamRow, e, t.edit, editRow, column)) continue;
    const auto bit = static_cast<std::size_t>(column - 1);
    if (baseRow == 0) {
      m.conflicts.set(bit);
    } else if (same(b, t.base, baseRow, e, t.edit, editRow, column)) {
      m.taken.set(bit);
    } else if (same(b, t.base, baseRow, u, t.upstream, upstreamRow, column)) {
      ++kept;
    } else {
      m.conflicts.set(bit);
    }
  }
  return m;
}

}  // namespace

Plan MakePlan(const Tables& t, ColumnSet columns) {
  Plan plan;
  const compare::KeyIndex base = compare::IndexKeys(t.base);
  // The loops below read keys by row for UPSTREAM and EDIT; BASE is only searched, so its keys
  // needn't be kept.
  const compare::KeyIndex upstream = compare::IndexKeys(t.upstream, /*keepKeys=*/true);
  const compare::KeyIndex edit = compare::IndexKeys(t.edit, /*keepKeys=*/true);
  const std::vector<int> merged = compare::ColumnsOf(columns);

  for (int row = 2; row <= t.edit.rowCount(); ++row) {
    // A later row of a duplicated Mob ID is left as it is.
    if (!edit.isFirst[static_cast<std::size_t>(row)]) continue;
    const std::string& key = edit.keys[static_cast<std::size_t>(row)];
    const int baseRow = base.find(key);
    const int upstreamRow = upstream.find(key);
    if (upstreamRow != 0) {
      MonsterMerge m = MergeColumns(t, baseRow, upstreamRow, row, merged, plan.keptCount);
      // A monster with only kept changes has raised keptCount but needs no entry, as its EDIT row
      // already holds the result.
      if (m.taken.any() || m.conflicts.any()) plan.monsters.push_back(m);
    } else if (baseRow != 0) {
      plan.removedUpstream.push_back({baseRow, row});
    }
  }
  for (int row = 2; row <= t.upstream.rowCount(); ++row) {
    if (!upstream.isFirst[static_cast<std::size_t>(row)]) continue;
    const std::string& key = upstream.keys[static_cast<std::size_t>(row)];
    // Monsters found in EDIT were handled by the first loop; find gives 0 for no row.
    if (edit.find(key) != 0) continue;
    if (const int baseRow = base.find(key); baseRow != 0)
      plan.removedInEdit.push_back({baseRow, row});
    else
      plan.added.push_back(row);
  }
  plan.headerFromUpstream = t.edit.rowCount() == 0 && !plan.added.empty();
  plan.baseDuplicates = base.duplicates;
  plan.upstreamDuplicates = upstream.duplicates;
  plan.editDuplicates = edit.duplicates;
  return plan;
}

}  // namespace mobstat::merge
