// The saved and the appended line: which form each value takes, and that whatever the values,
// the line reads back with every value in its place.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "db/db_file.h"
#include "table_support.h"

namespace mobstat::db {
namespace {

using test::Row;

// The text that field `column` takes in `line` of a row whose other values are plain.
struct FormCase {
  const char* name;
  int column;
  std::string value;
  std::string saved;     // the field as the saved line writes it
  std::string appended;  // the field as the appended line writes it
};

void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name;
}

class FormTest : public testing::TestWithParam<FormCase> {};

std::string ExpectedLine(int column, const std::string& field) {
  std::string line;
  for (int c = 1; c <= kColumnCount; ++c) {
    if (c > 1) line += ',';
    line += c == column ? field : (c == 3 ? "\"n\"" : "v");
  }
  return line + "\r\n";
}

TEST_P(FormTest, WritesField) {
  const FormCase& c = GetParam();
  Row row(kColumnCount, "v");
  row[2] = "n";
  row[c.column - 1] = c.value;
  MonsterTable table = test::TableOf({row});
  EXPECT_EQ(SavedLine(table, 1), ExpectedLine(c.column, c.saved));
  std::string appended = ExpectedLine(c.column, c.appended);
  if (c.column != 3) {
    appended.replace(appended.find("\"n\""), 3, "n");
  }
  EXPECT_EQ(AppendedLine(table, 1), appended);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FormTest,
    testing::Values(
        FormCase{"name_plain", 3, "ab", "\"ab\"", "ab"}, FormCase{"name_empty", 3, "", "\"\"", ""},
        FormCase{"name_with_comma_quoted_in_both", 3, "a,b", "\"a,b\"", "\"a,b\""},
        FormCase{"name_with_quote_written_bare", 3, "ab\"c", "ab\"c", "ab\"c"},
        FormCase{"name_with_leading_spaces_stays_quoted", 3, "  ab", "\"  ab\"", "\"  ab\""},
        FormCase{"name_starting_with_quote_after_empty_quotes", 3, "\"ab", "\"\"\"ab", "\"\"\"ab"},
        FormCase{"name_with_comma_then_quote_after_quotes", 3, "a,b\"c", "\"a,b\"\"c",
                 "\"a,b\"\"c"},
        FormCase{"name_with_quote_and_comma_replaced", 3, "a\"b,c", "\"a'b,c\"", "\"a'b,c\""},
        FormCase{"name_trail_byte_5c", 3, "表ソ", "\"\x95\x5C\x83\x5C\"", "\x95\x5C\x83\x5C"},
        FormCase{"bare_with_comma_quoted", 2, "a,b", "\"a,b\"", "\"a,b\""},
        FormCase{"bare_with_leading_space_quoted", 5, " 12", "\" 12\"", "\" 12\""},
        FormCase{"bare_trailing_spaces_kept", 5, "12  ", "12  ", "12  "},
        FormCase{"bare_with_tab_first", 1, "\t1", "\t1", "\t1"},
        FormCase{"bare_line_ends_become_spaces", 2, "a\r\nb\rc\nd", "a b c d", "a b c d"},
        FormCase{"bare_quote_comma_line_end", 29, "x\"y,\nz", "\"x'y, z\"", "\"x'y, z\""},
        FormCase{"character_without_cp932_form", 2, "a€😀", "a??", "a??"},
        FormCase{"extension_characters", 2, "①㈱髙", "\x87\x40\x87\x8A\xFB\xFC",
                 "\x87\x40\x87\x8A\xFB\xFC"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// The value that reading gives back, worked out independently of the writer: unchanged when
// a form holds it (bare, quoted, or quoted with the rest after the closing quote when every
// comma comes before the first quote), else with quotes and line ends replaced.
std::string ExpectedBack(const std::string& v) {
  const bool bare = v.find_first_of(",\r\n") == std::string::npos &&
                    (v.empty() || (v.front() != ' ' && v.front() != '"'));
  const bool quoted = v.find_first_of("\"\r\n") == std::string::npos;
  const bool split = v.find_first_of("\r\n") == std::string::npos &&
                     (v.find(',') == std::string::npos || v.rfind(',') < v.find('"'));
  if (bare || quoted || split) return v;
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '"') {
      out += '\'';
    } else if (v[i] == '\r' || v[i] == '\n') {
      if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += v[i];
    }
  }
  return out;
}

TEST(LinePropertyTest, EveryValueReadsBackInItsPlace) {
  const std::vector<std::string> pieces = {"a", " ", ",", "\"", "\r", "\n", "\t", "表", "①", "9"};
  std::mt19937 random(20240517);
  std::vector<Row> rows;
  for (int r = 0; r < 400; ++r) {
    Row row;
    for (int column = 1; column <= kColumnCount; ++column) {
      std::string value;
      const unsigned length = random() % 6;
      for (unsigned k = 0; k < length; ++k) value += pieces[random() % pieces.size()];
      row.push_back(value);
    }
    rows.push_back(row);
  }
  std::vector<Row> expected = rows;
  for (Row& row : expected) {
    for (std::string& value : row) value = ExpectedBack(value);
  }

  const MonsterTable table = test::TableOf(rows);
  std::string saved;
  std::string appended;
  for (int row = 1; row <= table.rowCount(); ++row) {
    saved += SavedLine(table, row);
    appended += AppendedLine(table, row);
  }
  for (const std::string* text : {&saved, &appended}) {
    MonsterTable back;
    ParseDatabase(*text, back);
    EXPECT_EQ(test::Values(back), expected);
  }
}

TEST(RewriteTest, UntouchedValuesKeepTheirBytesEditedOnesAreEncoded) {
  const std::string line = "\xED\x40,\x80z,\"\xFA\x5C\x87\x9A\"" + test::Tail() + "\r\n";
  MonsterTable table;
  ParseDatabase(line, table);
  EXPECT_EQ(SavedLine(table, 1), line);

  table.setValue(1, 1, "纊");  // the text it holds: the file bytes stay
  table.setValue(1, 3, "纊∵!");
  EXPECT_EQ(SavedLine(table, 1), "\xED\x40,\x80z,\"\xFA\x5C\x81\xE6!\"" + test::Tail() + "\r\n");
}

}  // namespace
}  // namespace mobstat::db
