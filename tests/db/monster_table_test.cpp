// The table's rows and the file bytes it keeps beside values that do not round-trip.

#include <gtest/gtest.h>

#include "db/failure.h"
#include "db/monster_table.h"

namespace mobstat::db {
namespace {

TEST(MonsterTableTest, RowsAndBounds) {
  MonsterTable table;
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(table.addRow(), 1);
  EXPECT_EQ(table.addRow(), 2);
  EXPECT_EQ(table.value(2, 29), "");
  for (const auto& [row, column] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 30}}) {
    try {
      table.value(row, column);
      ADD_FAILURE() << row << "," << column;
    } catch (const Failure& f) {
      EXPECT_EQ(f.number(), 9);
    }
  }
  table.clear();
  EXPECT_EQ(table.rowCount(), 0);
}

TEST(MonsterTableTest, FileBytesStayUntilTheTextChanges) {
  MonsterTable table;
  table.addRow();
  table.setReadValue(1, 2, "纊", std::string("\xED\x40"));
  table.setReadValue(1, 3, "x", std::nullopt);
  ASSERT_NE(table.fileBytes(1, 2), nullptr);
  EXPECT_EQ(*table.fileBytes(1, 2), "\xED\x40");
  EXPECT_EQ(table.fileBytes(1, 3), nullptr);

  table.setValue(1, 2, "纊");
  EXPECT_NE(table.fileBytes(1, 2), nullptr);
  table.setValue(1, 2, "纊!");
  EXPECT_EQ(table.fileBytes(1, 2), nullptr);
  table.setValue(1, 2, "纊");
  EXPECT_EQ(table.fileBytes(1, 2), nullptr) << "dropped bytes do not come back";

  table.addRow();
  table.setReadValue(2, 2, "\uFFFD", std::string("\x80"));
  table.clear();
  table.addRow();
  EXPECT_EQ(table.fileBytes(1, 2), nullptr);
}

}  // namespace
}  // namespace mobstat::db
