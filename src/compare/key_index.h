#pragma once
// The index by which two or more tables pair their monsters: rows 2.. of a table by pairing key
// (compare::PairingKey), the first row of each key and the keys held more than once. The
// comparison and the merge pair by this one index.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/monster_table.h"

namespace mobstat::compare {

// The text by which Mob IDs pair: blanks trimmed, letter case folded.
std::string PairingKey(std::string_view mobId);

struct DuplicateId {
  std::string id;         // as the first of its rows holds it
  std::vector<int> rows;  // ascending, two or more
};

struct KeyIndex {
  std::unordered_map<std::string, int> firstRow;
  // In the order of their first rows, as a reader of the file meets them.
  std::vector<DuplicateId> duplicates;

  // The first row holding the key, or 0.
  int find(const std::string& key) const {
    const auto it = firstRow.find(key);
    return it == firstRow.end() ? 0 : it->second;
  }
};

KeyIndex IndexKeys(const db::MonsterTable& table);

// The values are the same as stored: equal texts read from different bytes (bytes invalid in
// code page 932) differ, as the text alone cannot give those bytes back.
bool SameStoredValue(const db::MonsterTable& a, int rowA, const db::MonsterTable& b, int rowB,
                     int column);

}  // namespace mobstat::compare
