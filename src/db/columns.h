#pragma once
// The column table: for each of the 29 columns its name, label, widgets, maximum length and
// paste menu item.

#include <array>
#include <optional>
#include <string_view>

namespace mobstat::db {

enum Column : int {
  colId = 1,
  colLinkName,
  colName,
  colLevel,
  colHp,
  colSp,
  colExp,
  colJobExp,
  colRange,
  colAtkMin,
  colAtkMax,
  colDef,
  colMdef,
  colStr,
  colAgi,
  colVit,
  colInt,
  colDex,
  colLuk,
  colTargetRange,
  colChaseRange,
  colSize,
  colRace,
  colElement,
  colMode,
  colMoveSpeed,
  colAttackSpeed,
  colAttackMotion,
  colDamageMotion,
};

struct ColumnInfo {
  int number;                    // 1..29
  std::string_view name;         // "colId"
  std::string_view label;        // caption of the label beside the field
  std::string_view labelWidget;  // "Label1(2)"; "Frame1" for the mode column
  std::string_view pasteItem;    // "mnuKakikae03"
  std::string_view pasteCaption;
  std::string_view editWidget;      // "Text1(0)"
  std::string_view originalWidget;  // "Text2(0)"
  std::optional<int> maxLength;     // characters; none for LinkName and the display name
};

// Indexed by column number - 1.
const std::array<ColumnInfo, 29>& Columns();
const ColumnInfo& ColumnByNumber(int column);
// The column that paste item mnuKakikaeNN (nn = 1..29) selects: 1 -> 3, 2 -> 2, 3 -> 1, else nn.
int ColumnOfPasteItem(int nn);

}  // namespace mobstat::db
