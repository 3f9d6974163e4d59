/*
 * Translates between the merge plan and the merge dialog. RequestOf turns the plan's row numbers
 * into pages and texts, and ChoicesOf turns the answer back into one side per conflict. Position
 * alone ties the two: resolution k belongs to the k-th conflict pushed.
 */
#include "upstream/merge_request.h"

#include "db/columns.h"

namespace mobstat::upstream {

namespace {

ui::MergeMonster MonsterOf(const db::MonsterTable& table, int row, int page) {
  return {page, std::string(table.value(row, db::colId)),
          std::string(table.value(row, db::colName))};
}

}  // namespace

ui::MergeRequest RequestOf(const merge::Plan& plan, const merge::Tables& t) {
  ui::MergeRequest request;
  request.taken = plan.takenCount();
  request.kept = plan.keptCount;
  request.conflicts.reserve(plan.conflictCount());
  for (const merge::MonsterMerge& m : plan.monsters) {
    for (const int column : compare::ColumnsOf(m.conflicts)) {
      ui::MergeConflict c;
      // Row 1 is the header line, so row 2 is page 1.
      c.page = m.upstreamRow - 1;
      c.id = t.upstream.value(m.upstreamRow, db::colId);
      c.name = t.upstream.value(m.upstreamRow, db::colName);
      c.column = column;
      c.label = db::ColumnByNumber(column).label;
      // Row 0 means no base row to read, so c.base is left as constructed.
      if (m.baseRow != 0) c.base = std::string(t.base.value(m.baseRow, column));
      c.original = t.upstream.value(m.upstreamRow, column);
      c.edit = t.edit.value(m.editRow, column);
      request.conflicts.push_back(std::move(c));
    }
  }
  for (const int row : plan.added) request.added.push_back(MonsterOf(t.upstream, row, row - 1));
  // Gone from upstream, so named from the edit row, with page 0 for none.
  for (const merge::RemovedUpstream& r : plan.removedUpstream)
    request.removedUpstream.push_back(MonsterOf(t.edit, r.editRow, 0));
  for (const merge::RemovedInEdit& r : plan.removedInEdit)
    request.removedInEdit.push_back(MonsterOf(t.upstream, r.upstreamRow, r.upstreamRow - 1));
  return request;
}

std::vector<merge::Side> ChoicesOf(const ui::MergeAnswer& answer, std::size_t conflicts) {
  std::vector<merge::Side> choices(conflicts, merge::Side::Edit);
  // With 3 conflicts and the one resolution Original, this gives Upstream, Edit, Edit; surplus
  // resolutions are ignored.
  for (std::size_t k = 0; k < conflicts && k < answer.resolutions.size(); ++k)
    if (answer.resolutions[k] == ui::MergeSide::Original) choices[k] = merge::Side::Upstream;
  return choices;
}

}  // namespace mobstat::upstream
