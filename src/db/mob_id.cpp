/*
 * Pairs monsters by Mob ID through a hash map from normalised ID to position. Filling and lookup
 * both go through MobIdKey, so they share one notion of sameness.
 */
#include "db/mob_id.h"

#include "db/columns.h"
#include "db/letter_case.h"
#include "db/numbers.h"

namespace mobstat::db {

std::string MobIdKey(std::string_view id) {
  return FoldCase(TrimBlanks(id));
}

MobIdIndex::MobIdIndex(const std::vector<std::string>& ids) {
  first_.reserve(ids.size());
  for (std::size_t k = 1; k < ids.size(); ++k) add(ids[k], static_cast<int>(k));
}

MobIdIndex MobIdIndex::OfTable(const MonsterTable& table) {
  MobIdIndex index;
  index.first_.reserve(static_cast<std::size_t>(table.rowCount()));
  // Row 1 is the header line, so row 2 becomes position 1.
  for (int row = 2; row <= table.rowCount(); ++row) index.add(table.value(row, colId), row - 1);
  return index;
}

void MobIdIndex::add(std::string_view id, int position) {
  // Positions come in increasing order, so the first to claim a key keeps it.
  first_.try_emplace(MobIdKey(id), position);
}

// A blank ID is a key too: it finds the first position whose ID is blank.
int MobIdIndex::find(std::string_view id) const {
  const auto it = first_.find(MobIdKey(id));
  return it == first_.end() ? -1 : it->second;
}

}  // namespace mobstat::db
