/*
 * Keeps the undo and redo steps of the monster table and applies them. A Recording notes each
 * value's old content before writing the new one to the table; when the outermost Recording
 * closes, push moves the collected step to the undo list and trims the oldest steps to the byte
 * budget. Undo and redo are one operation, apply, which swaps a step's values with the table's, so
 * the same step then serves the other direction. Values are packed as length-prefixed bytes in
 * Blocks and must be read back in exactly the order they were written. State numbers tell whether
 * the table is at its saved point.
 */
#include "ui/edit_history.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace mobstat::ui {

namespace {

// A length takes at most this many bytes: seven bits a byte.
constexpr std::size_t kLengthRoom = (sizeof(std::size_t) * 8 + 6) / 7;

// Low seven bits go first, and the top bit says that more follow: 300 becomes 0xAC 0x02. The
// caller must have kLengthRoom bytes free at `to`; the return value is the position after the last
// byte written.
char* PutLengthAt(char* to, std::size_t n) {
  while (n >= 0x80) {
    *to++ = static_cast<char>((n & 0x7F) | 0x80);
    n >>= 7;
  }
  *to++ = static_cast<char>(n);
  return to;
}

void PutLength(std::string& out, std::size_t n) {
  char bytes[kLengthRoom];
  out.append(bytes, static_cast<std::size_t>(PutLengthAt(bytes, n) - bytes));
}

// Reverses PutLengthAt and leaves `at` on the first byte after the length: 0xAC 0x02 gives 44 + (2
// << 7) = 300. There is no bounds check, so `at` must stand at the start of a length.
std::size_t TakeLength(const std::string& in, std::size_t& at) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(in[at++]);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return n;
  }
}

// An upper bound, since each length is counted at its longest. Blocks::room needs it before the
// value is written, so that the value fits in one block.
std::size_t ValueRoom(std::string_view text, const std::string* fileBytes) {
  return kLengthRoom + text.size() + (fileBytes ? kLengthRoom + fileBytes->size() : 0);
}

// A value as the step keeps it: its text, then its file bytes when it has any.
void PutValue(std::string& out, std::string_view text, const std::string* fileBytes) {
  // The lowest bit carries the flag: a text of 5 bytes gives 10 without file bytes and 11 with
  // them. Empty file bytes still set the flag, so they stay distinct from none.
  PutLength(out, text.size() * 2 + (fileBytes ? 1 : 0));
  out.append(text);
  if (fileBytes) {
    PutLength(out, fileBytes->size());
    out.append(*fileBytes);
  }
}

// Both views point into the block they were read from and hold only until that block is released
// or replaced.
struct KeptValue {
  std::string_view text;
  std::optional<std::string_view> fileBytes;
};

// A head of 11 means 5 bytes of text, then a second length and the file bytes. `at` ends on the
// next value.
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

constexpr std::size_t kFirstBlock = 256;
constexpr std::size_t kLargestBlock = std::size_t{1} << 20;

}  // namespace

// A block is never grown past its capacity; a new one is started instead, its size doubling from
// 256 bytes up to a MiB. A value larger than that gets a block of its own size.
std::string& EditHistory::Blocks::room(std::size_t n) {
  if (!blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= n)
    return blocks_.back();
  const std::size_t last = blocks_.empty() ? 0 : blocks_.back().capacity();
  std::string block;
  block.reserve(std::max({n, kFirstBlock, std::min(last * 2, kLargestBlock)}));
  bytes_ += block.capacity();
  blocks_.push_back(std::move(block));
  return blocks_.back();
}

// Values never straddle two blocks, so a reader at a block's end goes on at the start of the next.
// Call it only while a value is left to read, as nothing stops it after the last block.
const std::string& EditHistory::Blocks::next(Reader& r) {
  while (r.at == blocks_[r.block].size()) {
    ++r.block;
    r.at = 0;
  }
  return blocks_[r.block];
}

void EditHistory::Blocks::release(const Reader& r) {
  for (; released_ < r.block; ++released_) {
    bytes_ -= blocks_[released_].capacity();
    // Swapping with an empty string gives the memory back, which clear() would not do.
    std::string().swap(blocks_[released_]);
  }
}

// The capacity is counted out and in again because shrink_to_fit is only a request and may leave
// it as it was.
void EditHistory::Blocks::shrinkLast() {
  if (blocks_.empty()) return;
  bytes_ -= blocks_.back().capacity();
  blocks_.back().shrink_to_fit();
  bytes_ += blocks_.back().capacity();
}

EditHistory::EditHistory(db::MonsterTable& table, std::size_t budgetBytes)
    : table_(table), budget_(budgetBytes) {}

// Whether this is the outermost recording is settled before depth_ goes up. The count rises last:
// if building the label throws, no destructor runs and depth_ is still right.
EditHistory::Recording::Recording(EditHistory& history, std::string_view what,
                                  std::string_view subject, int page)
    : history_(history), outermost_(history.depth_ == 0) {
  if (outermost_) {
    std::string label(what);
    if (!subject.empty()) label.append(" (").append(subject).append(")");
    history_.open_.info = StepInfo{std::move(label), page, page};
  }
  ++history_.depth_;
}

EditHistory::Recording::~Recording() {
  history_.close();
}

void EditHistory::Recording::setValue(int row, int column, std::string_view text) {
  if (history_.table_.value(row, column) == text) return;
  // Recording comes before the write, because it reads the old value from the table.
  history_.record(row, column);
  history_.table_.setValue(row, column, text);
}

void EditHistory::Recording::setReadValue(int row, int column, std::string_view text,
                                          std::optional<std::string> fileBytes) {
  const std::string* kept = history_.table_.fileBytes(row, column);
  // Missing bytes equal only missing bytes. A value whose text stays but whose file bytes differ
  // is still a change.
  const bool sameBytes = kept ? fileBytes && *kept == *fileBytes : !fileBytes;
  if (history_.table_.value(row, column) == text && sameBytes) return;
  history_.record(row, column);
  history_.table_.setReadValue(row, column, text, std::move(fileBytes));
}

void EditHistory::Recording::setRow(
    int row, const std::array<db::MonsterTable::RowValue, db::kColumnCount>& values) {
  // Columns 1 and 3 differing give 0b101. Only texts are compared here, not file bytes.
  std::uint32_t changed = 0;
  for (int column = 1; column <= db::kColumnCount; ++column)
    if (history_.table_.value(row, column) != values[static_cast<std::size_t>(column - 1)].text)
      changed |= std::uint32_t{1} << (column - 1);
  setRow(row, values, changed);
}

void EditHistory::Recording::setRow(
    int row, const std::array<db::MonsterTable::RowValue, db::kColumnCount>& values,
    std::uint32_t changed) {
  // The table gets the whole row but history only the columns in `changed`; a differing column
  // left out of the mask would be overwritten with no way to undo it.
  if (changed == 0) return;
  history_.recordColumns(row, changed);
  history_.table_.setRow(row, values);
}

void EditHistory::Recording::setPageAfter(int page) {
  if (outermost_) history_.open_.info.pageAfter = page;
}

void EditHistory::record(int row, int column) {
  recordColumns(row, std::uint32_t{1} << (column - 1));
}

// Must run before the table is written. If a step changes column 3 of a row and then column 1, the
// row gets two entries, 0b100 and 0b001; the other way round it gets one, 0b101.
void EditHistory::recordColumns(int row, std::uint32_t columns) {
  const auto at = static_cast<std::size_t>(row);
  if (at >= recorded_.size()) recorded_.resize(at + 1);
  columns &= ~recorded_[at];  // the step keeps what a value was before its first change
  if (columns == 0) return;
  recorded_[at] |= columns;
  // Values stand in column order within an entry, so columns before one already there start
  // an entry of their own.
  if (!open_.rows.empty() && open_.rows.back().row == row &&
      open_.rows.back().columns < (columns & (~columns + 1)))
    open_.rows.back().columns |= columns;
  else
    open_.rows.push_back({row, columns});
  if (table_.keepsFileBytes()) {
    // Clearing the lowest set bit each time visits the columns in ascending order, the order in
    // which apply reads them: 0b10100 gives 3, then 5.
    for (std::uint32_t left = columns; left != 0; left &= left - 1) {
      const int column = std::countr_zero(left) + 1;
      const std::string_view text = table_.value(row, column);
      const std::string* bytes = table_.fileBytes(row, column);
      PutValue(open_.values.room(ValueRoom(text, bytes)), text, bytes);
    }
    return;
  }
  // No value keeps file bytes: the row's texts are written in one go, as a rewrite of every
  // column records about thirty values a page.
  std::array<std::string_view, db::kColumnCount> texts;
  std::size_t count = 0;
  std::size_t room = 0;
  for (std::uint32_t left = columns; left != 0; left &= left - 1) {
    texts[count] = table_.value(row, std::countr_zero(left) + 1);
    room += texts[count++].size() + kLengthRoom;
  }
  std::string& out = open_.values.room(room);
  const std::size_t start = out.size();
  // Grows to the upper bound within the capacity room() secured, so the block does not move; the
  // last line of the method cuts off what was not written.
  out.resize(start + room);
  char* to = out.data() + start;
  for (std::size_t k = 0; k < count; ++k) {
    // The doubled size is even, meaning no file bytes, so TakeValue reads this form and PutValue's
    // alike.
    to = PutLengthAt(to, texts[k].size() * 2);
    std::memcpy(to, texts[k].data(), texts[k].size());
    to += texts[k].size();
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

void EditHistory::close() {
  if (--depth_ > 0) return;
  // Only the rows this step touched are reset, which spares a pass over the whole table after a
  // small change.
  for (const RowEntry& entry : open_.rows) recorded_[static_cast<std::size_t>(entry.row)] = 0;
  Step step = std::exchange(open_, Step{});
  // A recording in which nothing changed adds no step, keeps the redo list and does not call the
  // observer.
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
  // Shrinking comes before the step is counted, so the bytes added to bytesHeld_ match those
  // subtracted when it is dropped.
  step.values.shrinkLast();
  step.rows.shrink_to_fit();
  step.state = nextState_++;
  for (const Step& dropped : redo_) bytesHeld_ -= dropped.bytes();
  redo_.clear();
  bytesHeld_ += step.bytes();
  undo_.push_back(std::move(step));
  std::size_t drop = 0;
  while (bytesHeld_ > budget_ && undo_.size() - drop > 1) bytesHeld_ -= undo_[drop++].bytes();
  if (drop > 0) {
    // The base becomes the state after the last step dropped. With states 1, 2 and 3 and two steps
    // dropped it is 2, so undoing the third can still reach a point saved at 2.
    baseState_ = undo_[drop - 1].state;
    undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
}

void EditHistory::replaceTable(db::MonsterTable replacement, StepInfo info) {
  // An open step names rows of the present table, which would mean other rows after the swap.
  if (depth_ > 0) throw std::logic_error("replaceTable while a change is being recorded");
  Step step;
  step.info = std::move(info);
  step.info.rowsChanged = true;
  step.table = std::make_unique<db::MonsterTable>(std::move(replacement));
  // table_ is a reference, so its contents are swapped and the object stays the same; the step now
  // holds the old table.
  std::swap(table_, *step.table);
  try {
    push(std::move(step));
  } catch (...) {
    forgetAll();
  }
  notify();
}

// While the old values go into the table, the present ones go into `other` in the same order, so
// step.rows describes both. A throw midway leaves the step half used, and applyLast then drops the
// history.
void EditHistory::apply(Step& step) {
  if (step.table) {
    std::swap(table_, *step.table);
    return;
  }
  Blocks other;
  Blocks::Reader reader;
  for (const RowEntry& entry : step.rows) {
    // What was read before this row is in the table now.
    step.values.release(reader);
    // The row at once, so that it moves in the table once: the columns the entry names take
    // the kept values, the others stay.
    std::array<db::MonsterTable::RowValue, db::kColumnCount> values;
    // Kept file bytes are only a view, but RowValue points to a string; these strings must live
    // until the row is written.
    std::array<std::string, db::kColumnCount> bytes;
    std::uint32_t sameTextOtherBytes = 0;
    for (int column = 1; column <= db::kColumnCount; ++column) {
      const auto c = static_cast<std::size_t>(column - 1);
      const std::string_view current = table_.value(entry.row, column);
      if (!(entry.columns >> c & 1)) {
        values[c] = {current, nullptr};
        continue;
      }
      const KeptValue kept = TakeValue(step.values.next(reader), reader.at);
      const std::string* currentBytes = table_.fileBytes(entry.row, column);
      // The present value is saved before setRow overwrites it.
      PutValue(other.room(ValueRoom(current, currentBytes)), current, currentBytes);
      if (kept.fileBytes) bytes[c] = *kept.fileBytes;
      values[c] = {kept.text, kept.fileBytes ? &bytes[c] : nullptr};
      // A row set at once keeps the bytes of a value whose text stays.
      if (kept.text == current) sameTextOtherBytes |= std::uint32_t{1} << c;
    }
    table_.setRow(entry.row, values);
    for (std::uint32_t columns = sameTextOtherBytes; columns != 0; columns &= columns - 1) {
      const int c = std::countr_zero(columns);
      table_.setReadValue(
          entry.row, c + 1, values[static_cast<std::size_t>(c)].text,
          values[static_cast<std::size_t>(c)].fileBytes
              ? std::optional<std::string>(*values[static_cast<std::size_t>(c)].fileBytes)
              : std::nullopt);
    }
  }
  other.shrinkLast();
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
  // Refused during a recording, since the open step relies on the values it has already noted.
  if (depth_ > 0 || from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  // Counted out before apply and in again after it, because the swapped values may take a
  // different number of bytes.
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
  // A fresh number that savedState_ cannot hold, so atSavedPoint turns false until clear or
  // markSaved sets it.
  baseState_ = nextState_++;
}

void EditHistory::clear() {
  forgetAll();
  savedState_ = baseState_;
  notify();
}

void EditHistory::markSaved() {
  // Saved at state 2, an undo to state 1 leaves the saved point and a redo returns to it.
  savedState_ = currentState();
  notify();
}

// The observer also runs from a Recording's destructor and before applyLast reads the moved step,
// so it must neither throw nor change the history.
void EditHistory::notify() const {
  if (observer_) observer_();
}

}  // namespace mobstat::ui
