#pragma once
// Small helpers shared by the database tests: building records and looking at tables whole.

#include <string>
#include <vector>

#include "db/monster_table.h"

namespace mobstat::db::test {

using Row = std::vector<std::string>;

// The bytes ",4,5,...,29": fields 4 to 29 of a record whose values are their column numbers.
std::string Tail();
// A row of 29 values: the three given, then "4" .. "29".
Row RowOf(std::string id, std::string link, std::string name);
// Every value of the table, row by row.
std::vector<Row> Values(const MonsterTable& table);
// A table holding the given rows (each of 29 values), set as edited values.
MonsterTable TableOf(const std::vector<Row>& rows);

}  // namespace mobstat::db::test
