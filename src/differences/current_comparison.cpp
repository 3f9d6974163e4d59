#include <memory>

#include "differences/differences.h"
#include "differences/state.h"

namespace mobstat::differences {

const compare::Comparison& CurrentComparison(ui::QuarnMobStatDBCT& w) {
  // The lookup pairs pages with the listed Mob IDs only; an empty list pairs none.
  static const db::MonsterTable kNoRows;
  const bool listed = w.List1L3->count() > 0;
  const std::uint64_t originalRevision = w.originalTable.revision();
  const std::uint64_t editRevision = listed ? w.editTable.revision() : 0;
  State& state = StateOf(w);
  if (!state.comparison || state.originalRevision != originalRevision ||
      state.editRevision != editRevision) {
    state.comparison = std::make_shared<const compare::Comparison>(
        compare::Compare(w.originalTable, listed ? w.editTable : kNoRows));
    state.originalRevision = originalRevision;
    state.editRevision = editRevision;
  }
  return *state.comparison;
}

}  // namespace mobstat::differences
