// The three-way merge: the rules of one field, of monsters present in only some files, of
// duplicated Mob IDs and of the chosen columns, and what the merged table holds to the byte.

#include "merge/merge.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/columns.h"
#include "db/db_file.h"

namespace mobstat::merge {
namespace {

using Row = std::vector<std::string>;

// A row of 29 values: the Mob ID, "L<id>", "N<id>", then the column numbers 4..29.
Row RowOf(const std::string& id) {
  // Index k holds column k + 1, so the three names fill columns 1 to 3 and the first number
  // pushed, 4, lands in column 4.
  Row row = {id, "L" + id, "N" + id};
  // Each column's default is its own number, so HP starts as "5" and a value that strays into
  // another column shows up in a comparison. Two rows of the same ID differ only where With
  // changed them.
  for (int column = 4; column <= db::kColumnCount; ++column) row.push_back(std::to_string(column));
  return row;
}

// Takes the row by value and returns the changed copy, so calls can be nested to change several
// columns. The column counts from 1 and must lie within the row, because the index is used
// unchecked.
Row With(Row row, int column, std::string value) {
  row[static_cast<std::size_t>(column - 1)] = std::move(value);
  return row;
}

// A table of a header line and the given monster rows.
db::MonsterTable TableOf(const std::vector<Row>& rows, const std::string& header = "ID") {
  db::MonsterTable table;
  // The header is built like a monster row and goes in first, so it becomes row 1 and monster n of
  // `rows` becomes row n + 1. The row numbers 2 and 3 expected throughout the tests come from
  // this.
  std::vector<Row> all = {RowOf(header)};
  all.insert(all.end(), rows.begin(), rows.end());
  for (const Row& values : all) {
    const int row = table.addRow();
    for (int column = 1; column <= db::kColumnCount; ++column)
      table.setValue(row, column, values[static_cast<std::size_t>(column - 1)]);
  }
  return table;
}

// Copies the texts out, header included, so the result outlives a temporary table such as the one
// Apply returns. Index 0 is the header; merged[1] is therefore table row 2, the first monster.
std::vector<Row> Values(const db::MonsterTable& table) {
  std::vector<Row> rows;
  for (int row = 1; row <= table.rowCount(); ++row) {
    Row values;
    for (int column = 1; column <= db::kColumnCount; ++column)
      values.emplace_back(table.value(row, column));
    rows.push_back(std::move(values));
  }
  return rows;
}

// Complements Values: two codes of one character compare equal as text, so only the saved lines
// show which bytes a row really holds.
std::string SavedBytes(const db::MonsterTable& table) {
  std::string bytes;
  for (int row = 1; row <= table.rowCount(); ++row) db::AppendSavedLine(bytes, table, row);
  return bytes;
}

// The byte tests build their tables here and not with TableOf, so that the values come from raw
// file bytes through the parser.
db::MonsterTable Parsed(const std::string& bytes) {
  db::MonsterTable table;
  db::ParseDatabase(bytes, table);
  return table;
}

// A record whose HP is `hp`; `quoted`: as a saved line writes it, the display name quoted.
std::string Line(const std::string& id, const std::string& hp, bool quoted = false) {
  // Only the display name changes between the two forms: Line("1", "5", true) gives
  // 1,L1,"N1",4,5,6 and so on up to 29. The plain form serves as input, the quoted one as the
  // expected output of a save.
  const std::string name = quoted ? "\"N" + id + "\"" : "N" + id;
  std::string line = id + ",L" + id + "," + name + ",4," + hp;
  // HP has been written as the fifth field, so the numbering goes on at 6.
  for (int column = 6; column <= db::kColumnCount; ++column) line += "," + std::to_string(column);
  return line + "\r\n";
}

constexpr int kHp = db::colHp;
// A ColumnSet counts its bits from 0 and columns count from 1, so column c is bit c - 1.
const std::size_t kHpBit = kHp - 1;

// One field of one monster, by its value in each file (none: the monster is not there).
struct FieldCase {
  const char* name;
  std::optional<std::string> base;
  std::string upstream;
  std::string edit;
  // Taken and Conflict put the monster in the plan's list. Kept only raises a counter, and
  // Unchanged leaves no trace in the plan.
  enum { Unchanged, Taken, Kept, Conflict } outcome;
  std::string resultEdit;      // written when a conflict is resolved for the edit
  std::string resultUpstream;  // ... for upstream
};

TEST(MergeField, EachCaseOfTheFieldRule) {
  const std::vector<FieldCase> cases = {
      {"nobody changed it", "5", "5", "5", FieldCase::Unchanged, "5", "5"},
      {"both made the same change", "5", "6", "6", FieldCase::Unchanged, "6", "6"},
      {"upstream changed it", "5", "6", "5", FieldCase::Taken, "6", "6"},
      {"the user changed it", "5", "5", "7", FieldCase::Kept, "7", "7"},
      {"both changed it differently", "5", "6", "7", FieldCase::Conflict, "7", "6"},
      {"new in both, different", std::nullopt, "6", "7", FieldCase::Conflict, "7", "6"},
      {"new in both, the same", std::nullopt, "6", "6", FieldCase::Unchanged, "6", "6"},
      {"upstream emptied it", "5", "", "5", FieldCase::Taken, "", ""},
      {"values compare as text, not as numbers", "5", "05", "5", FieldCase::Taken, "05", "05"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a base value the table has its header row but no monster, which is how a monster new
    // in both files looks to the merge.
    const db::MonsterTable base =
        c.base ? TableOf({With(RowOf("1001"), kHp, *c.base)}) : TableOf({});
    const db::MonsterTable upstream = TableOf({With(RowOf("1001"), kHp, c.upstream)});
    const db::MonsterTable edit = TableOf({With(RowOf("1001"), kHp, c.edit)});
    const Tables tables{base, upstream, edit};
    const Plan plan = MakePlan(tables);

    // A change made by the user alone needs no action, since the merged table starts out from
    // EDIT's values; such a monster is not listed.
    const bool listed = c.outcome == FieldCase::Taken || c.outcome == FieldCase::Conflict;
    ASSERT_EQ(plan.monsters.size(), listed ? 1u : 0u);
    if (listed) {
      const MonsterMerge& m = plan.monsters[0];
      // Rows count from 1, so 0 is free to mean that BASE has no row for this monster.
      EXPECT_EQ(m.baseRow, c.base ? 2 : 0);
      EXPECT_EQ(m.upstreamRow, 2);
      EXPECT_EQ(m.editRow, 2);
      // Comparing whole sets also proves that no other column was marked.
      EXPECT_EQ(m.taken, c.outcome == FieldCase::Taken ? ColumnSet{}.set(kHpBit) : ColumnSet{});
      EXPECT_EQ(m.conflicts,
                c.outcome == FieldCase::Conflict ? ColumnSet{}.set(kHpBit) : ColumnSet{});
    }
    EXPECT_EQ(plan.keptCount, c.outcome == FieldCase::Kept ? 1u : 0u);
    EXPECT_TRUE(plan.added.empty() && plan.removedInEdit.empty() && plan.removedUpstream.empty());

    // One plan is applied twice, with every conflict resolved for the same side. Without conflicts
    // the choice list is empty and both rounds must give the same row.
    for (const Side side : {Side::Edit, Side::Upstream}) {
      const std::vector<Side> choices(plan.conflictCount(), side);
      const std::vector<Row> merged = Values(Apply(plan, tables, choices, false));
      ASSERT_EQ(merged.size(), 2u);
      EXPECT_EQ(merged[1],
                With(RowOf("1001"), kHp, side == Side::Edit ? c.resultEdit : c.resultUpstream));
      // "Nothing changes" is measured against EDIT. With 5, 6 and 7 in the three files, choosing
      // Edit gives 7 and the answer is true; choosing Upstream gives 6 and it is false.
      EXPECT_EQ(ChangesNothing(plan, choices, false), merged[1] == Values(edit)[1]);
    }
  }
}

// A monster present in some of the three files.
struct PresenceCase {
  const char* name;
  bool inBase, inUpstream, inEdit;
  std::vector<std::string> kept;     // monster ids of the merged table, as kept
  std::vector<std::string> dropped;  // ... with the removed-upstream monsters dropped
  bool added, removedInEdit, removedUpstream;
};

TEST(MergePresence, EachCaseOfTheMonstersPresentInSomeFiles) {
  const std::vector<PresenceCase> cases = {
      {"new upstream", false, true, false, {"1", "X"}, {"1", "X"}, true, false, false},
      {"removed by the user", true, true, false, {"1"}, {"1"}, false, true, false},
      {"removed upstream", true, false, true, {"1", "X"}, {"1"}, false, false, true},
      {"the user's own", false, false, true, {"1", "X"}, {"1", "X"}, false, false, false},
      {"only in base", true, false, false, {"1"}, {"1"}, false, false, false},
      {"in all three", true, true, true, {"1", "X"}, {"1", "X"}, false, false, false},
      {"new in both", false, true, true, {"1", "X"}, {"1", "X"}, false, false, false},
  };
  for (const PresenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Monster 1 is in every file, so that each table has a monster besides X.
    auto tableOf = [](bool withX) {
      // X always comes after monster 1, so wherever it is present it stands in row 3.
      return withX ? TableOf({RowOf("1"), RowOf("X")}) : TableOf({RowOf("1")});
    };
    const db::MonsterTable base = tableOf(c.inBase);
    const db::MonsterTable upstream = tableOf(c.inUpstream);
    const db::MonsterTable edit = tableOf(c.inEdit);
    const Tables tables{base, upstream, edit};
    const Plan plan = MakePlan(tables);
    // Both monsters have the same values in every file that holds them, so no field can differ and
    // the outcome rests on presence alone.
    EXPECT_TRUE(plan.monsters.empty());
    // The numbers in `added` are rows of UPSTREAM, not of the merged table.
    EXPECT_EQ(plan.added, c.added ? std::vector<int>{3} : std::vector<int>{});
    ASSERT_EQ(plan.removedInEdit.size(), c.removedInEdit ? 1u : 0u);
    if (c.removedInEdit) {
      EXPECT_EQ(plan.removedInEdit[0].baseRow, 3);
      EXPECT_EQ(plan.removedInEdit[0].upstreamRow, 3);
    }
    ASSERT_EQ(plan.removedUpstream.size(), c.removedUpstream ? 1u : 0u);
    if (c.removedUpstream) {
      EXPECT_EQ(plan.removedUpstream[0].baseRow, 3);
      EXPECT_EQ(plan.removedUpstream[0].editRow, 3);
    }
    // The drop flag makes a difference only for the monster removed upstream; in the other cases
    // both rounds expect the same IDs.
    for (const bool drop : {false, true}) {
      const db::MonsterTable merged = Apply(plan, tables, {}, drop);
      std::vector<std::string> ids;
      for (int row = 2; row <= merged.rowCount(); ++row)
        ids.emplace_back(merged.value(row, db::colId));
      EXPECT_EQ(ids, drop ? c.dropped : c.kept) << "drop " << drop;
      // For X removed upstream, keeping it leaves EDIT as it was, while dropping it is a change. A
      // monster the user removed stays out either way, so there the merge changes nothing.
      EXPECT_EQ(ChangesNothing(plan, {}, drop), Values(merged) == Values(edit));
    }
  }
}

TEST(MergeOrder, EditsRowsInItsOrderThenTheAddedInUpstreamsOrderUnderEditsHeader) {
  // Each file gets a header of its own, so the merged table shows whose header it took.
  const db::MonsterTable base = TableOf({RowOf("1"), RowOf("2")}, "base");
  const db::MonsterTable upstream =
      TableOf({RowOf("9"), With(RowOf("2"), kHp, "up"), RowOf("8"), RowOf("1")}, "upstream");
  const db::MonsterTable edit = TableOf({RowOf("7"), RowOf("2"), RowOf("1")}, "edit");
  const Tables tables{base, upstream, edit};
  const Plan plan = MakePlan(tables);
  // UPSTREAM's rows are 9, 2, 8 and 1 in rows 2 to 5; only 9 and 8 are missing from both other
  // files.
  EXPECT_EQ(plan.added, (std::vector<int>{2, 4}));
  const std::vector<Row> merged = Values(Apply(plan, tables, {}, false));
  // Monster 2 takes the HP "up" but stays at its place in EDIT, and the user's own 7 stays first.
  // The added 9 and 8 follow at the end, unsorted.
  EXPECT_EQ(merged, (std::vector<Row>{RowOf("edit"), RowOf("7"), With(RowOf("2"), kHp, "up"),
                                      RowOf("1"), RowOf("9"), RowOf("8")}));
}

TEST(MergePlan, MonstersAndConflictsInEditsOrderColumnsAscending) {
  const db::MonsterTable base = TableOf({RowOf("1"), RowOf("2")});
  const db::MonsterTable upstream =
      TableOf({With(With(RowOf("1"), 29, "u"), 4, "u"), With(With(RowOf("2"), 7, "u"), 3, "u")});
  // EDIT lists monster 2 before monster 1, the reverse of the other two files, so the order of the
  // plan shows which file it follows.
  const db::MonsterTable edit =
      TableOf({With(With(RowOf("2"), 7, "e"), 3, "e"), With(With(RowOf("1"), 29, "e"), 6, "e")});
  const Tables tables{base, upstream, edit};
  const Plan plan = MakePlan(tables);
  ASSERT_EQ(plan.monsters.size(), 2u);
  EXPECT_EQ(plan.monsters[0].editRow, 2);
  EXPECT_EQ(plan.monsters[0].upstreamRow, 3);
  EXPECT_EQ(compare::ColumnsOf(plan.monsters[0].conflicts), (std::vector<int>{3, 7}));
  EXPECT_EQ(compare::ColumnsOf(plan.monsters[1].conflicts), (std::vector<int>{29}));
  EXPECT_EQ(compare::ColumnsOf(plan.monsters[1].taken), (std::vector<int>{4}));
  EXPECT_EQ(plan.conflictCount(), 3u);
  EXPECT_EQ(plan.takenCount(), 1u);
  EXPECT_EQ(plan.keptCount, 1u);  // column 6 of monster 1
  // Choices go to the conflicts in that order: monster 2's columns 3 and 7, then monster 1's 29.
  const std::vector<Row> merged =
      Values(Apply(plan, tables, {Side::Upstream, Side::Edit, Side::Upstream}, false));
  // The first two choices, Upstream and Edit, belong to this row: column 3 becomes "u" and column
  // 7 stays "e".
  EXPECT_EQ(merged[1], With(With(RowOf("2"), 7, "e"), 3, "u"));
  // The third choice sets column 29 to "u". Column 4 is taken and column 6 kept without using up a
  // choice.
  EXPECT_EQ(merged[2], With(With(With(RowOf("1"), 29, "u"), 6, "e"), 4, "u"));
  // The plan has three conflicts and gets one choice. Choices are matched by position, so a list
  // that is too short is refused with an exception.
  EXPECT_THROW(Apply(plan, tables, {Side::Edit}, false), std::invalid_argument);
}

TEST(MergeDuplicates, TheFirstRowCountsInEachFileAndTheOthersStayWhereTheyAre) {
  // BASE holds 1 twice (its second row would make e = b), UPSTREAM holds the new 5 twice, EDIT
  // holds 1 twice and the dropped 3 twice.
  const db::MonsterTable base =
      TableOf({With(RowOf("1"), kHp, "b"), With(RowOf("1"), kHp, "e"), RowOf("3")});
  // The ID " 5" has a leading space and still counts as a duplicate of "5": IDs are matched more
  // loosely than values are compared.
  const db::MonsterTable upstream =
      TableOf({With(RowOf("1"), kHp, "u"), With(RowOf("5"), kHp, "first"),
               With(RowOf(" 5"), kHp, "second")});
  const db::MonsterTable edit =
      TableOf({With(RowOf("1"), kHp, "e"), RowOf("3"), With(RowOf("1"), kHp, "later"),
               With(RowOf("3"), kHp, "later")});
  const Tables tables{base, upstream, edit};
  const Plan plan = MakePlan(tables);
  ASSERT_EQ(plan.monsters.size(), 1u);
  EXPECT_EQ(plan.monsters[0].editRow, 2);
  // BASE's first row gives b, u and e, three different values and so a conflict. Had the second
  // row counted, BASE would equal EDIT and u would be taken without asking.
  EXPECT_EQ(plan.monsters[0].conflicts, ColumnSet{}.set(kHpBit)) << "b of BASE's first row";
  // Only the first of UPSTREAM's two rows for 5 is added; row 4 is merely reported as a duplicate.
  EXPECT_EQ(plan.added, std::vector<int>{3});
  ASSERT_EQ(plan.removedUpstream.size(), 1u);
  EXPECT_EQ(plan.removedUpstream[0].editRow, 3);
  ASSERT_EQ(plan.baseDuplicates.size(), 1u);
  EXPECT_EQ(plan.baseDuplicates[0].rows, (std::vector<int>{2, 3}));
  ASSERT_EQ(plan.upstreamDuplicates.size(), 1u);
  EXPECT_EQ(plan.upstreamDuplicates[0].rows, (std::vector<int>{3, 4}));
  ASSERT_EQ(plan.editDuplicates.size(), 2u);
  // The groups come in the order of their first rows: monster 1 with rows 2 and 4, then monster 3
  // with rows 3 and 5.
  EXPECT_EQ(plan.editDuplicates[0].rows, (std::vector<int>{2, 4}));
  EXPECT_EQ(plan.editDuplicates[1].rows, (std::vector<int>{3, 5}));

  // Dropping monster 3 removes only its first row, row 3 of EDIT. Its later row stays, as does the
  // later row of monster 1, which also keeps its own HP.
  const std::vector<Row> merged = Values(Apply(plan, tables, {Side::Upstream}, true));
  EXPECT_EQ(merged, (std::vector<Row>{
                        RowOf("ID"), With(RowOf("1"), kHp, "u"), With(RowOf("1"), kHp, "later"),
                        With(RowOf("3"), kHp, "later"), With(RowOf("5"), kHp, "first")}));
}

TEST(MergeColumns, OnlyTheChosenColumnsMergeAndAnAddedMonsterComesWhole) {
  const db::MonsterTable base = TableOf({RowOf("1")});
  const db::MonsterTable upstream =
      TableOf({With(With(RowOf("1"), kHp, "u"), 4, "u"), With(RowOf("2"), kHp, "new")});
  const db::MonsterTable edit = TableOf({With(RowOf("1"), 6, "e")});
  const Tables tables{base, upstream, edit};
  // HP and column 6 are chosen. Column 4 also differs upstream but is left out, so it must appear
  // neither as taken nor in the result.
  const Plan plan = MakePlan(tables, ColumnSet{}.set(kHpBit).set(6 - 1));
  ASSERT_EQ(plan.monsters.size(), 1u);
  EXPECT_EQ(plan.monsters[0].taken, ColumnSet{}.set(kHpBit));
  EXPECT_EQ(plan.keptCount, 1u);
  const std::vector<Row> merged = Values(Apply(plan, tables, {}, false));
  EXPECT_EQ(merged[1], With(With(RowOf("1"), 6, "e"), kHp, "u")) << "column 4 keeps EDIT's";
  // The choice of columns does not cut down a new monster: all its values come from UPSTREAM, as
  // EDIT has none to keep.
  EXPECT_EQ(merged[2], With(RowOf("2"), kHp, "new"));
}

TEST(MergeValues, TheMobIdMergesAsAnyValueAndLongValuesComeWhole) {
  const std::string longLevel = "123456789012";  // the level box holds 3 characters
  // The three files spell the ID "ab1", "AB1" and " ab1". They still have to be matched as one
  // monster, so case and outer spaces must not count in the lookup, though they do count when
  // column 1 is merged as a value.
  const db::MonsterTable base = TableOf({RowOf("ab1")});
  const db::MonsterTable upstream =
      TableOf({With(With(RowOf("ab1"), db::colId, "AB1"), db::colLevel, longLevel)});
  const db::MonsterTable edit = TableOf({With(RowOf("ab1"), db::colId, " ab1")});
  const Tables tables{base, upstream, edit};
  const Plan plan = MakePlan(tables);
  ASSERT_EQ(plan.monsters.size(), 1u);
  // " ab1" differs from both: a conflict in column 1, the level taken.
  EXPECT_EQ(compare::ColumnsOf(plan.monsters[0].conflicts), std::vector<int>{1});
  EXPECT_EQ(compare::ColumnsOf(plan.monsters[0].taken), std::vector<int>{db::colLevel});
  EXPECT_EQ(Values(Apply(plan, tables, {Side::Upstream}, false))[1],
            With(With(RowOf("ab1"), db::colId, "AB1"), db::colLevel, longLevel));
}

TEST(MergeBytes, UntouchedValuesKeepTheirBytesAndTakenOnesBringUpstreams) {
  // "\xED\x40" and "\xFA\x5C" are two codes of the same character; "\x85\x40" is no character.
  // Equal texts from different bytes are different values.
  const std::string header = Line("ID", "HP");
  const db::MonsterTable base = Parsed(header + Line("1", "\xED\x40") + Line("2", "5"));
  const db::MonsterTable upstream =
      Parsed(header + Line("1", "\xFA\x5C") + Line("2", "6") + Line("3", "\x85\x40"));
  const std::string editBytes = header + Line("1", "\xED\x40") + Line("2", "\x85\x40");
  const db::MonsterTable edit = Parsed(editBytes);
  // Makes sure the two codes really decode to the same text; otherwise the taken mark below would
  // not prove that bytes are compared.
  ASSERT_EQ(base.value(2, kHp), upstream.value(2, kHp));
  const Tables tables{base, upstream, edit};
  const Plan plan = MakePlan(tables);
  ASSERT_EQ(plan.monsters.size(), 2u);
  EXPECT_EQ(plan.monsters[0].taken, ColumnSet{}.set(kHpBit));
  // Monster 2 has 5 in BASE, 6 in UPSTREAM and undecodable bytes in EDIT, so both sides changed
  // it.
  EXPECT_EQ(plan.monsters[1].conflicts, ColumnSet{}.set(kHpBit));

  const db::MonsterTable kept = Apply(plan, tables, {Side::Edit}, false);
  // Monster 1 brings UPSTREAM's code of the character, monster 2 keeps EDIT's bytes, and the added
  // monster 3 carries its undecodable bytes over unharmed.
  EXPECT_EQ(SavedBytes(kept), Line("ID", "HP", true) + Line("1", "\xFA\x5C", true) +
                                  Line("2", "\x85\x40", true) + Line("3", "\x85\x40", true));
  // With nothing to take, the merge writes what Save of EDIT writes.
  const db::MonsterTable same = Parsed(editBytes);
  // BASE and UPSTREAM are the same table and EDIT was parsed from the same bytes, so no field and
  // no monster can differ.
  const Tables unchanged{same, same, edit};
  const Plan none = MakePlan(unchanged);
  EXPECT_TRUE(ChangesNothing(none, {}, true));
  // The comparison is with a save of EDIT and not with editBytes, because saving puts quotes
  // around the display names.
  EXPECT_EQ(SavedBytes(Apply(none, unchanged, {}, true)), SavedBytes(edit));
}

TEST(MergeEmptyEdit, AnEditFileWithoutRowsGetsUpstreamsHeaderAboveTheAddedMonsters) {
  const db::MonsterTable base = TableOf({});
  const db::MonsterTable upstream = TableOf({RowOf("1")}, "upstream");
  // This table has no rows at all, not even a header, unlike TableOf({}), which has one.
  const db::MonsterTable edit;
  const Tables tables{base, upstream, edit};
  const Plan plan = MakePlan(tables);
  EXPECT_TRUE(plan.headerFromUpstream);
  EXPECT_EQ(Values(Apply(plan, tables, {}, false)),
            (std::vector<Row>{RowOf("upstream"), RowOf("1")}));
  const db::MonsterTable empty;
  const Tables nothing{empty, empty, edit};
  // When no file has a row, there is no header to borrow either, and the merged table stays empty.
  EXPECT_EQ(Apply(MakePlan(nothing), nothing, {}, false).rowCount(), 0);
}

}  // namespace
}  // namespace mobstat::merge
