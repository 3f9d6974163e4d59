// Reading the database format, one named case per shape of input. Each case also writes what it
// read as saved lines and reads that again: every value must come back in its place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/columns.h"
#include "db/db_file.h"
#include "db/failure.h"
#include "table_support.h"

namespace mobstat::db {
namespace {

using namespace std::string_literals;
using test::Row;
using test::RowOf;
using test::Tail;

struct ReadCase {
  std::string name;
  std::string bytes;
  std::vector<Row> rows;   // the rows begun, as read
  int failure = 0;         // the failure number, 0 when the read completes
  bool savedAsIs = false;  // the input is in saved-line form, so writing it back gives its bytes
  // For a failure: the line where the failing record starts, and whether it ended inside a line.
  int line = 0;
  bool insideLine = false;
};

// A record in saved-line form without its line end.
std::string Saved(const std::string& id, const std::string& link, const std::string& name) {
  return id + "," + link + ",\"" + name + "\"" + Tail();
}

Row EmptyRow() {
  return Row(kColumnCount, "");
}

std::vector<ReadCase> Cases() {
  const std::string r1 = Saved("1", "a", "b");
  const std::string r2 = Saved("2", "c", "d");
  const std::vector<Row> two = {RowOf("1", "a", "b"), RowOf("2", "c", "d")};
  const std::string tailTo28 = Tail().substr(0, Tail().size() - 3);  // without ",29"

  Row shiftedHeader;
  std::string header28;
  for (int i = 1; i <= 28; ++i) {
    header28 += (i > 1 ? ",h" : "h") + std::to_string(i);
    shiftedHeader.push_back("h" + std::to_string(i));
  }
  shiftedHeader.push_back("1");
  // Record 2 of 28 fields on line 2, then a line of 30: the record takes the next line's Mob ID
  // as its last speed.
  const std::string short2 = "2,c,\"d\"" + tailTo28;
  Row shiftedSecond = RowOf("2", "c", "d");
  shiftedSecond.back() = "3";
  const std::string split = "1,a,b,4,5\r\n" + Tail().substr(Tail().find(",6") + 1);
  // An empty line is one empty field: the record after it starts there.
  Row blankFirst = {"", "2", "c", "d"};
  for (int column = 4; column < kColumnCount; ++column)
    blankFirst.push_back(std::to_string(column));

  return {
      {"windows_line_breaks", r1 + "\r\n" + r2 + "\r\n", two, 0, true},
      {"lone_cr", r1 + "\r" + r2 + "\r", two},
      {"lone_lf", r1 + "\n" + r2 + "\n", two},
      {"last_line_without_line_end", r1 + "\r\n" + r2, two},
      {"ends_in_empty_line", r1 + "\r\n\r\n", {RowOf("1", "a", "b"), EmptyRow()}, 62, false, 2},
      {"spaces_after_last_line_end",
       r1 + "\r\n  ",
       {RowOf("1", "a", "b"), EmptyRow()},
       62,
       false,
       2},
      {"header_with_28_fields_fails_at_its_line",
       header28 + "\r\n" + r1 + "\r\n",
       {shiftedHeader},
       62,
       false,
       1,
       true},
      {"short_line_then_long_line_fails_at_the_short_one",
       r1 + "\r\n" + short2 + "\r\n3,e,\"f\"" + Tail() + ",30\r\n",
       {RowOf("1", "a", "b"), shiftedSecond},
       62,
       false,
       2,
       true},
      {"field_too_many_on_last_line",
       r1 + "\r\n" + r2 + ",30",
       {RowOf("1", "a", "b"), RowOf("2", "c", "d")},
       62,
       false,
       2,
       true},
      {"comma_after_last_field_fails",
       r1 + ",\r\n" + r2 + "\r\n",
       {RowOf("1", "a", "b")},
       62,
       false,
       1,
       true},
      {"blank_line_between_records_fails_there",
       r1 + "\r\n\r\n" + r2 + "\r\n",
       {RowOf("1", "a", "b"), blankFirst},
       62,
       false,
       2,
       true},
      {"record_over_two_lines_ending_at_a_line_end",
       split + "\r\n" + r2 + "\r\n",
       {RowOf("1", "a", "b"), RowOf("2", "c", "d")}},
      {"header_only",
       Saved("ID", "LinkName", "Name") + "\r\n",
       {RowOf("ID", "LinkName", "Name")},
       0,
       true},
      {"empty_file", "", {}, 0, true},
      {"all_fields_empty", ",,\"\"" + std::string(26, ',') + "\r\n", {EmptyRow()}, 0, true},
      {"quoted_comma", Saved("1", "a", "b,c") + "\r\n", {RowOf("1", "a", "b,c")}, 0, true},
      {"any_field_may_be_quoted", "\"1\",\"a\",b" + Tail(), {RowOf("1", "a", "b")}},
      {"spaces_before_fields_skipped", "  1,   a,  \"b\"" + Tail(), {RowOf("1", "a", "b")}},
      {"trailing_spaces_kept",
       "1  ,a  ,\"b  \"" + Tail() + "\r\n",
       {RowOf("1  ", "a  ", "b  ")},
       0,
       true},
      {"tab_kept", "\t1,a\t,\"\tb\"" + Tail() + "\r\n", {RowOf("\t1", "a\t", "\tb")}, 0, true},
      {"spaces_after_closing_quote_skipped", "1,a,\"b\"   " + Tail(), {RowOf("1", "a", "b")}},
      {"text_after_closing_quote_appended",
       "1,a,\"b\"  x \"y\"" + Tail(),
       {RowOf("1", "a", "bx \"y\"")}},
      {"comma_inside_quotes_then_text_and_quote_after_them",
       "1,a,\"b,c\"x\"" + Tail() + "\r\n",
       {RowOf("1", "a", "b,cx\"")}},
      {"quote_in_bare_field", "1,a\"b,c" + Tail(), {RowOf("1", "a\"b", "c")}},
      {"quote_never_closing_takes_rest_of_line",
       "1,a,\"b,c\r\n" + Tail().substr(1) + "\r\n",
       {RowOf("1", "a", "b,c")}},
      {"quote_never_closing_at_end_of_file", "1,a,b" + tailTo28 + ",\"29", {RowOf("1", "a", "b")}},
      {"nul_byte_is_a_character",
       "1\0,a\0b,\"\0\""s + Tail() + "\r\n",
       {RowOf("1\0"s, "a\0b"s, "\0"s)},
       0,
       true},
      {"invalid_bytes_become_replacement",
       "1\x82,\x80\xFF,\"x\x82\"" + Tail() + "\r\n",
       {RowOf("1\uFFFD", "\uFFFD\uFFFD", "x\uFFFD")},
       0,
       true},
      {"ibm_duplicate_codes_kept",
       "1,\xED\x40,\"\xFA\x5C\xED\x40\"" + Tail() + "\r\n",
       {RowOf("1", "纊", "纊纊")},
       0,
       true},
      {"nec_row13_duplicate_codes_kept",
       "1,\xEE\xF9\x81\xCA,\"\x87\x9A\x81\xE6\xFA\x5B\"" + Tail() + "\r\n",
       {RowOf("1", "￢￢", "∵∵∵")},
       0,
       true},
      {"extension_characters",
       "1,\x87\x40,\"\x87\x8A\xFB\xFC\"" + Tail() + "\r\n",
       {RowOf("1", "①", "㈱髙")},
       0,
       true},
      {"trail_byte_5c",
       "1,\x83\x5C,\"\x95\x5C\x94\x5C\"" + Tail() + "\r\n",
       {RowOf("1", "ソ", "表能")},
       0,
       true},
      {"halfwidth_katakana",
       "1,\xB1\xDD,\"\xCF\xDD\"" + Tail() + "\r\n",
       {RowOf("1", "ｱﾝ", "ﾏﾝ")},
       0,
       true},
  };
}

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsAsExpected) {
  const ReadCase& c = GetParam();
  MonsterTable table;
  int failure = 0;
  try {
    ParseDatabase(c.bytes, table);
  } catch (const Failure& f) {
    failure = f.number();
    ASSERT_TRUE(f.place());
    EXPECT_EQ(f.place()->line, c.line);
    EXPECT_EQ(f.cause() == Cause::kRecordEndsInsideLine, c.insideLine);
  }
  EXPECT_EQ(failure, c.failure);
  std::vector<Row> expected = c.rows;
  // Rows given shorter than 29 values end in empty values.
  for (Row& row : expected) row.resize(kColumnCount);
  EXPECT_EQ(test::Values(table), expected);
  if (failure != 0) return;

  std::string saved;
  for (int row = 1; row <= table.rowCount(); ++row) saved += SavedLine(table, row);
  if (c.savedAsIs) {
    EXPECT_EQ(saved, c.bytes);
  }
  MonsterTable again;
  ParseDatabase(saved, again);
  EXPECT_EQ(test::Values(again), test::Values(table));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                           return info.param.name;
                         });

TEST(ReadCallbackTest, CalledAfterEachCompleteRow) {
  MonsterTable table;
  std::vector<int> rows;
  const std::string bytes = "1,a,b" + Tail() + "\r\n2,c,d" + Tail() + "\r\n3,e";
  EXPECT_THROW(ParseDatabase(bytes, table,
                             [&](int row) {
                               EXPECT_EQ(table.value(row, colDamageMotion), "29");
                               rows.push_back(row);
                             }),
               Failure);
  EXPECT_EQ(rows, (std::vector<int>{1, 2}));
}

TEST(ReadStartsAfreshTest, OldRowsAndFileBytesGo) {
  MonsterTable table;
  ParseDatabase("1,\xED\x40,b" + Tail(), table);
  ASSERT_NE(table.fileBytes(1, 2), nullptr);
  ParseDatabase("2,x,y" + Tail(), table);
  EXPECT_EQ(table.rowCount(), 1);
  EXPECT_EQ(table.fileBytes(1, 2), nullptr);
  EXPECT_EQ(table.value(1, 1), "2");
}

// Where each record begins, for reports that name lines: a record that runs on over a line end
// counts from its first byte, and a record cut off by the end of the file is still listed; the
// failure's place is that record's line (CR, LF and CR LF each end one) and the end of the bytes.
TEST(ReadTest, RowStarts) {
  const std::string tail = Tail();
  const std::string split = "1,a,b,4,5\r\n" + tail.substr(tail.find(",6") + 1) + "\r\n";
  const std::string plain = "2,c,d" + tail + "\n3,e,f" + tail + "\r";
  const std::string cut = "4,g,h,4";
  const std::string bytes = split + plain + cut;
  MonsterTable table;
  std::vector<std::size_t> starts;
  try {
    ParseDatabase(bytes, table, {}, &starts);
    ADD_FAILURE() << "the cut record should fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), 62);
    ASSERT_TRUE(failure.place());
    EXPECT_EQ(failure.place()->line, 5);
    EXPECT_EQ(failure.place()->offset, bytes.size());
  }
  const std::size_t third = split.size() + plain.find("\n3") + 1;
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, split.size(), third, bytes.size() - 7}));
  EXPECT_EQ(table.rowCount(), 4);
}

// A record that ends at a comma stops reading at that comma.
TEST(ReadTest, RecordEndingInsideALineStopsAtItsComma) {
  const std::string first = "1,a,b" + Tail();
  MonsterTable table;
  try {
    ParseDatabase(first + ",30\r\n", table);
    ADD_FAILURE() << "the extra field should fail";
  } catch (const Failure& failure) {
    ASSERT_TRUE(failure.place());
    EXPECT_EQ(failure.place()->line, 1);
    EXPECT_EQ(failure.place()->offset, first.size());
  }
}

TEST(LineAtTest, CountsEachKindOfLineEndOnce) {
  const std::string bytes = "a\r\nb\rc\nd";
  EXPECT_EQ(LineAt(bytes, 0), 1);
  EXPECT_EQ(LineAt(bytes, 2), 1);  // the LF of CR LF
  EXPECT_EQ(LineAt(bytes, 3), 2);
  EXPECT_EQ(LineAt(bytes, 5), 3);
  EXPECT_EQ(LineAt(bytes, 7), 4);
  EXPECT_EQ(LineAt(bytes, 99), 4);
}

}  // namespace
}  // namespace mobstat::db
