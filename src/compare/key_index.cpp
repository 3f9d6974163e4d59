/*
 * Builds the key index of a table in one walk over its monster rows, keeping the first row of each
 * key and gathering repeated keys into groups.
 */
#include "compare/key_index.h"

#include <algorithm>

#include "db/columns.h"
#include "db/mob_id.h"

namespace mobstat::compare {

std::string PairingKey(std::string_view mobId) {
  // The window's edit-row lookup pairs by the same key.
  return db::MobIdKey(mobId);
}

KeyIndex IndexKeys(const db::MonsterTable& table, bool keepKeys) {
  KeyIndex index;
  const auto rows = static_cast<std::size_t>(std::max(0, table.rowCount()));
  index.firstRow.reserve(rows);
  if (keepKeys) {
    index.keys.resize(rows + 1);
    index.isFirst.resize(rows + 1);
  }
  // From a key's first row to its group's place in index.duplicates.
  std::unordered_map<int, std::size_t> duplicateOfFirstRow;
  for (int row = 2; row <= table.rowCount(); ++row) {
    std::string key = PairingKey(table.value(row, db::colId));
    // Copied before the key is moved into the map below.
    if (keepKeys) index.keys[static_cast<std::size_t>(row)] = key;
    const auto [it, isFirst] = index.firstRow.try_emplace(std::move(key), row);
    if (keepKeys) index.isFirst[static_cast<std::size_t>(row)] = isFirst;
    if (isFirst) continue;
    const auto [dup, isNew] = duplicateOfFirstRow.try_emplace(it->second, index.duplicates.size());
    if (isNew)
      index.duplicates.push_back({std::string(table.value(it->second, db::colId)), {it->second}});
    index.duplicates[dup->second].rows.push_back(row);
  }
  // Groups open at their second row, so keys A, B, B, A in rows 2 to 5 open B first; sorting by
  // first row puts A ahead. The places held in duplicateOfFirstRow are no longer valid after this.
  std::sort(index.duplicates.begin(), index.duplicates.end(),
            [](const DuplicateId& a, const DuplicateId& b) { return a.rows[0] < b.rows[0]; });
  return index;
}

}  // namespace mobstat::compare
