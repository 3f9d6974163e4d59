#pragma once
// The common box for an unclassified failure, and the lines in words that every failure box adds
// after its own.

#include <string>

#include "ui/main_window.h"

namespace mobstat::ui {

inline constexpr const char* kCrLf = "\r\n";

// Joins lines with CR LF, as every message of several lines is given.
std::string Lines(std::initializer_list<std::string_view> lines);

// A box's own text, then the failure's lines in words (db/failure_words.h): what went wrong,
// the line where reading failed, and, when `fileUnchanged`, that the file was left as it was.
std::string WithFailureWords(std::string text, const Failure& failure, bool fileUnchanged = false);

// The text of the "不明なエラー" box: "不明なエラーが発生しました", a line break, "エラー番号 "
// and the number, then the failure's lines in words.
std::string UnknownErrorText(const Failure& failure, bool fileUnchanged = false);
void ShowUnknownError(QuarnMobStatDBCT& window, const Failure& failure, Icon icon,
                      bool fileUnchanged = false);

}  // namespace mobstat::ui
