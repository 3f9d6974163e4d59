// The column table's rules that other parts of the program rely on.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "db/columns.h"
#include "db/failure.h"

namespace mobstat::db {
namespace {

TEST(ColumnsTest, WidgetsFollowTheColumnNumber) {
  for (const ColumnInfo& c : Columns()) {
    SCOPED_TRACE(c.number);
    // Comparing addresses shows that the lookup returns the table's own entry, not a copy.
    EXPECT_EQ(&ColumnByNumber(c.number), &c);
    if (c.number >= 4) {
      // Widget indexes start at 1 for column 4, so column 29 has Text1(26).
      const std::string k = std::to_string(c.number - 3);
      EXPECT_EQ(c.editWidget, "Text1(" + k + ")");
      EXPECT_EQ(c.originalWidget, "Text2(" + k + ")");
    }
    char item[16];
    std::snprintf(item, sizeof item, "mnuKakikae%02d", c.number);
    // Skips the ten letters of "mnuKakikae" and reads the two digits, "03" as 3. This holds for
    // all columns, while the item's digits equal the column number only from column 4 on.
    EXPECT_EQ(ColumnOfPasteItem(std::stoi(std::string(c.pasteItem.substr(10)))), c.number);
    if (c.number > 3) {
      EXPECT_EQ(c.pasteItem, item);
    }
  }
  // Columns() is indexed from 0, hence the number less 1.
  EXPECT_EQ(Columns()[colId - 1].pasteItem, "mnuKakikae03");
  EXPECT_EQ(Columns()[colName - 1].pasteItem, "mnuKakikae01");
  EXPECT_EQ(Columns()[colMode - 1].labelWidget, "Frame1");
  EXPECT_FALSE(Columns()[colName - 1].maxLength.has_value());
  EXPECT_EQ(Columns()[colHp - 1].maxLength, 8);
}

TEST(ColumnsTest, PasteItemsOfTheFirstThreeFollowReadingOrder) {
  EXPECT_EQ(ColumnOfPasteItem(1), colName);
  EXPECT_EQ(ColumnOfPasteItem(2), colLinkName);
  EXPECT_EQ(ColumnOfPasteItem(3), colId);
  EXPECT_EQ(ColumnOfPasteItem(29), colDamageMotion);
  // Numbers just outside the range, 0 and 30, throw instead of yielding a neighbouring column.
  EXPECT_THROW(ColumnOfPasteItem(0), Failure);
  EXPECT_THROW(ColumnByNumber(30), Failure);
}

}  // namespace
}  // namespace mobstat::db
