/*
 * Builds records whose fields from the fourth on hold their own column numbers, so a value that
 * lands in the wrong column fails a comparison, and turns whole tables into plain rows of strings
 * and back.
 */
#include "table_support.h"

namespace mobstat::db::test {

std::string Tail() {
  std::string tail;
  for (int column = 4; column <= kColumnCount; ++column) tail += "," + std::to_string(column);
  return tail;
}

Row RowOf(std::string id, std::string link, std::string name) {
  Row row = {std::move(id), std::move(link), std::move(name)};
  for (int column = 4; column <= kColumnCount; ++column) row.push_back(std::to_string(column));
  return row;
}

std::vector<Row> Values(const MonsterTable& table) {
  std::vector<Row> rows;
  for (int row = 1; row <= table.rowCount(); ++row) {
    Row values;
    for (int column = 1; column <= kColumnCount; ++column) {
      values.emplace_back(table.value(row, column));
    }
    rows.push_back(std::move(values));
  }
  return rows;
}

MonsterTable TableOf(const std::vector<Row>& rows) {
  MonsterTable table;
  for (const Row& values : rows) {
    const int row = table.addRow();
    for (int column = 1; column <= kColumnCount; ++column) {
      // Columns count from 1 and vector positions from 0; at() throws std::out_of_range for a row
      // that is too short instead of reading past its end.
      table.setValue(row, column, values.at(column - 1));
    }
  }
  return table;
}

}  // namespace mobstat::db::test
