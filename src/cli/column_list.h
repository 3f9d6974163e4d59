#pragma once
// The --columns LIST: numbers, ranges, labels and "all", resolved against ORIGINAL's header.

#include <string>
#include <string_view>
#include <vector>

#include "db/monster_table.h"

namespace mobstat::cli {

// The columns named, ascending and each once. Labels are those of `original`'s header line
// (row 1) and the window's own labels, letter case and blanks around them ignored. Throws
// UsageError for a name that fits no column or more than one.
std::vector<int> ParseColumnList(std::string_view list, const db::MonsterTable& original);

// The label of a column in the table's header line as read, or the window's label when the
// table has no header line.
std::string HeaderLabel(const db::MonsterTable& table, int column);

}  // namespace mobstat::cli
