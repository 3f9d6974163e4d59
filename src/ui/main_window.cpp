/*
 * Connects the window to its host: message boxes, the shared file dialog and the closing notice
 * all go out through host_, while widgets are looked up by name in a map.
 */
#include "ui/main_window.h"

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
  // Cleared before the host is told, so a close() made from inside windowClosed() returns at once
  // and the host hears of one closing.
  open_ = false;
  host_.windowClosed();
}

Widget* QuarnMobStatDBCT::find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

Answer QuarnMobStatDBCT::MsgBox(std::string text, std::optional<std::string> title, Icon icon,
                                Buttons buttons, bool noIsDefault) {
  return host_.showMessage(
      MessageRequest{std::move(title), std::move(text), icon, buttons, noIsDefault});
}

namespace {
FileDialogRequest RequestOf(const FileDialog& d, FileDialogRequest::Mode mode) {
  return FileDialogRequest{
      mode, d.filter, d.filterIndex, d.fileName, d.overwritePrompt, d.pathMustExist, std::nullopt};
}
}  // namespace

void QuarnMobStatDBCT::ShowOpen() {
  // If the host throws, for instance on a cancel reported as a failure, the assignment does not
  // happen and the earlier file name stays.
  CommonDialog1.fileName =
      host_.showFileDialog(RequestOf(CommonDialog1, FileDialogRequest::Mode::Open));
}

void QuarnMobStatDBCT::ShowSave() {
  CommonDialog1.fileName =
      host_.showFileDialog(RequestOf(CommonDialog1, FileDialogRequest::Mode::Save));
}

}  // namespace mobstat::ui
