#include "ui/main_window.h"

#include "db/columns.h"
#include "db/failure.h"

namespace mobstat::ui {

std::string ArrayName(std::string_view base, int index) {
  return std::string(base) + "(" + std::to_string(index) + ")";
}

QuarnMobStatDBCT::QuarnMobStatDBCT(Host& host, std::string programDir)
    : host_(host), programDir_(std::move(programDir)) {
  buildInventory();
}

void QuarnMobStatDBCT::close() {
  if (!open_) return;
  open_ = false;
  host_.windowClosed();
}

Widget* QuarnMobStatDBCT::find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

Answer QuarnMobStatDBCT::MsgBox(std::string text, std::optional<std::string> title, Icon icon,
                                Buttons buttons) {
  return host_.showMessage(MessageRequest{std::move(title), std::move(text), icon, buttons});
}

namespace {
FileDialogRequest RequestOf(const FileDialog& d, FileDialogRequest::Mode mode) {
  return FileDialogRequest{mode,       d.filter,          d.filterIndex,
                           d.fileName, d.overwritePrompt, d.pathMustExist};
}
}  // namespace

void QuarnMobStatDBCT::ShowOpen() {
  CommonDialog1.fileName =
      host_.showFileDialog(RequestOf(CommonDialog1, FileDialogRequest::Mode::Open));
}

void QuarnMobStatDBCT::ShowSave() {
  CommonDialog1.fileName =
      host_.showFileDialog(RequestOf(CommonDialog1, FileDialogRequest::Mode::Save));
}

TextBox& QuarnMobStatDBCT::EditBox(int column) {
  if (column == db::colId) return *Text1[0];
  if (column == db::colLinkName) return *Text1L;
  if (column == db::colName) return *Text1N;
  if (column < 4 || column > 29) throw Failure(errnum::kOutOfRange);
  return *Text1[static_cast<std::size_t>(column - 3)];
}

TextBox& QuarnMobStatDBCT::OriginalBox(int column) {
  if (column == db::colId) return *Text2[0];
  if (column == db::colLinkName) return *Text2L;
  if (column == db::colName) return *Text2N;
  if (column < 4 || column > 29) throw Failure(errnum::kOutOfRange);
  return *Text2[static_cast<std::size_t>(column - 3)];
}

}  // namespace mobstat::ui
