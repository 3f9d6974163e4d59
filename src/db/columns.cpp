/*
 * Holds the fixed table that ties each of the 29 file columns to its label, menu item and pair of
 * text boxes, and answers lookups in it. Column numbers start at 1 and follow the file's order,
 * while the table is indexed from 0. The paste menu numbers its first three items differently, so
 * a menu number has to pass through ColumnOfPasteItem before it is used as a column number.
 */
#include "db/columns.h"

#include "db/failure.h"

namespace mobstat::db {

// Built on the first call and shared afterwards, so the returned references stay valid while the
// program runs.
const std::array<ColumnInfo, 29>& Columns() {
  // Entries must stay in column order, since ColumnByNumber finds them by place. From column 4 on,
  // the text box index is the column number less 3, as in column 22 with Text1(19); column 1 has
  // index 0, and columns 2 and 3 have boxes of their own. Label indexes follow no such single rule
  // (column 4 has Label1(6), column 5 has Label1(3), column 25 a frame), so they are read from
  // here and not computed.
  static const std::array<ColumnInfo, 29> kColumns = {{
      {1, "colId", "Mob ID", "Label1(2)", "mnuKakikae03", "Mob IDを書換", "Text1(0)", "Text2(0)",
       4},
      {2, "colLinkName", "LinkName", "Label1(1)", "mnuKakikae02", "LinkNameを書換", "Text1L",
       "Text2L", std::nullopt},
      {3, "colName", "モンスター表示名", "Label1(0)", "mnuKakikae01", "モンスター表示名を書換",
       "Text1N", "Text2N", std::nullopt},
      {4, "colLevel", "レベル", "Label1(6)", "mnuKakikae04", "レベルを書換", "Text1(1)", "Text2(1)",
       3},
      {5, "colHp", "ＨＰ", "Label1(3)", "mnuKakikae05", "ＨＰを書換", "Text1(2)", "Text2(2)", 8},
      {6, "colSp", "ＳＰ", "Label1(4)", "mnuKakikae06", "ＳＰを書換", "Text1(3)", "Text2(3)", 7},
      {7, "colExp", "ＥＸＰ", "Label1(7)", "mnuKakikae07", "ＥＸＰを書換", "Text1(4)", "Text2(4)",
       7},
      {8, "colJobExp", "ＪｏｂＥＸＰ", "Label1(8)", "mnuKakikae08", "ＪｏｂＥＸＰを書換",
       "Text1(5)", "Text2(5)", 7},
      {9, "colRange", "射程距離", "Label1(9)", "mnuKakikae09", "射程距離を書換", "Text1(6)",
       "Text2(6)", 2},
      {10, "colAtkMin", "最低攻撃力", "Label1(10)", "mnuKakikae10", "最低攻撃力", "Text1(7)",
       "Text2(7)", 5},
      {11, "colAtkMax", "最大攻撃力", "Label1(11)", "mnuKakikae11", "最大攻撃力", "Text1(8)",
       "Text2(8)", 5},
      {12, "colDef", "物理防御力", "Label1(12)", "mnuKakikae12", "物理防御力", "Text1(9)",
       "Text2(9)", 3},
      {13, "colMdef", "魔法防御力", "Label1(13)", "mnuKakikae13", "魔法防御力", "Text1(10)",
       "Text2(10)", 3},
      {14, "colStr", "ＳＴＲ", "Label1(14)", "mnuKakikae14", "ＳＴＲ", "Text1(11)", "Text2(11)", 3},
      {15, "colAgi", "ＡＧＩ", "Label1(15)", "mnuKakikae15", "ＡＧＩ", "Text1(12)", "Text2(12)", 3},
      {16, "colVit", "ＶＩＴ", "Label1(16)", "mnuKakikae16", "ＶＩＴ", "Text1(13)", "Text2(13)", 3},
      {17, "colInt", "ＩＮＴ", "Label1(17)", "mnuKakikae17", "ＩＮＴ", "Text1(14)", "Text2(14)", 3},
      {18, "colDex", "ＤＥＸ", "Label1(18)", "mnuKakikae18", "ＤＥＸ", "Text1(15)", "Text2(15)", 3},
      {19, "colLuk", "ＬＵＫ", "Label1(19)", "mnuKakikae19", "ＬＵＫ", "Text1(16)", "Text2(16)", 3},
      {20, "colTargetRange", "目標補足距離", "Label1(20)", "mnuKakikae20", "目標補足距離",
       "Text1(17)", "Text2(17)", 2},
      {21, "colChaseRange", "最大追跡距離", "Label1(21)", "mnuKakikae21", "最大追跡距離",
       "Text1(18)", "Text2(18)", 2},
      {22, "colSize", "大きさ", "Label1(22)", "mnuKakikae22", "大きさ", "Text1(19)", "Text2(19)",
       1},
      {23, "colRace", "種族", "Label1(23)", "mnuKakikae23", "種族", "Text1(20)", "Text2(20)", 1},
      {24, "colElement", "属性", "Label1(24)", "mnuKakikae24", "属性", "Text1(21)", "Text2(21)", 2},
      {25, "colMode", "動作モード", "Frame1", "mnuKakikae25", "動作モード", "Text1(22)",
       "Text2(22)", 2},
      {26, "colMoveSpeed", "移動速度", "Label1(25)", "mnuKakikae26", "移動速度", "Text1(23)",
       "Text2(23)", 4},
      {27, "colAttackSpeed", "攻撃速度", "Label1(26)", "mnuKakikae27", "攻撃速度", "Text1(24)",
       "Text2(24)", 4},
      {28, "colAttackMotion", "攻撃動作速度", "Label1(27)", "mnuKakikae28", "攻撃動作速度",
       "Text1(25)", "Text2(25)", 4},
      {29, "colDamageMotion", "被害動作速度", "Label1(28)", "mnuKakikae29", "被害動作速度",
       "Text1(26)", "Text2(26)", 4},
  }};
  return kColumns;
}

const ColumnInfo& ColumnByNumber(int column) {
  // Checked before the subtraction below, as column 0 would otherwise index before the array.
  if (column < 1 || column > 29) throw Failure(errnum::kOutOfRange);
  return Columns()[column - 1];
}

// Items 1 and 3 swap, so item 1 is column 3 and item 3 is column 1, in agreement with the menu
// names in the table.
int ColumnOfPasteItem(int nn) {
  if (nn < 1 || nn > 29) throw Failure(errnum::kOutOfRange);
  // The first three items follow the window's reading order, not the file's.
  if (nn == 1) return colName;
  // Item 2 needs no case of its own, as its column is also 2; from 4 on, item and column numbers
  // are equal.
  if (nn == 3) return colId;
  return nn;
}

}  // namespace mobstat::db
