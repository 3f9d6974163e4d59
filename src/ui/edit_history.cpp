#include "ui/edit_history.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace mobstat::ui {

namespace {

void PutLength(std::string& out, std::size_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}

std::size_t TakeLength(const std::string& in, std::size_t& at) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(in[at++]);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return n;
  }
}

// A value as the step keeps it: its text, then its file bytes when it has any.
void PutValue(std::string& out, std::string_view text, const std::string* fileBytes) {
  PutLength(out, text.size() * 2 + (fileBytes ? 1 : 0));
  out.append(text);
  if (fileBytes) {
    PutLength(out, fileBytes->size());
    out.append(*fileBytes);
  }
}

struct KeptValue {
  std::string_view text;
  std::optional<std::string_view> fileBytes;
};

KeptValue TakeValue(const std::string& in, std::size_t& at) {
  const std::size_t head = TakeLength(in, at);
  KeptValue v{std::string_view(in).substr(at, head / 2), std::nullopt};
  at += head / 2;
  if (head & 1) {
    const std::size_t n = TakeLength(in, at);
    v.fileBytes = std::string_view(in).substr(at, n);
    at += n;
  }
  return v;
}

}  // namespace

EditHistory::EditHistory(db::MonsterTable& table, std::size_t budgetBytes)
    : table_(table), budget_(budgetBytes) {}

EditHistory::Recording::Recording(EditHistory& history, std::string label, int page)
    : history_(history), outermost_(history.depth_ == 0) {
  if (outermost_) history_.open_.info = StepInfo{std::move(label), page, page};
  ++history_.depth_;
}

EditHistory::Recording::~Recording() {
  history_.close();
}

void EditHistory::Recording::setValue(int row, int column, std::string_view text) {
  if (history_.table_.value(row, column) == text) return;
  history_.record(row, column);
  history_.table_.setValue(row, column, text);
}

void EditHistory::Recording::setReadValue(int row, int column, std::string_view text,
                                          std::optional<std::string> fileBytes) {
  const std::string* kept = history_.table_.fileBytes(row, column);
  const bool sameBytes = kept ? fileBytes && *kept == *fileBytes : !fileBytes;
  if (history_.table_.value(row, column) == text && sameBytes) return;
  history_.record(row, column);
  history_.table_.setReadValue(row, column, text, std::move(fileBytes));
}

void EditHistory::Recording::setRow(
    int row, const std::array<db::MonsterTable::RowValue, db::kColumnCount>& values) {
  for (int column = 1; column <= db::kColumnCount; ++column)
    if (history_.table_.value(row, column) != values[static_cast<std::size_t>(column - 1)].text)
      history_.record(row, column);
  history_.table_.setRow(row, values);
}

void EditHistory::Recording::setPageAfter(int page) {
  if (outermost_) history_.open_.info.pageAfter = page;
}

void EditHistory::record(int row, int column) {
  const auto at = static_cast<std::size_t>(row);
  if (at >= recorded_.size()) recorded_.resize(at + 1);
  const std::uint32_t bit = std::uint32_t{1} << (column - 1);
  if (recorded_[at] & bit) return;  // the step keeps what the value was before it
  PutValue(open_.values, table_.value(row, column), table_.fileBytes(row, column));
  recorded_[at] |= bit;
  // Values stand in column order within an entry, so a column before one already there
  // starts an entry of its own.
  if (!open_.rows.empty() && open_.rows.back().row == row && open_.rows.back().columns < bit)
    open_.rows.back().columns |= bit;
  else
    open_.rows.push_back({row, bit});
}

void EditHistory::close() {
  if (--depth_ > 0) return;
  for (const RowEntry& entry : open_.rows) recorded_[static_cast<std::size_t>(entry.row)] = 0;
  Step step = std::exchange(open_, Step{});
  if (step.rows.empty()) return;
  try {
    push(std::move(step));
  } catch (...) {
    // The change stands in the table but no step holds it: nothing before it can be undone,
    // and the saved point is out of reach.
    forgetAll();
  }
  notify();
}

void EditHistory::push(Step step) {
  step.values.shrink_to_fit();
  step.rows.shrink_to_fit();
  step.state = nextState_++;
  for (const Step& dropped : redo_) bytesHeld_ -= dropped.bytes();
  redo_.clear();
  bytesHeld_ += step.bytes();
  undo_.push_back(std::move(step));
  std::size_t drop = 0;
  while (bytesHeld_ > budget_ && undo_.size() - drop > 1) bytesHeld_ -= undo_[drop++].bytes();
  if (drop > 0) {
    baseState_ = undo_[drop - 1].state;
    undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
}

void EditHistory::replaceTable(db::MonsterTable replacement, StepInfo info) {
  if (depth_ > 0) throw std::logic_error("replaceTable while a change is being recorded");
  Step step;
  step.info = std::move(info);
  step.info.rowsChanged = true;
  step.table = std::make_unique<db::MonsterTable>(std::move(replacement));
  std::swap(table_, *step.table);
  try {
    push(std::move(step));
  } catch (...) {
    forgetAll();
  }
  notify();
}

void EditHistory::apply(Step& step) {
  if (step.table) {
    std::swap(table_, *step.table);
    return;
  }
  std::string other;
  other.reserve(step.values.size());
  std::size_t at = 0;
  for (const RowEntry& entry : step.rows) {
    for (std::uint32_t columns = entry.columns; columns != 0; columns &= columns - 1) {
      const int column = std::countr_zero(columns) + 1;
      const KeptValue kept = TakeValue(step.values, at);
      PutValue(other, table_.value(entry.row, column), table_.fileBytes(entry.row, column));
      table_.setReadValue(
          entry.row, column, kept.text,
          kept.fileBytes ? std::optional<std::string>(*kept.fileBytes) : std::nullopt);
    }
  }
  step.values = std::move(other);
}

std::optional<EditHistory::StepInfo> EditHistory::undo() {
  return applyLast(undo_, redo_);
}

std::optional<EditHistory::StepInfo> EditHistory::redo() {
  return applyLast(redo_, undo_);
}

std::optional<EditHistory::StepInfo> EditHistory::applyLast(std::vector<Step>& from,
                                                            std::vector<Step>& to) {
  if (depth_ > 0 || from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  bytesHeld_ -= step.bytes();
  try {
    apply(step);
    bytesHeld_ += step.bytes();
    to.push_back(std::move(step));
  } catch (...) {
    forgetAll();
    notify();
    throw;
  }
  notify();
  return to.back().info;
}

void EditHistory::forgetAll() {
  undo_.clear();
  redo_.clear();
  bytesHeld_ = 0;
  baseState_ = nextState_++;
}

void EditHistory::clear() {
  forgetAll();
  savedState_ = baseState_;
  notify();
}

void EditHistory::markSaved() {
  savedState_ = currentState();
  notify();
}

void EditHistory::notify() const {
  if (observer_) observer_();
}

}  // namespace mobstat::ui
