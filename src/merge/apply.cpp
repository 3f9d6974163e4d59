/*
 * Turns a merge plan and the user's conflict choices into the rows of the merged table.
 * ForEachMergedRow does the work and hands each row to a callback as cell references, so a caller
 * can write rows out without building a table; Apply is the caller that copies them into one.
 * Plan, tables and choices must belong together, since the plan's row numbers index straight into
 * the tables.
 */
#include <stdexcept>

#include "merge/merge.h"

namespace mobstat::merge {

namespace {

Cells WholeRow(const db::MonsterTable& table, int row) {
  Cells cells;
  cells.fill({&table, row});
  return cells;
}

void CheckChoices(const Plan& plan, const std::vector<Side>& choices) {
  if (choices.size() != plan.conflictCount())
    throw std::invalid_argument("merge: one choice per conflict");
}

}  // namespace

void ForEachMergedRow(const Plan& plan, const Tables& t, const std::vector<Side>& choices,
                      bool dropRemovedUpstream, const std::function<void(const Cells&)>& each) {
  CheckChoices(plan, choices);
  // Per EDIT row: the monster merged into it, or none; dropped or not.
  const auto rows = static_cast<std::size_t>(t.edit.rowCount()) + 1;
  // Indexed by EDIT's 1-based row number, hence the extra slot; slot 0 stays unused.
  std::vector<const MonsterMerge*> mergedInto(rows, nullptr);
  std::vector<std::size_t> firstChoice(rows, 0);
  std::vector<bool> dropped(rows, false);
  std::size_t next = 0;
  for (const MonsterMerge& m : plan.monsters) {
    const auto at = static_cast<std::size_t>(m.editRow);
    mergedInto[at] = &m;
    // Conflicts of 2 and 3 in the first two monsters give starts 0 and 2. Storing the start lets a
    // dropped row be skipped without shifting later choices.
    firstChoice[at] = next;
    next += m.conflicts.count();
  }
  if (dropRemovedUpstream)
    for (const RemovedUpstream& r : plan.removedUpstream)
      dropped[static_cast<std::size_t>(r.editRow)] = true;

  if (plan.headerFromUpstream && t.upstream.rowCount() > 0) each(WholeRow(t.upstream, 1));
  for (int row = 1; row <= t.edit.rowCount(); ++row) {
    const auto at = static_cast<std::size_t>(row);
    if (dropped[at]) continue;
    Cells cells = WholeRow(t.edit, row);
    if (const MonsterMerge* m = mergedInto[at]) {
      std::size_t choice = firstChoice[at];
      for (std::size_t c = 0; c < cells.size(); ++c) {
        bool fromUpstream = m->taken.test(c);
        // The index advances for either side chosen, keeping choices in step with ascending
        // columns.
        if (m->conflicts.test(c)) fromUpstream = choices[choice++] == Side::Upstream;
        if (fromUpstream) cells[c] = {&t.upstream, m->upstreamRow};
      }
    }
    each(cells);
  }
  for (const int row : plan.added) each(WholeRow(t.upstream, row));
}

db::MonsterTable Apply(const Plan& plan, const Tables& t, const std::vector<Side>& choices,
                       bool dropRemovedUpstream) {
  db::MonsterTable result;
  ForEachMergedRow(plan, t, choices, dropRemovedUpstream,
                   [&result](const Cells& cells) { result.addCopiedRow(cells); });
  return result;
}

bool ChangesNothing(const Plan& plan, const std::vector<Side>& choices, bool dropRemovedUpstream) {
  CheckChoices(plan, choices);
  // Kept user changes don't count here, as they already stand in EDIT.
  if (plan.takenCount() != 0 || !plan.added.empty()) return false;
  if (dropRemovedUpstream && !plan.removedUpstream.empty()) return false;
  for (const Side side : choices)
    if (side == Side::Upstream) return false;
  return true;
}

}  // namespace mobstat::merge
