// Pairing by Mob ID: the same ID once blanks are trimmed and letter case is folded, the first
// such entry after the header, never the header, never an ID that only begins with it.

#include "db/mob_id.h"

#include <gtest/gtest.h>

#include "db/columns.h"

namespace mobstat::db {
namespace {

TEST(MobIdIndex, FindsTheFirstEntryWithTheSameId) {
  const std::vector<std::string> ids = {"Mob ID", "123", "12",     "\t1101 ",
                                        "mob",    "12",  "ａＢｃ", "1234"};
  const MobIdIndex index(ids);
  struct Case {
    const char* id;
    int position;
  };
  const Case cases[] = {
      {"12", 2},       // not 123 above it, and the first of the two 12s
      {"123", 1},      //
      {"1101", 3},     // the entry's blanks trimmed
      {" 1101\t", 3},  // the searched ID's too
      {"MOB", 4},      // ASCII letter case ignored
      {"ＡｂＣ", 6},   // full-width letter case ignored
      {"abc", -1},     // full-width letters are not their ASCII forms
      {"Mob ID", -1},  // the header entry never pairs
      {"1", -1},       // a beginning of several IDs is none of them
      {"12345", -1},   //
      {"", -1},        //
  };
  for (const Case& c : cases) EXPECT_EQ(index.find(c.id), c.position) << '"' << c.id << '"';
}

TEST(MobIdIndex, OfTableCountsPositionsAsRowsLessOne) {
  MonsterTable table;
  for (const char* id : {"Mob ID", "7", "8", "7"}) table.setValue(table.addRow(), colId, id);
  const MobIdIndex index = MobIdIndex::OfTable(table);
  EXPECT_EQ(index.find("7"), 1);
  EXPECT_EQ(index.find("8"), 2);
  EXPECT_EQ(index.find("Mob ID"), -1);
  EXPECT_EQ(MobIdIndex().find("7"), -1);
}

}  // namespace
}  // namespace mobstat::db
