#include "ui/messages.h"

namespace mobstat::ui {

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    if (!out.empty()) out += kCrLf;
    out += line;
  }
  return out;
}

std::string UnknownErrorText(int number) {
  return Lines({"不明なエラーが発生しました", "エラー番号 " + std::to_string(number)});
}

void ShowUnknownError(QuarnMobStatDBCT& window, int number, Icon icon) {
  window.MsgBox(UnknownErrorText(number), "不明なエラー", icon);
}

}  // namespace mobstat::ui
