#pragma once
// The in-memory table of one database file: 29 text columns, rows numbered from 1 (row 1 is the
// file's header line). Values are UTF-8. Where a value's file bytes would not come back from
// encoding its text (bytes invalid in code page 932, or one of the duplicate codes), the bytes
// are kept beside it so that an untouched value is written back exactly as read.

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
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Empties the table (row count 0).
  void clear();
  // Appends a row of 29 empty values and returns its number.
  int addRow();
  // Makes room for `rows` rows in all, so a read does not move the rows as it grows.
  void reserveRows(std::size_t rows) { rows_.reserve(rows); }
  // Row 1..rowCount, column 1..29; anything else fails with number 9.
  const std::string& value(int row, int column) const;
  // Replaces a value. Setting the text it already holds keeps its file bytes.
  void setValue(int row, int column, std::string text);
  // Sets a value as read from a file: its text and, when they differ from what encoding the
  // text gives, the bytes that stood in the file.
  void setReadValue(int row, int column, std::string text, std::optional<std::string> fileBytes);
  // The file bytes kept for a value, or nullptr when encoding its text gives them back.
  const std::string* fileBytes(int row, int column) const;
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

  static std::size_t key(int row, int column);
  void check(int row, int column) const;

  std::vector<std::array<std::string, kColumnCount>> rows_;
  std::unordered_map<std::size_t, std::string> fileBytes_;
  mutable Revision revision_;
};

}  // namespace mobstat::db
