/*
 * Keeps a table's values in one text buffer, each row owning a run of offsets into it: entry c is
 * where a value starts and entry c + 1 where it ends, so a row's bytes stand together in column
 * order. A row is rewritten at the buffer's end, and the bytes it leaves behind are counted in
 * unused_ until compactIfWasteful packs the buffer. fileBytes_ holds, for some cells, the bytes
 * read from a file, and a write that changes such a cell replaces or drops them.
 */
#include "db/monster_table.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "db/cp932.h"
#include "db/failure.h"

namespace mobstat::db {

void MonsterTable::clear() {
  changed();
  text_.clear();
  offsets_.clear();
  unused_ = 0;
  fileBytes_.clear();
}

// Offsets are 32-bit: text_ may grow to 4294967295 bytes, and one more throws.
void MonsterTable::checkSize(std::size_t more) const {
  if (text_.size() + more > std::numeric_limits<std::uint32_t>::max())
    throw Failure(errnum::kOutOfMemory);
}

// All offsets of the new row stand at the buffer's end, so its values are empty and a caller can
// append texts and set the offsets in order. The limit keeps the row number returned within an
// int.
int MonsterTable::addRow() {
  if (offsets_.size() / kStride >= static_cast<std::size_t>(INT32_MAX))
    throw Failure(errnum::kOverflow);
  offsets_.insert(offsets_.end(), kStride, static_cast<std::uint32_t>(text_.size()));
  changed();
  return rowCount();
}

void MonsterTable::reserve(std::size_t rows, std::size_t textBytes) {
  offsets_.reserve(rows * kStride);
  text_.reserve(textBytes);
}

// Makes the row the last text in the buffer, so that resizing it shifts no other row's bytes. A
// row at 100..140 in a buffer of 500 bytes is copied to 500..540: its offset 110 becomes 510, and
// unused_ grows by 40.
void MonsterTable::moveRowToEnd(int row) {
  std::uint32_t* o = &offsets_[base(row)];
  const std::size_t start = o[0];
  const std::size_t length = o[kColumnCount] - start;
  if (o[kColumnCount] == text_.size()) return;
  checkSize(length);
  const std::size_t to = text_.size();
  text_.resize(to + length);  // then copied within the buffer, which may have moved
  std::memcpy(text_.data() + to, text_.data() + start, length);
  unused_ += length;
  for (std::size_t k = 0; k < kStride; ++k) o[k] = static_cast<std::uint32_t>(o[k] - start + to);
}

// `put` must append the new value to text_ and nothing else. Its source must lie outside text_,
// because the old value is cut off before it runs.
template <class Put>
void MonsterTable::replaceValue(int row, int column, Put put) {
  moveRowToEnd(row);
  std::uint32_t* o = &offsets_[base(row)];
  const auto c = static_cast<std::size_t>(column - 1);
  if (o[c + 1] == text_.size()) {  // the last value written, as each one is while reading
    text_.resize(o[c]);
    put();
    for (std::size_t k = c + 1; k < kStride; ++k) o[k] = static_cast<std::uint32_t>(text_.size());
    return;
  }
  // The values after it, kept aside while the new one is written where the old one began.
  tail_.assign(text_, o[c + 1], text_.size() - o[c + 1]);
  text_.resize(o[c]);
  put();
  checkSize(tail_.size());
  // If a value at 500..502 becomes four bytes long, text_ ends at 504 after put(), so the shift is
  // 2 and the next value starts at 504. A shorter value gives a negative shift, hence the signed
  // type.
  const auto shift = static_cast<std::int64_t>(text_.size()) - static_cast<std::int64_t>(o[c + 1]);
  text_.append(tail_);
  for (std::size_t k = c + 1; k < kStride; ++k)
    o[k] = static_cast<std::uint32_t>(static_cast<std::int64_t>(o[k]) + shift);
}

// Packing waits for at least 65536 unused bytes that also make up half the buffer: with 200000
// bytes held, 70000 unused are left alone and 100000 are packed. It replaces the buffer, so views
// taken from the table earlier no longer hold.
void MonsterTable::compactIfWasteful() {
  if (unused_ < (std::size_t{1} << 16) || unused_ < text_.size() / 2) return;
  std::string packed;
  packed.reserve(text_.size() - unused_);
  for (std::size_t at = 0; at < offsets_.size(); at += kStride) {
    const std::uint32_t start = offsets_[at];
    const std::uint32_t length = offsets_[at + kColumnCount] - start;
    const auto to = static_cast<std::uint32_t>(packed.size());
    // An empty row added after the last one keeps its offsets when that row shrinks in place,
    // so they may stand past the buffer's end.
    if (length != 0) packed.append(text_, start, length);
    for (std::size_t k = 0; k < kStride; ++k) offsets_[at + k] = offsets_[at + k] - start + to;
  }
  text_ = std::move(packed);
  unused_ = 0;
}

void MonsterTable::setValue(int row, int column, std::string_view text) {
  check(row, column);
  if (value(row, column) == text) return;  // an unchanged value keeps the bytes it was read from
  changed();
  // A text that is a view into this table would move under its own writing.
  std::string copy;
  if (text.data() >= text_.data() && text.data() < text_.data() + text_.size()) {
    copy.assign(text);
    text = copy;
  }
  checkSize(text.size());
  replaceValue(row, column, [&] { text_.append(text); });
  // The kept bytes belonged to the old text.
  if (!fileBytes_.empty()) fileBytes_.erase(key(row, column));
  compactIfWasteful();
}

// Unlike setValue, this writes even when the text is equal, since the file bytes may still differ.
// Passing no file bytes drops those kept for the cell before.
void MonsterTable::setReadValue(int row, int column, std::string_view text,
                                std::optional<std::string> fileBytes) {
  check(row, column);
  changed();
  std::string copy(text);
  checkSize(copy.size());
  replaceValue(row, column, [&] { text_.append(copy); });
  if (fileBytes) {
    fileBytes_[key(row, column)] = std::move(*fileBytes);
  } else if (!fileBytes_.empty()) {
    fileBytes_.erase(key(row, column));
  }
  compactIfWasteful();
}

// Rewrites the row once, however many values differ. Where the text is unchanged, the cell keeps
// its file bytes and those in `values` are ignored; if no text differs, nothing is touched.
void MonsterTable::setRow(int row, const std::array<RowValue, kColumnCount>& values) {
  check(row, 1);
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  std::array<bool, kColumnCount> same{};
  std::array<std::string, kColumnCount> copies;  // texts that are views into this table
  std::array<std::string_view, kColumnCount> texts{};
  bool changes = false;
  std::size_t size = 0;
  for (std::size_t c = 0; c < values.size(); ++c) {
    texts[c] = values[c].text;
    same[c] = value(row, static_cast<int>(c) + 1) == texts[c];
    changes = changes || !same[c];
    // The resize below may move the buffer and leave such a view dangling. Unchanged values need
    // no copy, as they are fetched again through their old offsets.
    if (!same[c] && texts[c].data() >= begin && texts[c].data() < end) {
      copies[c].assign(texts[c]);
      texts[c] = copies[c];
    }
    size += texts[c].size();
  }
  if (!changes) return;
  changed();
  checkSize(size);
  // The new row is written after the buffer's end, unchanged values copied from the old one;
  // a row that stood at the end then takes its old place again.
  const std::size_t at = base(row);
  const std::size_t oldStart = offsets_[at];
  const std::size_t oldEnd = offsets_[at + kColumnCount];
  const std::size_t to = text_.size();
  text_.resize(to + size);
  std::size_t write = to;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    // Read before the entry is overwritten below; the entries of later columns still hold their
    // old places.
    const std::size_t from = offsets_[at + c];
    const std::size_t length = texts[c].size();
    if (same[c])
      std::memcpy(text_.data() + write, text_.data() + from, length);
    else if (length != 0)
      std::memcpy(text_.data() + write, texts[c].data(), length);
    offsets_[at + c] = static_cast<std::uint32_t>(write);
    write += length;
  }
  offsets_[at + kColumnCount] = static_cast<std::uint32_t>(write);
  if (oldEnd == to) {
    // The ranges overlap when the row has grown, so memcpy would not do. A row at 100..140 that
    // now takes 60 bytes is built at 140..200, then moved to 100..160, and no bytes become unused.
    std::memmove(text_.data() + oldStart, text_.data() + to, size);
    text_.resize(oldStart + size);
    for (std::size_t k = 0; k < kStride; ++k)
      offsets_[at + k] = static_cast<std::uint32_t>(offsets_[at + k] - to + oldStart);
  } else {
    unused_ += oldEnd - oldStart;
  }
  for (std::size_t c = 0; c < values.size(); ++c) {
    if (same[c]) continue;
    const int column = static_cast<int>(c) + 1;
    if (values[c].fileBytes)
      fileBytes_[key(row, column)] = *values[c].fileBytes;
    else if (!fileBytes_.empty())
      fileBytes_.erase(key(row, column));
  }
  compactIfWasteful();
}

// Bit c of `ascii` marks bytes[c] as text that can be copied undecoded. The views must not point
// into this table, whose buffer may move as it grows. Where DecodeAppend returns false, the
// original bytes are kept beside the text.
int MonsterTable::addReadRow(const std::array<std::string_view, kColumnCount>& bytes,
                             std::uint32_t ascii) {
  std::size_t size = 0;
  for (const std::string_view b : bytes) size += b.size();
  checkSize(size * 3);  // a byte decodes to three UTF-8 bytes at most
  const int row = addRow();
  std::uint32_t* o = &offsets_[base(row)];
  for (std::size_t c = 0; c < bytes.size(); ++c) {
    o[c] = static_cast<std::uint32_t>(text_.size());
    if (ascii >> c & 1)
      text_.append(bytes[c]);
    else if (!cp932::DecodeAppend(text_, bytes[c]))
      fileBytes_[key(row, static_cast<int>(c) + 1)] = std::string(bytes[c]);
  }
  o[kColumnCount] = static_cast<std::uint32_t>(text_.size());
  return row;
}

// Each cell names its own source table and row, while the column stays the same, so one row can be
// put together from several tables. Both checks come before addRow, so a refused call adds no row.
int MonsterTable::addCopiedRow(const std::array<Cell, kColumnCount>& cells) {
  std::size_t size = 0;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (cells[c].table == this) throw std::logic_error("addCopiedRow: a cell of the table itself");
    size += cells[c].table->value(cells[c].row, static_cast<int>(c) + 1).size();
  }
  checkSize(size);
  const int row = addRow();
  std::uint32_t* o = &offsets_[base(row)];
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const int column = static_cast<int>(c) + 1;
    const Cell& cell = cells[c];
    o[c] = static_cast<std::uint32_t>(text_.size());
    text_.append(cell.table->value(cell.row, column));
    if (const std::string* bytes = cell.table->fileBytes(cell.row, column))
      fileBytes_[key(row, column)] = *bytes;
  }
  o[kColumnCount] = static_cast<std::uint32_t>(text_.size());
  return row;
}

// The pointer leads into the table's own map: use it before that cell is written again or the
// table cleared. Null means that no bytes are kept for the cell.
const std::string* MonsterTable::fileBytes(int row, int column) const {
  check(row, column);
  if (fileBytes_.empty()) return nullptr;
  const auto it = fileBytes_.find(key(row, column));
  return it == fileBytes_.end() ? nullptr : &it->second;
}

// Counts capacities rather than lengths; the map's own nodes and buckets are left out, so this is
// an estimate.
std::size_t MonsterTable::bytesHeld() const {
  std::size_t bytes = sizeof(*this) + text_.capacity() + offsets_.capacity() * sizeof(offsets_[0]);
  for (const auto& [key, kept] : fileBytes_) bytes += sizeof(key) + sizeof(kept) + kept.capacity();
  return bytes;
}

// A number is drawn only when asked for, 0 meaning none yet. The counter is shared by all tables
// and starts at 1, so no two draws give the same number.
std::uint64_t MonsterTable::revision() const {
  static std::atomic<std::uint64_t> lastRevision{0};
  if (revision_.number == 0) revision_.number = ++lastRevision;
  return revision_.number;
}

// Unique per cell, as column - 1 stays below kColumnCount: with ten columns, row 3 column 4 would
// give 33.
std::size_t MonsterTable::key(int row, int column) {
  return static_cast<std::size_t>(row) * kColumnCount + static_cast<std::size_t>(column - 1);
}

void MonsterTable::throwOutOfRange() {
  throw Failure(errnum::kOutOfRange);
}

}  // namespace mobstat::db
