#pragma once
// The common box for an unclassified failure.

#include <string>

#include "ui/main_window.h"

namespace mobstat::ui {

inline constexpr const char* kCrLf = "\r\n";

// Joins lines with CR LF, as every message of several lines is given.
std::string Lines(std::initializer_list<std::string_view> lines);

// The text of the "不明なエラー" box: "不明なエラーが発生しました", a line break, "エラー番号 "
// and the number.
std::string UnknownErrorText(int number);
void ShowUnknownError(QuarnMobStatDBCT& window, int number, Icon icon);

}  // namespace mobstat::ui
