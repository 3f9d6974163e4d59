/*
 * Builds the text of failure boxes by joining lines with CR LF; the unknown-error box puts its
 * fixed lines and the number first, then the failure's own words.
 */
#include "ui/messages.h"

#include "db/failure_words.h"

namespace mobstat::ui {

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    // The break depends on the text so far, not on the position: {"", "a"} gives "a", but {"a",
    // "", "b"} keeps its blank line.
    if (!out.empty()) out += kCrLf;
    out += line;
  }
  return out;
}

std::string WithFailureWords(std::string text, const Failure& failure, bool fileUnchanged) {
  for (const std::string& line : db::FailureDetailLines(failure, fileUnchanged)) {
    if (!text.empty()) text += kCrLf;
    text += line;
  }
  return text;
}

std::string UnknownErrorText(const Failure& failure, bool fileUnchanged) {
  return WithFailureWords(
      Lines({"不明なエラーが発生しました", "エラー番号 " + std::to_string(failure.number())}),
      failure, fileUnchanged);
}

void ShowUnknownError(QuarnMobStatDBCT& window, const Failure& failure, Icon icon,
                      bool fileUnchanged) {
  window.MsgBox(UnknownErrorText(failure, fileUnchanged), "不明なエラー", icon);
}

}  // namespace mobstat::ui
