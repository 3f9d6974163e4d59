#pragma once
// What the writer promises for a value: it reads back as it was where a line form holds it, and
// with " as ' and each line end as one space where none does (db/db_file.h).

#include <string>
#include <string_view>

#include "db/cp932.h"
#include "db/monster_table.h"

namespace mobstat::fuzz {

// The bytes a value is written from: the file's own where its text would not give them back.
inline std::string ValueBytes(const db::MonsterTable& t, int row, int column) {
  if (const std::string* bytes = t.fileBytes(row, column)) return *bytes;
  return db::cp932::Encode(t.value(row, column));
}

inline bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// From the reading rules: spaces before a field are skipped and a quote there opens a quoted
// field, so a bare value cannot begin with either; commas and line ends end a bare field.
inline bool BareHolds(std::string_view v) {
  if (!v.empty() && (v.front() == ' ' || v.front() == '"')) return false;
  for (char c : v)
    if (c == ',' || IsLineEnd(c)) return false;
  return true;
}

// A quoted field ends at its closing quote or at its line's end.
inline bool QuotedHolds(std::string_view v) {
  for (char c : v)
    if (c == '"' || IsLineEnd(c)) return false;
  return true;
}

// Text after a closing quote is appended to the value, so a quoted field followed by the rest
// holds a value whose commas all come before its first quote.
inline bool SplitHolds(std::string_view v) {
  const std::size_t quote = v.find('"');
  if (quote == std::string_view::npos) return false;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (IsLineEnd(v[i]) || (v[i] == ',' && i > quote)) return false;
  return true;
}

// The bytes a value reads back as after writing.
inline std::string ExpectedBack(std::string_view v) {
  if (BareHolds(v) || QuotedHolds(v) || SplitHolds(v)) return std::string(v);
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '"') {
      out += '\'';
    } else if (IsLineEnd(v[i])) {
      if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += v[i];
    }
  }
  return out;
}

// Where row `backRow` of `back` does not hold row `row` of `first` as the writer promises, or
// the empty text.
inline std::string RowBackDifference(const db::MonsterTable& first, int row,
                                     const db::MonsterTable& back, int backRow) {
  for (int column = 1; column <= db::kColumnCount; ++column) {
    const std::string expected = ExpectedBack(ValueBytes(first, row, column));
    const std::string got = ValueBytes(back, backRow, column);
    const std::string where = "row " + std::to_string(row) + " column " + std::to_string(column);
    if (got != expected)
      return where + " reads back as bytes [" + got + "], expected [" + expected + "]";
    if (back.value(backRow, column) != db::cp932::Decode(expected).text)
      return where + " reads back as text [" + std::string(back.value(backRow, column)) + "]";
  }
  return {};
}

}  // namespace mobstat::fuzz
