// The one JSON escaping and the one CSV field of every report: awkward strings through both, so
// that whatever bytes a table holds, a report stays valid JSON, valid CSV and valid UTF-8.

#include <gtest/gtest.h>

#include <sstream>

#include "db/csv_field.h"
#include "db/json_writer.h"

namespace mobstat::db {
namespace {

// Each case sends one input through JsonQuote and CsvField, so the same repair of bad bytes must
// show in both. Escapes differ: a tab, DEL or NUL is escaped in JSON but stands as it is in CSV,
// which encloses a field for a comma, quote, CR or LF and doubles its quotes.
TEST(TextFormats, AwkwardStringsThroughJsonAndCsv) {
  // U+FFFD in UTF-8. Each rejected byte gives one of its own: the cut E8 A1 gives two, the
  // surrogate ED A0 80 three. A quote after a lone E8 is not swallowed with it and still gets its
  // escape.
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::string input;
    std::string json;
    std::string csv;
  } cases[] = {
      {"plain", "HP", R"("HP")", "HP"},
      {"empty", "", R"("")", ""},
      {"quote and backslash", "a\"b\\c", R"("a\"b\\c")", "\"a\"\"b\\c\""},
      {"only a quote", "\"", R"("\"")", "\"\"\"\""},
      {"comma", "A,B", R"("A,B")", "\"A,B\""},
      {"CR LF", "x\r\ny", R"("x\r\ny")", "\"x\r\ny\""},
      {"lone CR", "x\ry", R"("x\ry")", "\"x\ry\""},
      {"lone LF", "x\ny", R"("x\ny")", "\"x\ny\""},
      {"tab", "\t4", R"("\t4")", "\t4"},
      {"DEL", "a\x7F", R"("a\u007f")", "a\x7F"},
      {"other controls", std::string("\x01\x1f\0z", 4), R"("\u0001\u001f\u0000z")",
       std::string("\x01\x1f\0z", 4)},
      {"utf-8 passes", "表示名 😀", "\"表示名 😀\"", "表示名 😀"},
      {"stray byte", "a\x82z", "\"a" + fffd + "z\"", "a" + fffd + "z"},
      {"cut sequence at end", "\xE8\xA1", "\"" + fffd + fffd + "\"", fffd + fffd},
      {"overlong slash", "\xC0\xAF", "\"" + fffd + fffd + "\"", fffd + fffd},
      {"surrogate", "\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\"", fffd + fffd + fffd},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\"",
       fffd + fffd + fffd + fffd},
      {"bad byte then quote", "\xE8\"", "\"" + fffd + "\\\"\"", "\"" + fffd + "\"\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonQuote(c.input), c.json);
    EXPECT_EQ(CsvField(c.input), c.csv);
  }
}

TEST(TextFormats, WriterPutsCommasBetweenMembersAndItems) {
  std::ostringstream out;
  {
    // The inner scope destroys the writer before the text is read, so the check does not depend on
    // when the writer passes its output on.
    JsonWriter json(out);
    json.beginObject();
    json.key("a").beginArray().value(1).value("x").null().boolean(false).endArray();
    json.key("b").beginObject().endObject();
    // An optional without a value is written as null, so its key still has a value.
    json.key("c").beginArray().beginObject().key("d").value(std::optional<int>()).endObject();
    json.beginArray().endArray().endArray();
    json.key(std::string_view("e\t")).value(std::optional<std::string>("y"));
    json.endObject().raw("\n");
  }
  EXPECT_EQ(out.str(), R"({"a":[1,"x",null,false],"b":{},"c":[{"d":null},[]],"e\t":"y"})"
                       "\n");
}

TEST(TextFormats, WriterStreamsLargeDocumentsWhole) {
  std::ostringstream out;
  std::string expected = "[";
  {
    JsonWriter json(out);
    json.beginArray();
    // The numbers, commas and brackets come to 288,891 bytes, so text lost or repeated between
    // partial writes would show in the comparison.
    for (int i = 0; i < 50000; ++i) {
      json.value(i);
      expected += (i ? "," : "") + std::to_string(i);
    }
    json.endArray();
  }
  EXPECT_EQ(out.str(), expected + "]");
}

}  // namespace
}  // namespace mobstat::db
