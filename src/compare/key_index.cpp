#include "compare/key_index.h"

#include <algorithm>

#include "db/columns.h"
#include "db/mob_id.h"

namespace mobstat::compare {

std::string PairingKey(std::string_view mobId) {
  // The window's edit-row lookup pairs by the same key.
  return db::MobIdKey(mobId);
}

KeyIndex IndexKeys(const db::MonsterTable& table) {
  KeyIndex index;
  index.firstRow.reserve(static_cast<std::size_t>(std::max(0, table.rowCount() - 1)));
  std::unordered_map<int, std::size_t> duplicateOfFirstRow;
  for (int row = 2; row <= table.rowCount(); ++row) {
    const auto [it, isFirst] =
        index.firstRow.try_emplace(PairingKey(table.value(row, db::colId)), row);
    if (isFirst) continue;
    const auto [dup, isNew] = duplicateOfFirstRow.try_emplace(it->second, index.duplicates.size());
    if (isNew)
      index.duplicates.push_back({std::string(table.value(it->second, db::colId)), {it->second}});
    index.duplicates[dup->second].rows.push_back(row);
  }
  std::sort(index.duplicates.begin(), index.duplicates.end(),
            [](const DuplicateId& a, const DuplicateId& b) { return a.rows[0] < b.rows[0]; });
  return index;
}

bool SameStoredValue(const db::MonsterTable& a, int rowA, const db::MonsterTable& b, int rowB,
                     int column) {
  if (a.value(rowA, column) != b.value(rowB, column)) return false;
  const std::string* bytesA = a.fileBytes(rowA, column);
  const std::string* bytesB = b.fileBytes(rowB, column);
  if (bytesA == nullptr && bytesB == nullptr) return true;
  return bytesA != nullptr && bytesB != nullptr && *bytesA == *bytesB;
}

}  // namespace mobstat::compare
