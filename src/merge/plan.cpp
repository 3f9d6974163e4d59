#include <numeric>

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

// One monster of UPSTREAM and EDIT, column by column; kept changes are counted.
MonsterMerge MergeColumns(const Tables& t, int baseRow, int upstreamRow, int editRow,
                          const std::vector<int>& columns, std::size_t& kept) {
  MonsterMerge m{baseRow, upstreamRow, editRow, {}, {}};
  for (const int column : columns) {
    if (compare::SameStoredValue(t.upstream, upstreamRow, t.edit, editRow, column)) continue;
    const auto bit = static_cast<std::size_t>(column - 1);
    if (baseRow == 0) {
      m.conflicts.set(bit);
    } else if (compare::SameStoredValue(t.base, baseRow, t.edit, editRow, column)) {
      m.taken.set(bit);
    } else if (compare::SameStoredValue(t.base, baseRow, t.upstream, upstreamRow, column)) {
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
  const compare::KeyIndex upstream = compare::IndexKeys(t.upstream);
  const compare::KeyIndex edit = compare::IndexKeys(t.edit);
  const std::vector<int> merged = compare::ColumnsOf(columns);

  for (int row = 2; row <= t.edit.rowCount(); ++row) {
    const std::string key = compare::PairingKey(t.edit.value(row, db::colId));
    if (edit.find(key) != row) continue;  // a later row of a duplicated Mob ID: left as it is
    const int baseRow = base.find(key);
    const int upstreamRow = upstream.find(key);
    if (upstreamRow != 0) {
      MonsterMerge m = MergeColumns(t, baseRow, upstreamRow, row, merged, plan.keptCount);
      if (m.taken.any() || m.conflicts.any()) plan.monsters.push_back(m);
    } else if (baseRow != 0) {
      plan.removedUpstream.push_back({baseRow, row});
    }
  }
  for (int row = 2; row <= t.upstream.rowCount(); ++row) {
    const std::string key = compare::PairingKey(t.upstream.value(row, db::colId));
    if (upstream.find(key) != row || edit.find(key) != 0) continue;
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
