// diff and check on small files that hold one case each: their JSON and CSV exactly as scripts
// read them, the lines of records, the coded meanings and the exit statuses.

#include <gtest/gtest.h>

#include "cli/loaded_file.h"
#include "cli_support.h"
#include "db/json_writer.h"
#include "support/fixture.h"

namespace mobstat::cli {
namespace {

using test::RunCli;
using testing::HeaderLine;
using testing::Record;
using testing::WithCodes;

// `rest` holds a record's fields from column 4 on, so column 5 (HP) is index 1. `column` must lie
// between 4 and the last column `rest` covers, as the index is not checked. `rest` is taken by
// value, so the caller's list stays as it was.
std::vector<std::string> With(std::vector<std::string> rest, int column, const std::string& v) {
  rest[static_cast<std::size_t>(column - 4)] = v;
  return rest;
}

// A record that runs on over a line end after its tenth field, as the reading rules allow.
std::vector<std::string> Split(const std::string& record) {
  // Finds the tenth comma and drops it, so that the line end between the two parts takes its place
  // as separator. The search knows nothing of quotes: the first ten fields must hold no comma of
  // their own.
  std::size_t at = 0;
  for (int i = 0; i < 10; ++i) at = record.find(',', at + 1);
  return {record.substr(0, at), record.substr(at + 1)};
}

// The two files differ in every way diff reports: changed fields with and without coded meanings,
// a missing row, an extra row and a repeated Mob ID. The rows stand in different orders, so that
// pairing by Mob ID is tested as well.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> split = Split(Record("1003", "C"));
    dir.writeLines("original.txt",
                   {HeaderLine(), Record("1001", "ポリン", WithCodes("1", "2", "21", "5")),
                    Record("1002", "A,B"), split[0], split[1], Record("1004", "D")});
    // 1002 differs from ORIGINAL in HP alone. 1003 is written on one line here and on two in
    // ORIGINAL, yet must count as equal.
    dir.writeLines(
        "edit.txt",
        {HeaderLine(), Record("1002", "A,B", With(std::vector<std::string>(26, "1"), 5, "2")),
         Record("1001", "ポリン", WithCodes("2", "2", "21", "0")), Record("9999", "X"),
         Record("1002", "dup"), Record("1003", "C")});
  }
  std::string original() const { return dir.file("original.txt"); }
  std::string edit() const { return dir.file("edit.txt"); }
  testing::ScratchDir dir;
};

TEST_F(ReportTest, DiffJson) {
  const auto r = RunCli({"diff", original(), edit(), "--format", "json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  // The paths go through `JsonQuote` because a scratch path can hold characters that JSON escapes,
  // such as backslashes on Windows. Mode 5 has two meanings joined by a plus sign, while a column
  // without codes, such as HP, has null.
  const std::string expected =
      "{\"original\":" + db::JsonQuote(original()) + ",\"edit\":" + db::JsonQuote(edit()) +
      ",\"changed\":["
      "{\"id\":\"1001\",\"name\":\"ポリン\",\"originalLine\":2,\"editLine\":3,\"fields\":["
      "{\"column\":22,\"label\":\"Scale\",\"original\":\"1\",\"edit\":\"2\","
      "\"originalMeaning\":\"中\",\"editMeaning\":\"大\"},"
      "{\"column\":25,\"label\":\"Mode\",\"original\":\"5\",\"edit\":\"0\","
      "\"originalMeaning\":\"移動+アクティブ\",\"editMeaning\":\"非移動\"}]},"
      "{\"id\":\"1002\",\"name\":\"A,B\",\"originalLine\":3,\"editLine\":2,\"fields\":["
      "{\"column\":5,\"label\":\"HP\",\"original\":\"1\",\"edit\":\"2\","
      "\"originalMeaning\":null,\"editMeaning\":null}]}],"
      "\"missing\":[{\"id\":\"1004\",\"name\":\"D\",\"originalLine\":6}],"
      "\"extra\":[{\"id\":\"9999\",\"name\":\"X\",\"editLine\":4}],"
      "\"duplicates\":{\"original\":[],\"edit\":[{\"id\":\"1002\",\"lines\":[2,5]}]}}\n";
  EXPECT_EQ(r.out, expected);
}

TEST_F(ReportTest, DiffCsvAndColumns) {
  // This form with an equals sign must work like `--format csv` in two arguments.
  const auto all = RunCli({"diff", original(), edit(), "--format=csv"});
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(all.out,
            "kind,id,name,column,label,original,edit,originalLine,editLine,originalMeaning,"
            "editMeaning\r\n"
            "changed,1001,ポリン,22,Scale,1,2,2,3,中,大\r\n"
            "changed,1001,ポリン,25,Mode,5,0,2,3,移動+アクティブ,非移動\r\n"
            "changed,1002,\"A,B\",5,HP,1,2,3,2,,\r\n"
            "missing,1004,D,,,,,6,,,\r\n"
            "extra,9999,X,,,,,,4,,\r\n"
            "duplicate-edit,1002,dup,,,,,,5,,\r\n");
  // Only the chosen columns count: the HP change is left out.
  const auto coded = RunCli({"diff", original(), edit(), "--format=csv", "--columns", "大きさ-25"});
  // A label can name a single column, but the ends of a range must be numbers; anything else is a
  // usage error, not an empty selection.
  EXPECT_EQ(coded.status, 2) << "a range of labels is no range";
  const auto scale = RunCli({"diff", original(), edit(), "--format=csv", "--columns", "22-25"});
  // With HP left out, 1002 has no changed field and its row disappears. Missing, extra and
  // duplicate rows do not depend on the chosen columns and stay.
  EXPECT_EQ(scale.out,
            "kind,id,name,column,label,original,edit,originalLine,editLine,originalMeaning,"
            "editMeaning\r\n"
            "changed,1001,ポリン,22,Scale,1,2,2,3,中,大\r\n"
            "changed,1001,ポリン,25,Mode,5,0,2,3,移動+アクティブ,非移動\r\n"
            "missing,1004,D,,,,,6,,,\r\n"
            "extra,9999,X,,,,,,4,,\r\n"
            "duplicate-edit,1002,dup,,,,,,5,,\r\n");
}

TEST_F(ReportTest, DiffText) {
  const auto r = RunCli({"diff", original(), edit()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Scale 1（中） → 2（大）"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Mode 5（移動+アクティブ） → 0（非移動）"), std::string::npos) << r.out;
  // The summary counts monsters, not fields: three fields differ, but in two monsters. The
  // repeated 1002 is not counted as a row that ORIGINAL lacks.
  EXPECT_NE(r.out.find("まとめ: 変更 2、EDIT に無い 1、ORIGINAL に無い 1"), std::string::npos);
}

// The header row is written even with nothing to report, so a script can parse the result the same
// way in both cases.
TEST_F(ReportTest, DiffOfAFileWithItselfFindsNothing) {
  const auto r = RunCli({"diff", original(), original(), "--format", "csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "kind,id,name,column,label,original,edit,originalLine,editLine,originalMeaning,"
            "editMeaning\r\n");
}

TEST_F(ReportTest, DuplicatesAloneAreDifferences) {
  // The same monsters, a Mob ID twice in each file: the later rows are reported, exit 1.
  dir.writeLines("a.txt", {HeaderLine(), Record("1001", "A"), Record("1001", "A")});
  // The second row has another name, but the first rows are the ones compared, so there is no
  // `changed` entry.
  dir.writeLines("b.txt", {HeaderLine(), Record("1001", "A"), Record("1001", "B2")});
  const auto csv = RunCli({"diff", dir.file("a.txt"), dir.file("b.txt"), "--format", "csv"});
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.out,
            "kind,id,name,column,label,original,edit,originalLine,editLine,originalMeaning,"
            "editMeaning\r\n"
            "duplicate-original,1001,A,,,,,3,,,\r\n"
            "duplicate-edit,1001,B2,,,,,,3,,\r\n");
  const auto json = RunCli({"diff", dir.file("a.txt"), dir.file("b.txt"), "--format", "json"});
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find(R"("duplicates":{"original":[{"id":"1001","lines":[2,3]}],)"
                          R"("edit":[{"id":"1001","lines":[2,3]}]}})"),
            std::string::npos)
      << json.out;
}

// Any difference fails a CI job: a monster EDIT lacks, a row ORIGINAL lacks, or a Mob ID used
// twice, also where no paired monster differs.
TEST_F(ReportTest, DiffExitsOneForEveryKindOfDifference) {
  // `edit` is the content of EDIT, compared with same.txt as ORIGINAL. Each case after the first
  // has exactly one kind of difference, so none can hide behind another.
  const struct {
    const char* name;
    std::vector<std::string> edit;
    int status;
  } cases[] = {
      {"the same", {HeaderLine(), Record("1001", "A"), Record("1002", "B")}, 0},
      {"a monster missing", {HeaderLine(), Record("1001", "A")}, 1},
      {"an extra row",
       {HeaderLine(), Record("1001", "A"), Record("1002", "B"), Record("9", "X")},
       1},
      {"a duplicate",
       {HeaderLine(), Record("1001", "A"), Record("1002", "B"), Record("1001", "A")},
       1},
  };
  dir.writeLines("same.txt", {HeaderLine(), Record("1001", "A"), Record("1002", "B")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.writeLines("case.txt", c.edit);
    // The exit status must not depend on the format, since a job may ask for any of them.
    for (const char* format : {"text", "csv", "json"}) {
      SCOPED_TRACE(format);
      EXPECT_EQ(
          RunCli({"diff", dir.file("same.txt"), dir.file("case.txt"), "--format", format}).status,
          c.status);
    }
  }
}

// ORIGINAL is read without trouble in the first run, yet nothing is printed: a comparison with
// half a file would report the unread rows as missing.
TEST_F(ReportTest, DiffNeedsBothFilesWhole) {
  dir.writeBytes("cut.txt", HeaderLine() + "\r\n1005,L,\"E\",1,2");
  const auto r = RunCli({"diff", original(), dir.file("cut.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "quarn-mobstat-cli: " + dir.file("cut.txt") +
                       ":2: エラー番号 62: レコードの途中でファイルが終わっています\n");
  // A file that cannot be opened has no line to point at, so the message has the path alone, where
  // the cut file has `:2` after it.
  const auto missing = RunCli({"diff", dir.file("none.txt"), original()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "quarn-mobstat-cli: " + dir.file("none.txt") +
                             ": エラー番号 53: ファイルが見つかりません\n");
}

// Codes that the window decodes, so that only the case at hand is a problem.
std::vector<std::string> Sound() {
  return WithCodes("1", "1", "21", "1");
}

TEST(CheckTest, EachKindOfProblem) {
  testing::ScratchDir dir;
  // 7, 12 and 64 are codes the window does not show for Scale, Race and Mode; 21 is accepted. Mode
  // is a set of bits: 63 is 1+2+4+8+16+32, all six boxes, and 64 is the first bit beyond them.
  std::vector<std::string> odd = WithCodes("7", "12", "21", "64");
  odd = With(odd, 5, "abc");
  odd = With(odd, 7, "123456789012");  // a whole number beyond 32 bits is no problem
  // A link name read with a comma inside quotes and a quote after them: a saved line holds it
  // in the same form, so it is no problem.
  std::string quoteAfterQuotes = Record("1003", "N", Sound());
  // The 8 is the length of `Link1003`, the link name that `Record` makes from the Mob ID. The
  // comma in the new value is inside quotes, so the record keeps its number of fields.
  quoteAfterQuotes.replace(quoteAfterQuotes.find("Link1003"), 8, "\"a,b\"c\"d");
  dir.writeLines("db.txt",
                 {HeaderLine(), Record("1001", "A", Sound()), Record("1001", "B", Sound()),
                  Record("1002", "C", odd), quoteAfterQuotes,
                  Record("1004", "D", WithCodes("1", "1", "21", "63"))});  // every box ticked
  const auto r = RunCli({"check", dir.file("db.txt"), "--format", "json"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  const std::string expected =
      "{\"files\":[{\"file\":" + db::JsonQuote(dir.file("db.txt")) +
      ",\"records\":6,\"failure\":null,\"problems\":["
      "{\"line\":3,\"column\":1,\"kind\":\"duplicate-id\","
      "\"text\":\"Mob ID「1001」は 2 行目にもあります\"},"
      "{\"line\":4,\"column\":5,\"kind\":\"not-a-number\","
      "\"text\":\"列 5（HP）の値「abc」は整数ではありません\"},"
      "{\"line\":4,\"column\":22,\"kind\":\"unknown-code\","
      "\"text\":\"列 22（Scale）のコード「7」はウィンドウで表示されません\"},"
      "{\"line\":4,\"column\":23,\"kind\":\"unknown-code\","
      "\"text\":\"列 23（Race）のコード「12」はウィンドウで表示されません\"},"
      "{\"line\":4,\"column\":25,\"kind\":\"unknown-code\","
      "\"text\":\"列 25（Mode）のコード「64」の 64 "
      "以上のビットはウィンドウで表示されません\"}]}]}\n";
  EXPECT_EQ(r.out, expected);
}

// Three outcomes are told apart: plain digits with an optional minus sign are fine, leading zeros
// included; `+5`, `5.0`, `1e3` and digits with white space have a whole value but not the plain
// form; `5.5` and `0x10` are not accepted as whole numbers at all.
TEST(CheckTest, NumbersOnlyTheProgramReadsAsWholeNumbers) {
  const struct {
    const char* hp;
    const char* kind;  // "" for no problem
  } cases[] = {
      {"5", ""},
      {"-5", ""},
      {"007", ""},
      {"-0", ""},
      {"+5", "not-plain-number"},
      {"5.0", "not-plain-number"},
      {"1e3", "not-plain-number"},
      {"5 ", "not-plain-number"},
      {"\t5", "not-plain-number"},
      {"5.5", "not-a-number"},
      {"0x10", "not-a-number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("HP ") + c.hp);
    testing::ScratchDir dir;
    dir.writeLines("db.txt", {HeaderLine(), Record("1001", "A", With(Sound(), 5, c.hp))});
    // The other columns hold sound values, so the HP value alone decides the exit status.
    const auto r = RunCli({"check", dir.file("db.txt"), "--format", "json"});
    const std::string kind = c.kind;
    // With no problem due, `kind` is empty and the status of 0 is what shows that none was
    // reported.
    EXPECT_EQ(r.status, kind.empty() ? 0 : 1) << r.out;
    EXPECT_EQ(r.out.find(R"("column":5,"kind":")" + kind + "\"") != std::string::npos,
              !kind.empty())
        << r.out;
  }
  testing::ScratchDir dir;
  // The text report also tells the value the program reads, here 1000 for `1e3`.
  dir.writeLines("db.txt", {HeaderLine(), Record("1001", "A", With(Sound(), 5, "1e3"))});
  EXPECT_NE(
      RunCli({"check", dir.file("db.txt")})
          .out.find("[not-plain-number] 列 5（HP）の値「1e3」はプログラムでは 1000 と読みますが"),
      std::string::npos);
}

TEST(CheckTest, AMobIdRepeatedIsOneProblemPerLaterRow) {
  // 2,000 rows of one Mob ID: 1,999 problems, each naming only the first row's line.
  testing::ScratchDir dir;
  std::vector<std::string> lines = {HeaderLine()};
  for (int i = 0; i < 2000; ++i) lines.push_back(Record("1001", "A", Sound()));
  dir.writeLines("db.txt", lines);
  const auto r = RunCli({"check", dir.file("db.txt"), "--format", "json"});
  EXPECT_EQ(r.status, 1);
  // Each problem names its kind once, so counting the word counts the problems. The first of the
  // 2,000 rows is not one, which leaves 1,999.
  std::size_t count = 0;
  for (std::size_t at = r.out.find("duplicate-id"); at != std::string::npos;
       at = r.out.find("duplicate-id", at + 1))
    ++count;
  EXPECT_EQ(count, 1999u);
  // The limit is 120 bytes a problem on average, JSON around the text included. If each problem
  // listed all earlier rows, the report would grow with the square of the row count and go far
  // past it.
  EXPECT_LT(r.out.size(), 1999u * 120) << "each problem's text stays short";
}

// One unreadable file does not stop the others: good.txt still gets its full entry, and both
// failures are reported with their own number. The exit status is 2 as soon as one file fails.
TEST(CheckTest, ReadingFailuresAreReportedWholeAndExitTwo) {
  testing::ScratchDir dir;
  dir.writeLines("good.txt", {HeaderLine(), Record("1001", "A", Sound())});
  // A header of 28 fields takes the next line's Mob ID: the record ends inside line 2.
  std::string header28 = HeaderLine();
  // Cuts the header at its last comma, which leaves 28 of the 29 fields.
  header28 = header28.substr(0, header28.rfind(','));
  dir.writeLines("shifted.txt", {header28, Record("1001", "A"), Record("1002", "B")});
  const auto r = RunCli({"check", dir.file("good.txt"), dir.file("shifted.txt"),
                         dir.file("none.txt"), "--format", "json"});
  EXPECT_EQ(r.status, 2);
  // The offset where reading stopped, counted in bytes from 0: the header, 2 for its CRLF, then
  // the 4 digits of the Mob ID. It points at the comma after `1001`, where the record should have
  // ended with a line end.
  const std::string stop = std::to_string(header28.size() + 2 + std::string("1001").size());
  EXPECT_NE(r.out.find("{\"file\":" + db::JsonQuote(dir.file("good.txt")) +
                       ",\"records\":2,\"failure\":null,\"problems\":[]}"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(
                "\"records\":0,\"failure\":{\"number\":62,\"message\":"
                "\"データベースファイル形式が不正です\\r\\n未入力項目や適正値超過・入力列超過などが"
                "\\r\\nデータベース内に存在すると読み込み出来ません\\r\\n"
                "レコードが行の途中で終わっています（項目が 29 個ではありません）\\r\\n1 行目\","
                "\"line\":1,\"offset\":" +
                stop + "}"),
            std::string::npos)
      << r.out;
  // The file was never read, so there is neither a line nor an offset and both are null.
  EXPECT_NE(r.out.find("\"records\":0,\"failure\":{\"number\":53,\"message\":"
                       "\"不明なエラーが発生しました\\r\\nエラー番号 53\\r\\n"
                       "ファイルが見つかりません\",\"line\":null,"
                       "\"offset\":null}"),
            std::string::npos)
      << r.out;
  // One line on standard error: the first file that failed, and the count of the others.
  EXPECT_EQ(r.err, "quarn-mobstat-cli: " + dir.file("shifted.txt") +
                       ":1: エラー番号 62: レコードが行の途中で終わっています"
                       "（項目が 29 個ではありません）（他 1 件）\n");
  const auto text = RunCli({"check", dir.file("good.txt")});
  EXPECT_EQ(text.status, 0);
  // 2 records: the header and one monster.
  EXPECT_EQ(text.out, dir.file("good.txt") + ": 2 レコード、問題なし\n");
}

TEST(LinesTest, LineEndsOfEveryKind) {
  // Offsets of "a", "b", "c", "d", "e" and of the line ends between them.
  const std::string bytes = "a\r\nb\rc\nd\n\re";
  const std::vector<std::size_t> offsets = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(LinesOfOffsets(bytes, offsets), (std::vector<int>{1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6}));
}

}  // namespace
}  // namespace mobstat::cli
