// The command line's words: what each command takes, and the usage errors for the rest.

#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "cli/column_list.h"
#include "db/db_file.h"
#include "support/fixture.h"

namespace mobstat::cli {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::string word =
        line.substr(start, space == std::string::npos ? line.npos : space - start);
    if (!word.empty()) words.push_back(word);
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return words;
}

TEST(ArgumentsTest, Accepted) {
  const struct {
    const char* line;
    std::optional<Command> command;
    std::vector<std::string> files;
    Format format;
    std::optional<std::string> columns, output, ids;
    bool help;
    bool dryRun = false;
  } cases[] = {
      {"diff a b", Command::Diff, {"a", "b"}, Format::Text, {}, {}, {}, false},
      {"diff --format json a b --columns 3,5-7",
       Command::Diff,
       {"a", "b"},
       Format::Json,
       "3,5-7",
       {},
       {},
       false},
      {"diff a b --format=csv", Command::Diff, {"a", "b"}, Format::Csv, {}, {}, {}, false},
      {"check x y z --format json",
       Command::Check,
       {"x", "y", "z"},
       Format::Json,
       {},
       {},
       {},
       false},
      {"rewrite o e --output out --columns all",
       Command::Rewrite,
       {"o", "e"},
       Format::Text,
       "all",
       "out",
       {},
       false},
      {"add-missing o e --ids 1001,1002",
       Command::AddMissing,
       {"o", "e"},
       Format::Text,
       {},
       {},
       "1001,1002",
       false},
      {"diff -- -a -b", Command::Diff, {"-a", "-b"}, Format::Text, {}, {}, {}, false},
      {"diff --help", Command::Diff, {}, Format::Text, {}, {}, {}, true},
      {"check --format xml --help", Command::Check, {}, Format::Text, {}, {}, {}, true},
      {"--help", {}, {}, Format::Text, {}, {}, {}, true},
      // Standard input for one file a command only reads.
      {"diff - b", Command::Diff, {"-", "b"}, Format::Text, {}, {}, {}, false},
      {"diff a -", Command::Diff, {"a", "-"}, Format::Text, {}, {}, {}, false},
      {"check a - c", Command::Check, {"a", "-", "c"}, Format::Text, {}, {}, {}, false},
      {"rewrite - e", Command::Rewrite, {"-", "e"}, Format::Text, {}, {}, {}, false},
      // Dry runs and reports of the writing commands.
      {"rewrite o e --dry-run --format json",
       Command::Rewrite,
       {"o", "e"},
       Format::Json,
       {},
       {},
       {},
       false,
       true},
      {"add-missing o e --format=json --output x",
       Command::AddMissing,
       {"o", "e"},
       Format::Json,
       {},
       "x",
       {},
       false},
      {"add-missing --dry-run o e",
       Command::AddMissing,
       {"o", "e"},
       Format::Text,
       {},
       {},
       {},
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Arguments a = ParseArguments(Words(c.line));
    EXPECT_EQ(a.command, c.command);
    EXPECT_EQ(a.files, c.files);
    EXPECT_EQ(a.format, c.format);
    EXPECT_EQ(a.columns, c.columns);
    EXPECT_EQ(a.output, c.output);
    EXPECT_EQ(a.ids, c.ids);
    EXPECT_EQ(a.help, c.help);
    EXPECT_EQ(a.dryRun, c.dryRun);
  }
}

TEST(ArgumentsTest, Refused) {
  for (const char* line : {
           "",                                  // no command
           "merge a b",                         // unknown command
           "--verbose",                         // unknown option of the tool
           "diff a",                            // one file short
           "diff a b c",                        // one too many
           "check",                             // no file
           "check a --format csv",              // csv is diff's only
           "diff a b --format xml",             //
           "diff a b --output x",               // an option of another command
           "rewrite a b --ids 1",               //
           "add-missing a b --columns 3",       //
           "diff a b --columns 3 --columns 4",  // twice
           "rewrite a b --output",              // no value
           "--version extra",                   // a word after --version
           "--help diff",                       // the command's help comes after it
           "diff - -",                          // standard input twice
           "check a - -",                       //
           "rewrite o -",                       // EDIT is what the window opens
           "add-missing o - --output x",        //
           "rewrite o e --output -",            // standard input is no output
           "rewrite o e --output=",             // an empty path
           "add-missing o e --output=",         //
           "diff a b --dry-run",                // diff writes nothing
           "check a --dry-run",                 //
           "rewrite a b --format csv",          // csv is diff's only
           "add-missing a b --format csv",      //
       }) {
    SCOPED_TRACE(line);
    EXPECT_THROW(ParseArguments(Words(line)), UsageError);
  }
}

TEST(ColumnListTest, NamesNumbersRangesAndLabels) {
  testing::ScratchDir dir;
  dir.writeLines("db.txt", {testing::HeaderLine()});
  db::MonsterTable table;
  db::ReadDatabaseFile(dir.file("db.txt"), table);
  const struct {
    const char* list;
    std::vector<int> columns;
  } cases[] = {
      {"3", {3}},
      {"22-25", {22, 23, 24, 25}},
      {"3,5-7,大きさ", {3, 5, 6, 7, 22}},
      {"HP", {5}},
      {" hp , Scale ", {5, 22}},  // blanks and letter case of a label do not count
      {"ＨＰ", {5}},              // the window's own label
      {"7,1,7", {1, 7}},
      {"29-29", {29}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(ParseColumnList(c.list, table), c.columns);
  }
  EXPECT_EQ(ParseColumnList("all", table).size(), 29u);
  for (const char* bad : {"0", "30", "-1", "5-3", "HPX", "3,,4", "", "3-", "1-30"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseColumnList(bad, table), UsageError);
  }
}

}  // namespace
}  // namespace mobstat::cli
