// The comparison of two tables: pairing by Mob ID, differing columns, unpaired rows and
// duplicates, and how it follows changes of the edit table.

#include "compare/comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/columns.h"
#include "db/failure.h"

namespace mobstat::compare {
namespace {

using Row = std::vector<std::string>;

// A row of 29 values: the Mob ID, then "L<id>", "N<id>" and the column numbers 4..29.
Row RowOf(const std::string& id) {
  // The ID goes into columns 1 to 3 and nowhere else, so rows of different IDs differ in exactly
  // those three columns: "ab12" against "AB12" gives {1, 2, 3}. Rows of one ID are equal until
  // With changes them.
  Row row = {id, "L" + id, "N" + id};
  for (int column = 4; column <= db::kColumnCount; ++column) row.push_back(std::to_string(column));
  return row;
}

// The row is taken by value, so the argument stays as it was and calls can be nested. The column
// counts from 1 and must lie in 1..29: column 5 overwrites row[4].
Row With(Row row, int column, std::string value) {
  row[static_cast<std::size_t>(column - 1)] = std::move(value);
  return row;
}

// A table whose row 1 is a header and whose monster rows are `rows`.
db::MonsterTable TableOf(const std::vector<Row>& rows) {
  db::MonsterTable table;
  // The header takes table row 1, so rows[0] lands in row 2. This is why expected edit rows start
  // at 2 and page p stands for original row p + 1.
  std::vector<Row> all = {RowOf("ID")};
  all.insert(all.end(), rows.begin(), rows.end());
  for (const Row& values : all) {
    const int row = table.addRow();
    for (int column = 1; column <= db::kColumnCount; ++column)
      table.setValue(row, column, values[static_cast<std::size_t>(column - 1)]);
  }
  return table;
}

struct PageExpectation {
  // Row number in the edit table, header counted; 0 when the page has no partner.
  int editRow;
  // Differing columns in ascending order; empty for an unpaired page too.
  std::vector<int> columns;
};

struct Case {
  const char* name;
  std::vector<Row> original;
  std::vector<Row> edit;
  std::vector<PageExpectation> pages;  // one per page
  // Edit rows that no page pairs with, by table row number.
  std::vector<int> unpaired;
};

const std::vector<Case>& Cases() {
  // In "other order", page 1 holds 1001, which is the second monster row of the edit table, hence
  // edit row 3. Each case needs one `pages` entry per original row.
  static const std::vector<Case> cases = {
      {"equal tables",
       {RowOf("1001"), RowOf("1002")},
       {RowOf("1001"), RowOf("1002")},
       {{2, {}}, {3, {}}},
       {}},
      {"other order",
       {RowOf("1001"), RowOf("1002"), RowOf("1003")},
       {RowOf("1003"), RowOf("1001"), RowOf("1002")},
       {{3, {}}, {4, {}}, {2, {}}},
       {}},
      {"differing columns in column order",
       {RowOf("1001"), RowOf("1002")},
       {With(With(RowOf("1001"), 29, "x"), 3, "別名"), RowOf("1002")},
       {{2, {3, 29}}, {3, {}}},
       {}},
      {"page without edit row, edit row without page",
       {RowOf("1001"), RowOf("1002")},
       {RowOf("1001"), RowOf("2000")},
       {{2, {}}, {0, {}}},
       {3}},
      {"blanks and letter case do not count for pairing",
       {RowOf("ab12"), RowOf("ＡＢ"), RowOf(" 7 ")},
       {RowOf("AB12"), RowOf("7"), RowOf("ａｂ")},
       {{2, {1, 2, 3}}, {4, {1, 2, 3}}, {3, {1, 2, 3}}},
       {}},
      {"an exact partner, never a longer one",
       {RowOf("12")},
       {RowOf("123"), RowOf("12")},
       {{3, {}}},
       {2}},
      {"the header never pairs", {RowOf("ID")}, {RowOf("1001")}, {{0, {}}}, {2}},
      {"a later duplicate pairs with nothing",
       {RowOf("1001")},
       {With(RowOf("1001"), 5, "9"), RowOf("1001")},
       {{2, {5}}},
       {3}},
      {"two pages with one Mob ID share its row",
       {RowOf("1001"), With(RowOf("1001"), 4, "x")},
       {RowOf("1001")},
       {{2, {}}, {2, {4}}},
       {}},
      {"empty edit table", {RowOf("1001")}, {}, {{0, {}}}, {}},
  };
  return cases;
}

TEST(Comparison, PairsPagesAndFindsDifferingColumns) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Comparison result = Compare(TableOf(c.original), TableOf(c.edit));
    // Has to stop the test on a mismatch, since the loop below indexes c.pages by page number.
    ASSERT_EQ(result.pageCount(), static_cast<int>(c.pages.size()));
    std::vector<int> differing;
    for (int page = 1; page <= result.pageCount(); ++page) {
      SCOPED_TRACE(page);
      const PageExpectation& want = c.pages[static_cast<std::size_t>(page - 1)];
      EXPECT_EQ(result.page(page).editRow, want.editRow);
      EXPECT_EQ(ColumnsOf(result.page(page).differing), want.columns);
      // An unpaired page counts as differing although its column list is empty. With 1002 missing
      // from the edit table, the expected list is {2}.
      if (want.editRow == 0 || !want.columns.empty()) differing.push_back(page);
    }
    EXPECT_EQ(result.differingPages(), differing);
    EXPECT_EQ(result.unpairedEditRows(), c.unpaired);
    // A leftover edit row alone makes the tables unequal: for "12" against "123" and "12" no page
    // differs, yet row 2 stays unpaired and same() is false.
    EXPECT_EQ(result.same(), differing.empty() && c.unpaired.empty());
  }
}

TEST(Comparison, OnlyTheChosenColumnsCount) {
  const auto original = TableOf({RowOf("1001"), RowOf("1002")});
  const auto edit =
      TableOf({With(With(RowOf("1001"), 5, "x"), 7, "y"), With(RowOf("1002"), 3, "z")});
  // A column's bit is its number less 1. Column 7 of page 1 differs as well but is not chosen, so
  // only 5 is reported. The Mob ID column is not in the set either, and the rows still pair by it.
  const Comparison result = Compare(original, edit, ColumnSet{}.set(5 - 1).set(3 - 1));
  EXPECT_EQ(ColumnsOf(result.page(1).differing), (std::vector<int>{5}));
  EXPECT_EQ(ColumnsOf(result.page(2).differing), (std::vector<int>{3}));
  const Comparison none = Compare(original, edit, ColumnSet{}.set(29 - 1));
  EXPECT_TRUE(none.same());
}

TEST(Comparison, ListsDuplicateMobIdsOfEitherTable) {
  // Rows 2 to 6. Groups come in order of first appearance, so "7" precedes "5", and each carries
  // the ID as its first row spells it. "5 " joins "5" because blanks are ignored.
  const auto original = TableOf({RowOf("7"), RowOf("5"), RowOf("5 "), RowOf("7"), RowOf("7")});
  const auto edit = TableOf({RowOf("a1"), RowOf("9"), RowOf("A1")});
  const Comparison result = Compare(original, edit);
  ASSERT_EQ(result.originalDuplicates().size(), 2u);
  EXPECT_EQ(result.originalDuplicates()[0].id, "7");
  EXPECT_EQ(result.originalDuplicates()[0].rows, (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(result.originalDuplicates()[1].id, "5");
  EXPECT_EQ(result.originalDuplicates()[1].rows, (std::vector<int>{3, 4}));
  ASSERT_EQ(result.editDuplicates().size(), 1u);
  EXPECT_EQ(result.editDuplicates()[0].id, "a1");
  EXPECT_EQ(result.editDuplicates()[0].rows, (std::vector<int>{2, 4}));
}

TEST(Comparison, SameTextFromOtherFileBytesDiffers) {
  auto original = TableOf({RowOf("1001")});
  auto edit = TableOf({RowOf("1001")});
  // Bytes that code page 932 cannot decode, read as the same replacement text.
  original.setReadValue(2, db::colName, "N1001", std::string("\x81", 1));
  // Both cells hold the text "N1001", but only the original's has file bytes recorded with it, and
  // that is enough to report column 3.
  EXPECT_EQ(ColumnsOf(Compare(original, edit).page(1).differing), (std::vector<int>{3}));
  edit.setReadValue(2, db::colName, "N1001", std::string("\x81", 1));
  EXPECT_TRUE(Compare(original, edit).same());
  edit.setReadValue(2, db::colName, "N1001", std::string("\x82", 1));
  EXPECT_FALSE(Compare(original, edit).same());
}

// The window changes the edit table by committing one row or by rewriting columns of all rows;
// a comparison made afresh follows.
TEST(Comparison, FollowsCommitAndRewriteOfTheEditTable) {
  const auto original = TableOf({RowOf("1001"), RowOf("1002"), RowOf("1003")});
  // 1003 sits in row 3 and 1002 in row 4, so the row numbers used below do not follow the page
  // order. Pages 1 and 3 start out differing, in columns 3 and 5.
  auto edit = TableOf({With(RowOf("1001"), 3, "旧"), With(RowOf("1003"), 5, "0"), RowOf("1002")});
  EXPECT_EQ(Compare(original, edit).differingPages(), (std::vector<int>{1, 3}));

  edit.setValue(2, db::colName, "N1001");  // a commit of page 1's row as the original has it
  EXPECT_EQ(Compare(original, edit).differingPages(), (std::vector<int>{3}));
  // RowOf fills columns from 4 on with their own numbers, 4 to 29, so "99" is sure to differ.
  edit.setValue(4, db::colLevel, "99");  // a commit that makes page 2 differ
  EXPECT_EQ(Compare(original, edit).differingPages(), (std::vector<int>{2, 3}));

  for (int row = 2; row <= edit.rowCount(); ++row)  // a rewrite of every column of every row
    for (int column = 1; column <= db::kColumnCount; ++column)
      for (int page = 1; page <= 3; ++page)
        if (original.value(page + 1, db::colId) == edit.value(row, db::colId))
          edit.setValue(row, column, original.value(page + 1, column));
  EXPECT_TRUE(Compare(original, edit).same());
}

TEST(Comparison, NextAndPreviousDifferingPage) {
  const auto original = TableOf({RowOf("1"), RowOf("2"), RowOf("3"), RowOf("4"), RowOf("5")});
  // Page 2 differs in column 9 and page 4 has no edit row, so both kinds of differing page are
  // stepped to.
  const auto edit = TableOf({RowOf("1"), With(RowOf("2"), 9, "x"), RowOf("3"), RowOf("5")});
  const Comparison c = Compare(original, edit);
  ASSERT_EQ(c.differingPages(), (std::vector<int>{2, 4}));
  struct Step {
    int from;
    std::optional<int> next;
    std::optional<int> previous;
  };
  // The search excludes the starting page and does not wrap: from 2 the next is 4, and from 4
  // there is none. The start may lie outside the five pages, as 0 and 9 do.
  const Step steps[] = {{0, 2, std::nullopt}, {1, 2, std::nullopt}, {2, 4, std::nullopt}, {3, 4, 2},
                        {4, std::nullopt, 2}, {5, std::nullopt, 4}, {9, std::nullopt, 4}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.from);
    EXPECT_EQ(NextDifferingPage(c, s.from), s.next);
    EXPECT_EQ(PreviousDifferingPage(c, s.from), s.previous);
  }
}

TEST(Comparison, PageOutsideTheTableFails) {
  const Comparison c = Compare(TableOf({RowOf("1")}), TableOf({}));
  EXPECT_THROW(c.page(0), Failure);
  EXPECT_THROW(c.page(2), Failure);
  // Tables without even a header row give 0 pages, not -1.
  EXPECT_EQ(Compare(db::MonsterTable{}, db::MonsterTable{}).pageCount(), 0);
}

}  // namespace
}  // namespace mobstat::compare
