#pragma once
// The edit data's history: every change of the table as one step that can be taken back and done
// again, and the point at which the table was last saved.
//
// A step holds, for each value it changed, the value on its other side: the one from before the
// step while the step can be undone, the one from after it while it can be redone. Undoing or
// redoing swaps those values with the table's, so a step costs one copy of the values it changed
// (text and kept file bytes), never a copy of the table.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/monster_table.h"

namespace mobstat::ui {

class EditHistory {
 public:
  // What names a step and where it happened.
  struct StepInfo {
    std::string label;   // "更新 (1003)"
    int pageBefore = 0;  // the page on display when the step began
    int pageAfter = 0;   // and when it ended
    // The step replaced the whole table (its rows may differ in number and order): the edit
    // Mob IDs are listed afresh after it is undone or redone.
    bool rowsChanged = false;
  };

  // Steps beyond this many bytes in all make room by dropping the oldest; the newest is kept
  // whatever its size.
  static constexpr std::size_t kDefaultBudget = std::size_t{256} << 20;

  explicit EditHistory(db::MonsterTable& table, std::size_t budgetBytes = kDefaultBudget);
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // One change of the table in progress: its writes go through here and are recorded. A
  // recording opened while another is open joins it (a rewrite's commits are one step); the
  // outermost one's label and pages name the step. Closing the outermost adds the step when any
  // value changed, which drops the steps that could be redone.
  class Recording {
   public:
    // The step's label is `what`, and `subject` in brackets after it when there is one
    // ("更新 (1003)"); made only for the outermost recording.
    Recording(EditHistory& history, std::string_view what, std::string_view subject, int page);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    // As MonsterTable::setValue: a text equal to the value's changes nothing.
    void setValue(int row, int column, std::string_view text);
    // As MonsterTable::setReadValue: the text and the file bytes kept beside it.
    void setReadValue(int row, int column, std::string_view text,
                      std::optional<std::string> fileBytes);
    // As MonsterTable::setRow: the row's 29 values at once, a text equal to the value's
    // changing nothing.
    void setRow(int row, const std::array<db::MonsterTable::RowValue, db::kColumnCount>& values);
    // The same, for a caller that compared the texts with the row's already: `changed` has bit
    // c - 1 set for each column c whose text differs, and no other.
    void setRow(int row, const std::array<db::MonsterTable::RowValue, db::kColumnCount>& values,
                std::uint32_t changed);
    // The page on display when the step ends, if not the one it began on.
    void setPageAfter(int page);

   private:
    EditHistory& history_;
    bool outermost_;
  };

  // Puts `replacement` in the table's place as one step: a change that adds and removes rows,
  // as taking in an upstream update does. The step keeps the whole table it replaced. Not
  // while a change is being recorded (std::logic_error).
  void replaceTable(db::MonsterTable replacement, StepInfo info);

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // The step the next undo or redo would apply, or nullptr.
  const StepInfo* nextUndo() const { return undo_.empty() ? nullptr : &undo_.back().info; }
  const StepInfo* nextRedo() const { return redo_.empty() ? nullptr : &redo_.back().info; }
  bool recording() const { return depth_ > 0; }

  // Takes back the last step, or does the last step taken back again, and returns what it was;
  // nothing while there is none or a change is being recorded. A failure while the values are
  // put back (memory) clears the history and passes on: the table then holds some of the
  // step's values, and the saved point can no longer be reached.
  std::optional<StepInfo> undo();
  std::optional<StepInfo> redo();

  // Forgets every step; the table as it stands is the saved state (it was just read).
  void clear();
  // The table as it stands was written to its file.
  void markSaved();
  // Whether the table holds what was last saved or read, as far as its steps tell.
  bool atSavedPoint() const { return currentState() == savedState_; }

  // Told after each change of what can be undone or redone, or of the saved point.
  void setObserver(std::function<void()> observer) { observer_ = std::move(observer); }
  // The bytes the steps hold, for the budget and for tests.
  std::size_t bytesHeld() const { return bytesHeld_; }

 private:
  // Bytes written one after another and read back in the same order, in blocks that grow to a
  // MiB: a step of millions of values grows without copying itself, a step of one commit stays
  // small, and an undo frees each block once it has read it.
  class Blocks {
   public:
    // The block to append `n` more bytes to without its moving.
    std::string& room(std::size_t n);
    // Where reading stands: the block and the offset in it.
    struct Reader {
      std::size_t block = 0;
      std::size_t at = 0;
    };
    // The block the next value starts in.
    const std::string& next(Reader& r);
    // Frees the blocks before the one reading stands in: nothing read from them is in use.
    void release(const Reader& r);
    void shrinkLast();
    std::size_t bytes() const { return bytes_; }

   private:
    std::vector<std::string> blocks_;
    std::size_t released_ = 0;  // blocks before this one are freed
    std::size_t bytes_ = 0;
  };
  // The changed values of a step, grouped by row: an entry names a row and the columns it
  // changed (bit c - 1 for column c), and their values stand in `values` in that order, each
  // as a length (times two, plus one when file bytes follow) and its text, then the length and
  // the bytes when there are any.
  struct RowEntry {
    std::int32_t row;
    std::uint32_t columns;
  };
  struct Step {
    StepInfo info;
    std::vector<RowEntry> rows;
    Blocks values;
    // For a step that replaced the whole table, the table on its other side instead.
    std::unique_ptr<db::MonsterTable> table;
    std::uint64_t state = 0;  // the state the table is in after the step
    std::size_t bytes() const {
      return values.bytes() + rows.capacity() * sizeof(RowEntry) + info.label.capacity() +
             sizeof(Step) + (table ? table->bytesHeld() : 0);
    }
  };

  void record(int row, int column);
  // Records the columns of `columns` (bit c - 1 for column c) not recorded yet in this step.
  void recordColumns(int row, std::uint32_t columns);
  // Swaps the step's values with the table's.
  void apply(Step& step);
  // Applies the last step of `from` and moves it to `to`.
  std::optional<StepInfo> applyLast(std::vector<Step>& from, std::vector<Step>& to);
  // Drops every step; the state reached is a new one, so the saved point is out of reach
  // unless it is set again.
  void forgetAll();
  void close();
  void push(Step step);
  void notify() const;
  std::uint64_t currentState() const { return undo_.empty() ? baseState_ : undo_.back().state; }

  db::MonsterTable& table_;
  std::size_t budget_;
  std::vector<Step> undo_;  // oldest first
  std::vector<Step> redo_;  // the next to redo last
  std::size_t bytesHeld_ = 0;
  // States are numbered, never reused: the table before the oldest step kept, and after each.
  std::uint64_t nextState_ = 1;
  std::uint64_t baseState_ = 0;
  std::uint64_t savedState_ = 0;
  // The step being recorded and, by row, the columns it has recorded already: only a value's
  // first change in a step keeps what it was before.
  int depth_ = 0;
  Step open_;
  std::vector<std::uint32_t> recorded_;
  std::function<void()> observer_;
};

}  // namespace mobstat::ui
