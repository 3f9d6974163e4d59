// The table's rows and the file bytes it keeps beside values that do not round-trip.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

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

// A whole row set at once keeps the file bytes of the values it leaves as they were, takes the
// given ones for the values it changes, and moves the revision only when a value changed.
TEST(MonsterTableTest, WholeRowKeepsTheBytesOfUnchangedValues) {
  MonsterTable table;
  table.addRow();
  table.setReadValue(1, 2, "纊", std::string("\xED\x40"));
  table.setReadValue(1, 3, "纊", std::string("\xED\x40"));
  std::array<MonsterTable::RowValue, kColumnCount> values;
  for (int column = 1; column <= kColumnCount; ++column)
    values[column - 1].text = table.value(1, column);
  const auto before = table.revision();
  table.setRow(1, values);
  EXPECT_EQ(table.revision(), before);

  const std::string pasted = "\xFA\x5C";
  const std::string ignored = "\x81\x5C";
  values[1] = {"纊", &ignored};  // unchanged: its own bytes stay
  values[2] = {"髙", nullptr};
  values[3] = {"﨑", &pasted};
  table.setRow(1, values);
  EXPECT_NE(table.revision(), before);
  ASSERT_NE(table.fileBytes(1, 2), nullptr);
  EXPECT_EQ(*table.fileBytes(1, 2), "\xED\x40");
  EXPECT_EQ(table.fileBytes(1, 3), nullptr);
  ASSERT_NE(table.fileBytes(1, 4), nullptr);
  EXPECT_EQ(*table.fileBytes(1, 4), pasted);
  EXPECT_EQ(table.value(1, 3), "髙");
  EXPECT_EQ(table.value(1, 4), "﨑");
}

// Work derived from a table (the comparison of two tables) is made again only when a revision
// moved; a revision that stayed while the values changed would show stale results.
TEST(MonsterTableTest, RevisionMovesWithEveryChangeAndOnlyThen) {
  MonsterTable table;
  table.addRow();
  const auto first = table.revision();
  EXPECT_EQ(table.revision(), first);
  table.setValue(1, 1, "");  // the value it holds
  EXPECT_EQ(table.revision(), first);
  table.setValue(1, 1, "x");
  const auto second = table.revision();
  EXPECT_NE(second, first);

  MonsterTable copy = table;
  EXPECT_EQ(copy.revision(), second);  // the same content
  copy.setValue(1, 1, "y");
  EXPECT_NE(copy.revision(), second);
  EXPECT_EQ(table.revision(), second);

  MonsterTable moved = std::move(table);
  EXPECT_EQ(moved.revision(), second);
  EXPECT_NE(table.revision(), second);  // NOLINT: the moved-from table is empty now

  MonsterTable other;
  other.addRow();
  for (const auto change : {+[](MonsterTable& t) { t.addRow(); },
                            +[](MonsterTable& t) { t.setReadValue(1, 2, "a", std::nullopt); },
                            +[](MonsterTable& t) { t.clear(); }}) {
    const auto before = other.revision();
    change(other);
    EXPECT_NE(other.revision(), before);
  }
}

// The rows share one buffer: replacing values of every length, in any order, also from another
// value of the same table, and the packing that follows many replacements, must leave each
// value as a plain table of strings holds it.
TEST(MonsterTableTest, ValuesStayWhatWasSetOverManyReplacements) {
  std::mt19937 random(7);
  MonsterTable table;
  std::vector<std::array<std::string, kColumnCount>> model;
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 20000; ++step) {
    if (model.empty() || pick(50) == 0) {
      table.addRow();
      model.emplace_back();
      continue;
    }
    const int row = 1 + pick(static_cast<int>(model.size()));
    if (pick(10) == 0) {  // the whole row at once: some values kept, some from the table
      std::array<MonsterTable::RowValue, kColumnCount> values;
      std::array<std::string, kColumnCount> texts;
      for (int column = 1; column <= kColumnCount; ++column) {
        const int fromRow = 1 + pick(static_cast<int>(model.size()));
        switch (pick(3)) {
          case 0:
            texts[column - 1] = model[row - 1][column - 1];
            values[column - 1].text = table.value(row, column);
            break;
          case 1:
            texts[column - 1] = model[fromRow - 1][column - 1];
            values[column - 1].text = table.value(fromRow, column);
            break;
          default:
            texts[column - 1].assign(static_cast<std::size_t>(pick(40)), 'x');
            values[column - 1].text = texts[column - 1];
        }
      }
      table.setRow(row, values);
      model[row - 1] = texts;
      continue;
    }
    const int column = 1 + pick(kColumnCount);
    std::string text;
    if (pick(4) == 0) {
      const int fromRow = 1 + pick(static_cast<int>(model.size()));
      const int fromColumn = 1 + pick(kColumnCount);
      text = model[fromRow - 1][fromColumn - 1];
      table.setValue(row, column, table.value(fromRow, fromColumn));  // a view into the table
    } else {
      text.assign(static_cast<std::size_t>(pick(3) == 0 ? pick(200) : pick(6)),
                  static_cast<char>('a' + pick(26)));
      table.setValue(row, column, text);
    }
    model[row - 1][column - 1] = text;
  }
  ASSERT_EQ(table.rowCount(), static_cast<int>(model.size()));
  for (int row = 1; row <= table.rowCount(); ++row)
    for (int column = 1; column <= kColumnCount; ++column)
      ASSERT_EQ(table.value(row, column), model[row - 1][column - 1]) << row << "," << column;
}

// An empty row added after the last row points at the buffer's end; that row shrinking in place
// leaves it pointing past the end, and the packing that follows must not read from there.
TEST(MonsterTableTest, PackingAfterTheLastRowShrankBeforeAnEmptyRow) {
  MonsterTable table;
  table.addRow();
  table.addRow();
  table.setValue(1, 1, "a");
  table.setValue(2, 1, std::string(100000, 'b'));
  table.setValue(1, 1, std::string(5000, 'c'));
  table.setValue(2, 2, "d");  // row 2 moves to the end, its old bytes unused
  table.addRow();
  table.setValue(2, 1, "");  // row 2 shrinks in place, and the buffer is packed
  EXPECT_EQ(table.value(1, 1), std::string(5000, 'c'));
  EXPECT_EQ(table.value(2, 1), "");
  EXPECT_EQ(table.value(2, 2), "d");
  for (int column = 1; column <= kColumnCount; ++column) EXPECT_EQ(table.value(3, column), "");
  table.setValue(3, 1, "e");
  EXPECT_EQ(table.value(3, 1), "e");
  EXPECT_EQ(table.value(2, 2), "d");
}

}  // namespace
}  // namespace mobstat::db
