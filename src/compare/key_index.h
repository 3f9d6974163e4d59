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
  // With keepKeys: each row's key (keys[row], rows 2 and up), and whether it is the first row
  // of its key, so that a caller walking the rows need not make the keys again.
  std::vector<std::string> keys;
  std::vector<bool> isFirst;

  // The first row holding the key, or 0.
  int find(const std::string& key) const {
    const auto it = firstRow.find(key);
    return it == firstRow.end() ? 0 : it->second;
  }
};

KeyIndex IndexKeys(const db::MonsterTable& table, bool keepKeys = false);

// The values are the same as stored: equal texts read from different bytes (bytes invalid in
// code page 932) differ, as the text alone cannot give those bytes back.
// Inline: a merge asks it for every column of every monster, and most values are equal texts of
// tables that keep no file bytes at all.
inline bool SameStoredValue(const db::MonsterTable& a, int rowA, const db::MonsterTable& b,
                            int rowB, int column) {
  if (a.value(rowA, column) != b.value(rowB, column)) return false;
  if (!a.keepsFileBytes() && !b.keepsFileBytes()) return true;
  const std::string* bytesA = a.fileBytes(rowA, column);
  const std::string* bytesB = b.fileBytes(rowB, column);
  if (bytesA == nullptr && bytesB == nullptr) return true;
  return bytesA != nullptr && bytesB != nullptr && *bytesA == *bytesB;
}

}  // namespace mobstat::compare
