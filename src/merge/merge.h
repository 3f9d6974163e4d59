#pragma once
// The three-way merge that carries an upstream update over an edited database: BASE is the
// release EDIT was made from, UPSTREAM the new release, EDIT the user's copy. The window's
// "更新を取り込む" and the command line's merge both run it.
//
//   merge::Plan plan = merge::MakePlan({base, upstream, edit});
//   std::vector<merge::Side> choices(plan.conflictCount(), merge::Side::Edit);
//   db::MonsterTable merged = merge::Apply(plan, {base, upstream, edit}, choices, false);
//
// - Monsters pair by compare::IndexKeys (the first row of a Mob ID counts in each file; the
//   header line, row 1, is never a monster).
// - Each monster of both UPSTREAM and EDIT is merged column by column over the chosen columns,
//   with b, u, e its values as stored (compare::SameStoredValue): u = e unchanged; in BASE with
//   e = b, u != b: taken (u); in BASE with u = b, e != b: kept (e); otherwise a conflict.
// - A monster of UPSTREAM only (not in BASE, not in EDIT) is added, with UPSTREAM's values; of
//   BASE and UPSTREAM only: removed in the edit (left out); of BASE and EDIT only: removed
//   upstream (kept, or dropped); of EDIT only: the user's own (kept). Of BASE only: nothing.
// - The merged table keeps EDIT's rows in EDIT's order (its header line and its later rows of a
//   duplicated Mob ID included), then the added monsters in UPSTREAM's order. Every value that
//   the merge does not change keeps its text and its file bytes; a value taken from UPSTREAM
//   comes with UPSTREAM's file bytes.
// The tables are not kept: a Plan holds row numbers and column sets only.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "compare/comparison.h"
#include "compare/key_index.h"
#include "db/monster_table.h"

namespace mobstat::merge {

using compare::ColumnSet;

struct Tables {
  const db::MonsterTable& base;
  const db::MonsterTable& upstream;
  const db::MonsterTable& edit;
};

// A monster of UPSTREAM and EDIT with a taken or a conflicting column.
struct MonsterMerge {
  int baseRow = 0;  // 0: not in BASE
  int upstreamRow = 0;
  int editRow = 0;
  ColumnSet taken;      // u written over e
  ColumnSet conflicts;  // decided by a person (or a preference)
};

// A monster of BASE and UPSTREAM that EDIT lacks.
struct RemovedInEdit {
  int baseRow = 0;
  int upstreamRow = 0;
};

// A monster of BASE and EDIT that UPSTREAM lacks.
struct RemovedUpstream {
  int baseRow = 0;
  int editRow = 0;
};

struct Plan {
  std::vector<MonsterMerge> monsters;            // in EDIT's order
  std::vector<int> added;                        // UPSTREAM rows, in UPSTREAM's order
  std::vector<RemovedInEdit> removedInEdit;      // in UPSTREAM's order
  std::vector<RemovedUpstream> removedUpstream;  // in EDIT's order
  std::size_t keptCount = 0;                     // the user's own changes kept (fields)
  std::vector<compare::DuplicateId> baseDuplicates;
  std::vector<compare::DuplicateId> upstreamDuplicates;
  std::vector<compare::DuplicateId> editDuplicates;
  // The merged table starts with UPSTREAM's header line, as EDIT has none (an empty file): an
  // added monster must not become the header.
  bool headerFromUpstream = false;

  std::size_t takenCount() const;
  // Conflicts are numbered in plan order: monster by monster, columns ascending.
  std::size_t conflictCount() const;
};

Plan MakePlan(const Tables& tables, ColumnSet columns = compare::AllColumns());

enum class Side { Edit, Upstream };

// One choice per conflict in plan order (throws std::invalid_argument for any other count).
// `dropRemovedUpstream` leaves out EDIT's first row of every monster removed upstream.
db::MonsterTable Apply(const Plan& plan, const Tables& tables, const std::vector<Side>& choices,
                       bool dropRemovedUpstream);

// The rows of the table Apply makes, in order, each as the 29 cells its values are copied from:
// what writing the merge needs without the table itself.
using Cells = std::array<db::MonsterTable::Cell, db::kColumnCount>;
void ForEachMergedRow(const Plan& plan, const Tables& tables, const std::vector<Side>& choices,
                      bool dropRemovedUpstream, const std::function<void(const Cells&)>& each);

// Applying would leave EDIT's rows and values as they are.
bool ChangesNothing(const Plan& plan, const std::vector<Side>& choices, bool dropRemovedUpstream);

}  // namespace mobstat::merge
