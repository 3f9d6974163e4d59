// The list of differences: its lines from the window's comparison, their order by each column,
// and the CSV export written through the file layer's save.

#include <gtest/gtest.h>

#include <cerrno>
#include <numeric>

#include "db/columns.h"
#include "db/failure.h"
#include "differences/differences.h"
#include "faulty_writer.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using differences::ListColumn;
using testing::Record;
using Row = ui::DifferenceListRow;

// The 26 values that follow a record's first three fields, all "1" but the level and the HP, so
// that a test decides exactly which columns differ.
std::vector<std::string> Level(const std::string& level, const std::string& hp = "1") {
  std::vector<std::string> rest(26, "1");
  rest[0] = level;
  rest[1] = hp;
  return rest;
}

TEST(DifferenceList, LinesCellsAndCsvFromTheWindowsComparison) {
  testing::ScratchDir dir;
  dir.writeLines("mob_stat_db.txt", {testing::HeaderLine(), Record("1001", "イチ"),
                                     Record("1002", "カンマ,あり"), Record("1003", "サン")});
  // 1001 differs in two columns, 1002 has no edit row, 1003 is the same, 2000 has no page.
  dir.writeLines("edit/mob_stat_db.txt",
                 {testing::HeaderLine(), Record("1001", "イチ", Level("5", "9")),
                  Record("1003", "サン"), Record("2000", "ヨブン")});
  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  // The path has to be queued before the shortcut is pressed, because opening the edit file takes
  // it from the host.
  s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::PressShortcut(w, "Ctrl+O");

  const std::vector<Row> rows = differences::DifferenceList(w);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].page, 1);
  // Edit rows count the header as row 1 while pages start at the first monster, so 1001 is page 1
  // but edit row 2.
  EXPECT_EQ(rows[0].editRow, 2);
  EXPECT_EQ(rows[0].columns, (std::vector<int>{db::colLevel, db::colHp}));
  EXPECT_EQ(rows[1].page, 2);
  // 0 stands for a missing side: no edit row here, no page for 2000 below. That one is edit row 4,
  // after the header, 1001 and 1003; 1003 is equal on both sides and gets no line.
  EXPECT_EQ(rows[1].editRow, 0);
  EXPECT_EQ(rows[2].page, 0);
  EXPECT_EQ(rows[2].editRow, 4);

  const auto cells = [&](const Row& row) {
    std::vector<std::string> texts;
    for (int k = 0; k < differences::kListColumnCount; ++k)
      texts.push_back(differences::ListCell(row, static_cast<ListColumn>(k)));
    return texts;
  };
  EXPECT_EQ(cells(rows[0]), (std::vector<std::string>{"1", "1001", "イチ", "2", "レベル、ＨＰ"}));
  EXPECT_EQ(cells(rows[1]),
            (std::vector<std::string>{"2", "1002", "カンマ,あり", "編集データに無し", ""}));
  EXPECT_EQ(cells(rows[2]),
            (std::vector<std::string>{"", "2000", "ヨブン", "オリジナルに無し", ""}));
  // A page without an edit row counts as differing, so 1001 and 1002 make 2, and the line without
  // a page is counted apart.
  EXPECT_EQ(differences::DifferenceListSummary(rows),
            "相違のあるページ: 2件　　オリジナルに無し: 1件");
  // A missing page is an empty field, not 0, and a line without differing columns keeps its last
  // comma, so each line has five fields. The name with a comma is the one that needs quotes.
  EXPECT_EQ(differences::DifferenceListCsv(rows),
            "ページ,Mob ID,表示名,相違,項目\r\n"
            "1,1001,イチ,2,レベル、ＨＰ\r\n"
            "2,1002,\"カンマ,あり\",編集データに無し,\r\n"
            ",2000,ヨブン,オリジナルに無し,\r\n");
}

// Makes a line without opening any files, with the difference text worked out from its page, edit
// row and columns.
Row Line(int page, int editRow, std::string id, std::string name, std::vector<int> columns = {}) {
  Row row{page, editRow, std::move(id), std::move(name), "", std::move(columns)};
  // The missing page is tested first, so it decides the text whatever the edit row is. The count
  // has to come from row.columns, because the parameter was moved from just above.
  row.difference = page == 0      ? "オリジナルに無し"
                   : editRow == 0 ? "編集データに無し"
                                  : std::to_string(row.columns.size());
  return row;
}

// The Mob IDs in the order a sort leaves them.
std::vector<std::string> IdsAfter(const std::vector<Row>& rows,
                                  const std::vector<std::pair<ListColumn, bool>>& sorts) {
  // The sort rearranges positions into rows, not the rows themselves, so every case can start from
  // the same untouched list.
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The sorts run one after another on the same order, so a later one shows whether it is stable.
  // Mob ID descending gives a2, A10, 2000, 1003, 1002, 999; sorting that by difference leaves a2,
  // A10, 1003 in this order, as each differs in one column.
  for (const auto& [column, ascending] : sorts)
    differences::SortDifferenceList(rows, order, column, ascending);
  std::vector<std::string> ids;
  for (std::size_t i : order) ids.push_back(rows[i].id);
  return ids;
}

TEST(DifferenceList, SortsByEachColumnKeepingTheOrderOfEqualLines) {
  // The order here matters for ties: A10, a2 and 1003 each differ in one column, and A10 and 1003
  // also share the same label, so a sort by either column must leave them as they stand here.
  const std::vector<Row> rows = {
      Line(2, 4, "1002", "ゴブリン", {db::colHp, db::colSize}),
      Line(10, 0, "999", "うさぎ"),
      Line(0, 7, "2000", "イカ"),
      Line(5, 8, "A10", "abc", {db::colHp}),
      Line(7, 9, "a2", "ABD", {db::colLevel}),
      Line(3, 5, "1003", "亜鉛", {db::colHp}),
  };
  const struct {
    const char* what;
    std::vector<std::pair<ListColumn, bool>> sorts;
    std::vector<std::string> ids;
  } cases[] = {
      {"pages, the line without one after them",
       {{ListColumn::Page, true}},
       {"1002", "1003", "A10", "a2", "999", "2000"}},
      {"pages descending, the line without one first",
       {{ListColumn::Page, false}},
       {"2000", "999", "a2", "A10", "1003", "1002"}},
      {"Mob IDs that are numbers by value, before the others as texts",
       {{ListColumn::Id, true}},
       {"999", "1002", "1003", "2000", "A10", "a2"}},
      {"names: letters before kana, letter case ignored, both kana alike, kanji last",
       {{ListColumn::Name, true}},
       {"A10", "a2", "2000", "999", "1002", "1003"}},
      {"differences: no edit row first, the line without a page last",
       {{ListColumn::Difference, true}},
       {"999", "A10", "a2", "1003", "1002", "2000"}},
      {"labels as texts",
       {{ListColumn::Columns, true}},
       {"999", "2000", "a2", "A10", "1003", "1002"}},
      {"a second sort keeps the first one's order among equal lines",
       {{ListColumn::Id, false}, {ListColumn::Difference, true}},
       {"999", "a2", "A10", "1003", "1002", "2000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(IdsAfter(rows, c.sorts), c.ids) << c.what;
}

TEST(DifferenceList, ExportIsWrittenWholeOrNotAtAll) {
  testing::ScratchDir dir;
  const std::vector<Row> rows = {Line(2, 4, "1002", "ニイ", {db::colHp})};
  const std::string path = dir.file("相違一覧.csv");
  differences::SaveDifferenceListCsv(path, rows);
  const std::string written = dir.readBytes("相違一覧.csv");
  // The file starts with the UTF-8 byte order mark, which DifferenceListCsv itself does not put in
  // its text.
  EXPECT_EQ(written, "\xEF\xBB\xBF" + differences::DifferenceListCsv(rows));

  // A disk that fills up half way: the failure's number, and the old export as it was.
  drive::FaultyWriter full;
  full.failWrites(ENOSPC, 10);
  try {
    // The list is empty this time, so a write that got through would leave other bytes than the
    // first export, and the comparison below can tell the old file from a new or a cut one.
    differences::SaveDifferenceListCsv(path, {}, full);
    ADD_FAILURE() << "a full disk wrote the export";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), errnum::kDiskFull);
  }
  EXPECT_EQ(dir.readBytes("相違一覧.csv"), written);
  // A folder that does not exist must also end in a Failure, here with the default writer and no
  // simulated fault.
  EXPECT_THROW(differences::SaveDifferenceListCsv(dir.file("no/such/list.csv"), rows), Failure);
}

}  // namespace
}  // namespace mobstat
