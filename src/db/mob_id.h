#pragma once
// Which edit row belongs to an original monster: the first row after the header line whose Mob
// ID is the same, blanks around it trimmed and letter case ignored. The window's edit-row lookup
// and any comparison of the two tables pair by this one rule.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/monster_table.h"

namespace mobstat::db {

// The form of a Mob ID under which two IDs are the same: blanks (spaces, tabs) trimmed at both
// ends, letter case folded (FoldCase).
std::string MobIdKey(std::string_view id);

// The first position of every Mob ID in a list of them, position 0 (the header line's field)
// left out.
class MobIdIndex {
 public:
  MobIdIndex() = default;
  // ids[k] is the Mob ID at position k.
  explicit MobIdIndex(const std::vector<std::string>& ids);
  // The Mob IDs of a table's rows: position k is row k + 1.
  static MobIdIndex OfTable(const MonsterTable& table);

  // The first position after 0 whose Mob ID is the same as `id`, or -1.
  int find(std::string_view id) const;

 private:
  void add(std::string_view id, int position);
  std::unordered_map<std::string, int> first_;
};

}  // namespace mobstat::db
