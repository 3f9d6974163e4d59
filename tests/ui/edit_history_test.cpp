// The edit history on a table alone: what a step keeps, undo and redo as exact round trips, the
// saved point, and the budget.

#include "ui/edit_history.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mobstat::ui {
namespace {

// Every value of a table with its kept file bytes: what writing it back depends on.
using Snapshot = std::vector<std::pair<std::string, std::optional<std::string>>>;

Snapshot SnapshotOf(const db::MonsterTable& t) {
  Snapshot s;
  for (int row = 1; row <= t.rowCount(); ++row)
    for (int column = 1; column <= db::kColumnCount; ++column) {
      const std::string* bytes = t.fileBytes(row, column);
      s.emplace_back(std::string(t.value(row, column)),
                     bytes ? std::optional<std::string>(*bytes) : std::nullopt);
    }
  return s;
}

db::MonsterTable TableOfRows(int rows, bool keptBytes = true) {
  db::MonsterTable t;
  for (int row = 1; row <= rows; ++row) {
    t.addRow();
    for (int column = 1; column <= db::kColumnCount; ++column)
      t.setValue(row, column, std::to_string(row * 100 + column));
  }
  // A value whose file bytes its text does not give back, as read from a file.
  if (keptBytes) t.setReadValue(2, 3, "?", std::string("\x81\xFF", 2));
  return t;
}

struct Write {
  int row;
  int column;
  std::string text;
  std::optional<std::string> fileBytes = std::nullopt;  // set: written as read from a file
};

// Column 0: the whole row at once, its columns 5 to 7 given the text and the rest as they are.
void Apply(EditHistory::Recording& r, db::MonsterTable& t, const Write& w) {
  if (w.column == 0) {
    std::array<std::string, db::kColumnCount> texts;
    std::array<db::MonsterTable::RowValue, db::kColumnCount> values;
    for (int column = 1; column <= db::kColumnCount; ++column) {
      const auto c = static_cast<std::size_t>(column - 1);
      texts[c] = column >= 5 && column <= 7 ? w.text : std::string(t.value(w.row, column));
      values[c] = {texts[c], nullptr};
    }
    r.setRow(w.row, values);
  } else if (w.fileBytes)
    r.setReadValue(w.row, w.column, w.text, w.fileBytes);
  else
    r.setValue(w.row, w.column, w.text);
}

TEST(EditHistory, EachStepUndoesAndRedoesToTheWholeTableItLeft) {
  // Each case is one step; the snapshots after each are compared whole on the way back.
  const std::vector<std::pair<const char*, std::vector<Write>>> steps = {
      {"one value", {{2, 5, "new"}}},
      {"a row's columns in order", {{3, 1, "a"}, {3, 2, "b"}, {3, 29, "c"}}},
      {"a column before one already kept", {{3, 20, "x"}, {3, 4, "y"}, {4, 4, "z"}}},
      {"a value written twice keeps its first old value", {{2, 6, "1"}, {2, 6, "2"}}},
      {"file bytes replaced by a plain text", {{2, 3, "plain"}}},
      {"an empty value and a long one", {{5, 8, ""}, {5, 9, std::string(300, 'L')}}},
      {"rows out of order", {{5, 1, "e"}, {2, 1, "b"}, {5, 2, "f"}, {2, 1, "bb"}}},
      {"a whole row at once", {{3, 0, "w"}, {2, 0, "v"}, {3, 6, "x"}}},
      // Last: until then the table without kept bytes has none.
      {"a value given file bytes", {{4, 7, "?", std::string("\x82\xFF", 2)}}},
  };
  // A table that keeps file bytes, and one that keeps none, which records its values otherwise.
  for (const bool keptBytes : {true, false}) {
    SCOPED_TRACE(keptBytes ? "with kept file bytes" : "without");
    db::MonsterTable t = TableOfRows(5, keptBytes);
    EditHistory h(t);
    std::vector<Snapshot> states = {SnapshotOf(t)};
    for (const auto& [name, writes] : steps) {
      {
        EditHistory::Recording r(h, name, "", 1);
        for (const Write& w : writes) Apply(r, t, w);
      }
      states.push_back(SnapshotOf(t));
    }
    // Undo all the way, then redo all the way, comparing with the state after each step.
    EXPECT_FALSE(h.canRedo());
    for (std::size_t k = steps.size(); k > 0; --k) {
      EXPECT_EQ(h.nextUndo()->label, steps[k - 1].first);
      ASSERT_TRUE(h.undo());
      EXPECT_EQ(SnapshotOf(t), states[k - 1]) << "undoing " << steps[k - 1].first;
    }
    EXPECT_FALSE(h.undo());
    for (std::size_t k = 0; k < steps.size(); ++k) {
      ASSERT_TRUE(h.redo());
      EXPECT_EQ(SnapshotOf(t), states[k + 1]) << "redoing " << steps[k].first;
    }
    EXPECT_EQ(t.value(3, 6), "x");
    EXPECT_EQ(t.value(2, 7), "v");
    EXPECT_EQ(t.value(2, 1), "bb");
    EXPECT_EQ(*t.fileBytes(4, 7), std::string("\x82\xFF", 2));
  }
}

TEST(EditHistory, WhatMakesAStep) {
  db::MonsterTable t = TableOfRows(3);
  EditHistory h(t);
  int told = 0;
  h.setObserver([&] { ++told; });
  {
    EditHistory::Recording r(h, "unchanged", "", 1);
    r.setValue(2, 5, "205");                                // the text it holds
    r.setReadValue(2, 3, "?", std::string("\x81\xFF", 2));  // text and bytes it holds
    EXPECT_TRUE(h.recording());
  }
  EXPECT_FALSE(h.canUndo());
  EXPECT_EQ(told, 0);
  {
    // Same text, other bytes: a change.
    EditHistory::Recording r(h, "bytes", "", 1);
    r.setReadValue(2, 3, "?", std::string("\x81\xFE", 2));
  }
  EXPECT_TRUE(h.canUndo());
  EXPECT_EQ(told, 1);
  {
    // A rewrite's commits join it: one step under the outer label, ending where it ended.
    EditHistory::Recording outer(h, "rewrite", "", 4);
    for (int row = 2; row <= 3; ++row) {
      EditHistory::Recording commit(h, "commit", "", row);
      commit.setValue(row, 9, "r");
      commit.setPageAfter(99);  // only the outermost names the pages
    }
    outer.setPageAfter(7);
    EXPECT_FALSE(h.undo());  // nothing is taken back while a change is recorded
  }
  EXPECT_EQ(told, 2);
  ASSERT_TRUE(h.nextUndo());
  EXPECT_EQ(h.nextUndo()->label, "rewrite");
  EXPECT_EQ(h.nextUndo()->pageBefore, 4);
  EXPECT_EQ(h.nextUndo()->pageAfter, 7);
  ASSERT_TRUE(h.undo());
  EXPECT_EQ(t.value(2, 9), "209");
  EXPECT_EQ(t.value(3, 9), "309");
  ASSERT_TRUE(h.canRedo());
  {
    // A new change drops what could be redone; one that changes nothing does not.
    EditHistory::Recording r(h, "nothing", "", 1);
    r.setValue(2, 9, "209");
  }
  EXPECT_TRUE(h.canRedo());
  {
    EditHistory::Recording r(h, "new", "", 1);
    r.setValue(2, 10, "n");
  }
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.nextUndo()->label, "new");
}

TEST(EditHistory, TheSavedPointFollowsUndoAndRedo) {
  db::MonsterTable t = TableOfRows(2);
  EditHistory h(t);
  const auto change = [&](const char* text) {
    EditHistory::Recording r(h, text, "", 1);
    r.setValue(2, 4, text);
  };
  EXPECT_TRUE(h.atSavedPoint());  // as read
  change("a");
  EXPECT_FALSE(h.atSavedPoint());
  h.undo();
  EXPECT_TRUE(h.atSavedPoint());  // back to what was read
  h.redo();
  h.markSaved();
  change("b");
  EXPECT_FALSE(h.atSavedPoint());
  h.undo();
  EXPECT_TRUE(h.atSavedPoint());
  h.undo();
  EXPECT_FALSE(h.atSavedPoint());  // before the saved change
  h.redo();
  EXPECT_TRUE(h.atSavedPoint());
  // Undo past the saved point, then a new change: the saved state can no longer be reached.
  h.undo();
  change("c");
  EXPECT_FALSE(h.atSavedPoint());
  h.undo();
  EXPECT_FALSE(h.atSavedPoint());
  EXPECT_FALSE(h.canUndo());
  h.clear();  // a fresh read
  EXPECT_TRUE(h.atSavedPoint());
  EXPECT_FALSE(h.canRedo());
}

TEST(EditHistory, OldestStepsMakeRoomWithinTheBudget) {
  db::MonsterTable t = TableOfRows(40);
  const Snapshot start = SnapshotOf(t);
  EditHistory h(t, /*budgetBytes=*/4000);
  for (int k = 0; k < 20; ++k) {
    EditHistory::Recording r(h, "step", "", 1);
    for (int row = 2; row <= 40; ++row)
      r.setValue(row, 5, std::string(20, static_cast<char>('a' + k)));
  }
  EXPECT_LE(h.bytesHeld(), 4000u);
  int undone = 0;
  while (h.undo()) ++undone;
  EXPECT_GT(undone, 0);
  EXPECT_LT(undone, 20);
  EXPECT_NE(SnapshotOf(t), start);
  EXPECT_FALSE(h.atSavedPoint());  // the state as read was dropped
  // A single step larger than the budget is kept all the same.
  EditHistory small(t, 10);
  {
    EditHistory::Recording r(small, "big", "", 1);
    for (int row = 2; row <= 40; ++row) r.setValue(row, 6, "big value");
  }
  ASSERT_TRUE(small.undo());
  EXPECT_EQ(t.value(40, 6), "4006");
}

TEST(EditHistory, AReplacedTableIsOneStepBetweenValueSteps) {
  db::MonsterTable t = TableOfRows(3);
  EditHistory h(t);
  {
    EditHistory::Recording r(h, "before", "", 1);
    r.setValue(2, 5, "changed");
  }
  const Snapshot beforeReplace = SnapshotOf(t);
  db::MonsterTable other = TableOfRows(5);
  other.setReadValue(4, 6, "?", std::string("\x85\x40", 2));
  const Snapshot replacement = SnapshotOf(other);
  h.replaceTable(std::move(other), {"更新を取り込む", 2, 2});
  EXPECT_EQ(t.rowCount(), 5);
  EXPECT_EQ(SnapshotOf(t), replacement);
  ASSERT_NE(h.nextUndo(), nullptr);
  EXPECT_EQ(h.nextUndo()->label, "更新を取り込む");
  EXPECT_TRUE(h.nextUndo()->rowsChanged);
  {
    EditHistory::Recording r(h, "after", "", 2);
    r.setValue(5, 7, "later");
  }
  ASSERT_TRUE(h.undo());
  const auto replaced = h.undo();
  ASSERT_TRUE(replaced);
  EXPECT_TRUE(replaced->rowsChanged);
  EXPECT_EQ(SnapshotOf(t), beforeReplace);
  ASSERT_TRUE(h.undo());
  EXPECT_EQ(t.value(2, 5), "205");
  ASSERT_TRUE(h.redo());
  ASSERT_TRUE(h.redo());
  EXPECT_EQ(SnapshotOf(t), replacement);
  ASSERT_TRUE(h.redo());
  EXPECT_EQ(t.value(5, 7), "later");
  EXPECT_GT(h.bytesHeld(), 0u);
  {
    EditHistory::Recording r(h, "open", "", 1);
    EXPECT_THROW(h.replaceTable(db::MonsterTable{}, {"x", 1, 1}), std::logic_error);
  }
}

}  // namespace
}  // namespace mobstat::ui
