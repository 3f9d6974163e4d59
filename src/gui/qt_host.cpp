/*
 * Carries out the model's requests to the desktop. Messages, files, differences and merges go to
 * the dialogs, and the window calls become short text requests to the running instance, answered
 * over its socket.
 */
#include "gui/qt_host.h"

#include <QCoreApplication>

#include "gui/main_view.h"

namespace mobstat::gui {

namespace {
// The running instance's window; there is only ever the one.
constexpr ui::WindowHandle kOtherWindow = 1;
}  // namespace

// Before the view exists the dialogs get no parent. Later the view is synced first, since a modal
// dialog holds up the caller while the window stays visible behind it.
QWidget* QtHost::dialogParent() {
  if (!view_) return nullptr;
  view_->sync();
  return view_;
}

ui::Answer QtHost::showMessage(const ui::MessageRequest& request) {
  return dialogs_.showMessage(dialogParent(), request);
}

std::string QtHost::showFileDialog(const ui::FileDialogRequest& request) {
  return dialogs_.showFileDialog(dialogParent(), request);
}

std::optional<int> QtHost::showDifferenceList(const std::vector<ui::DifferenceListRow>& rows) {
  return dialogs_.showDifferenceList(dialogParent(), rows);
}

std::optional<ui::MergeAnswer> QtHost::showMergeDialog(const ui::MergeRequest& request) {
  return dialogs_.showMergeDialog(dialogParent(), request);
}

// ask() gives an empty string when no answer comes in time, which counts as not found and returns
// 0.
ui::WindowHandle QtHost::findWindow(const std::string& caption) {
  const QString found = instance_.ask(QStringLiteral("find ") + QString::fromStdString(caption));
  return found == QStringLiteral("1") ? kOtherWindow : 0;
}

bool QtHost::isIconic(ui::WindowHandle window) {
  return window == kOtherWindow && instance_.ask(QStringLiteral("iconic")) == QStringLiteral("1");
}

void QtHost::openIcon(ui::WindowHandle window) {
  if (window == kOtherWindow) instance_.ask(QStringLiteral("restore"));
}

void QtHost::setForegroundWindow(ui::WindowHandle window) {
  if (window == kOtherWindow) instance_.ask(QStringLiteral("raise"));
}

void QtHost::textRefused(const std::string& widget, const std::string& characters) {
  if (view_) view_->showTextRefused(widget, characters);
}

// exit() returns at once and merely tells the event loop to end, so the window is hidden first.
void QtHost::windowClosed() {
  if (view_) view_->hide();
  QCoreApplication::exit(0);
}

}  // namespace mobstat::gui
