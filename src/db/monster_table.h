#pragma once
// The in-memory table of one database file: 29 text columns, rows numbered from 1 (row 1 is the
// file's header line). Values are UTF-8. Where a value's file bytes would not come back from
// encoding its text (bytes invalid in code page 932, or one of the duplicate codes), the bytes
// are kept beside it so that an untouched value is written back exactly as read.
//
// The values live in one buffer, each row's 29 values one after another, found by 30 offsets a
// row: a table of tens of thousands of rows is a few allocations, not one a value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mobstat::db {

inline constexpr int kColumnCount = 29;

class MonsterTable {
 public:
  int rowCount() const { return static_cast<int>(offsets_.size() / kStride); }
  // Empties the table (row count 0).
  void clear();
  // Appends a row of 29 empty values and returns its number.
  int addRow();
  // Makes room for `rows` rows holding about `textBytes` bytes of text in all, so that a read
  // does not move the table as it grows.
  void reserve(std::size_t rows, std::size_t textBytes);
  // Row 1..rowCount, column 1..29; anything else fails with number 9. The view stays valid
  // until the table changes.
  std::string_view value(int row, int column) const {
    check(row, column);
    const std::size_t at = base(row) + static_cast<std::size_t>(column - 1);
    return {text_.data() + offsets_[at], offsets_[at + 1] - offsets_[at]};
  }
  // All 29 values of a row at once (views[c - 1] is column c), for work that reads whole rows.
  void rowValues(int row, std::array<std::string_view, kColumnCount>& views) const {
    check(row, 1);
    const std::uint32_t* o = &offsets_[base(row)];
    for (std::size_t c = 0; c < views.size(); ++c)
      views[c] = {text_.data() + o[c], o[c + 1] - o[c]};
  }
  // Replaces a value. Setting the text it already holds keeps its file bytes.
  void setValue(int row, int column, std::string_view text);
  // One value of a whole row set at once: its text, and the file bytes to keep beside it when
  // encoding the text does not give them (nullptr for none).
  struct RowValue {
    std::string_view text;
    const std::string* fileBytes = nullptr;
  };
  // Sets the row's 29 values as 29 setValue or setReadValue calls would, column 1 first, but
  // moves the row once: a value equal to what the row holds keeps its file bytes, any other
  // takes the given text and file bytes. A row left as it was does not change the revision.
  void setRow(int row, const std::array<RowValue, kColumnCount>& values);
  // Sets a value as read from a file: its text and, when they differ from what encoding the
  // text gives, the bytes that stood in the file.
  void setReadValue(int row, int column, std::string_view text,
                    std::optional<std::string> fileBytes);
  // Appends a row read from a file: its 29 values' bytes, each decoded from code page 932
  // straight into the table, and kept beside it where they do not round-trip. Bit c - 1 of
  // `ascii` set says that column c's bytes are all ASCII, which is its text. Returns its number.
  int addReadRow(const std::array<std::string_view, kColumnCount>& bytes, std::uint32_t ascii);
  // Where a copied value comes from: a row of another table, the same column.
  struct Cell {
    const MonsterTable* table;
    int row;
  };
  // Appends a row whose column c holds the value of cells[c - 1], its kept file bytes with it,
  // so that a copied value is written back as it stood in its own file. The cells' tables must
  // not be this one. Returns its number.
  int addCopiedRow(const std::array<Cell, kColumnCount>& cells);
  // Whether any value keeps file bytes beside its text.
  bool keepsFileBytes() const { return !fileBytes_.empty(); }
  // The file bytes kept for a value, or nullptr when encoding its text gives them back.
  const std::string* fileBytes(int row, int column) const;
  // About the bytes of memory the table holds.
  std::size_t bytesHeld() const;
  // A number that changes with every change of the table's rows or values, and that no other
  // content of any table has had: what was worked out from one revision holds until the next.
  std::uint64_t revision() const;

 private:
  // A moved-from table is empty, so it must not keep the revision of what it held.
  class Revision {
   public:
    Revision() = default;
    Revision(const Revision&) = default;
    Revision& operator=(const Revision&) = default;
    Revision(Revision&& other) noexcept : number(other.number) { other.number = 0; }
    Revision& operator=(Revision&& other) noexcept {
      number = other.number;
      other.number = 0;
      return *this;
    }
    std::uint64_t number = 0;  // 0: changed since revision() was last asked
  };
  void changed() { revision_.number = 0; }

  static constexpr std::size_t kStride = kColumnCount + 1;  // 29 starts and the row's end
  static std::size_t key(int row, int column);
  void check(int row, int column) const {
    if (row < 1 || row > rowCount() || column < 1 || column > kColumnCount) throwOutOfRange();
  }
  [[noreturn]] static void throwOutOfRange();
  std::size_t base(int row) const { return static_cast<std::size_t>(row - 1) * kStride; }
  // Moves the row's values to the end of the buffer, unless they stand there already, so that
  // one of them can change length in place.
  void moveRowToEnd(int row);
  // Replaces the value at the end-standing row's column by what `put` appends to the buffer.
  template <class Put>
  void replaceValue(int row, int column, Put put);
  // Rewrites the buffer with only the values in use, once replaced ones fill half of it.
  void compactIfWasteful();
  void checkSize(std::size_t more) const;

  std::string text_;  // every row's values, one after another
  std::vector<std::uint32_t>
      offsets_;             // kStride a row: where each value starts, where the row ends
  std::size_t unused_ = 0;  // bytes of text_ no row points at any more
  std::string tail_;        // a row's later values while one before them is replaced
  std::unordered_map<std::size_t, std::string> fileBytes_;
  mutable Revision revision_;
};

}  // namespace mobstat::db
