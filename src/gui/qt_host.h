#pragma once
// The window's surroundings on the desktop: Qt dialogs, the single-instance guard, quitting.

#include "gui/dialogs.h"
#include "gui/single_instance.h"
#include "ui/host.h"

namespace mobstat::gui {

class MainView;

class QtHost : public ui::Host {
 public:
  QtHost(Dialogs& dialogs, SingleInstance& instance) : dialogs_(dialogs), instance_(instance) {}
  // The view that draws the window, once it exists; modal dialogs bring it up to date first.
  void setView(MainView* view) { view_ = view; }

  ui::Answer showMessage(const ui::MessageRequest& request) override;
  std::string showFileDialog(const ui::FileDialogRequest& request) override;
  std::optional<int> showDifferenceList(const std::vector<ui::DifferenceListRow>& rows) override;
  std::optional<ui::MergeAnswer> showMergeDialog(const ui::MergeRequest& request) override;
  bool otherInstanceRunning() override { return !instance_.acquire(); }
  ui::WindowHandle findWindow(const std::string& caption) override;
  bool isIconic(ui::WindowHandle window) override;
  void openIcon(ui::WindowHandle window) override;
  void setForegroundWindow(ui::WindowHandle window) override;
  void textRefused(const std::string& widget, const std::string& characters) override;
  void windowClosed() override;

 private:
  QWidget* dialogParent();

  Dialogs& dialogs_;
  SingleInstance& instance_;
  MainView* view_ = nullptr;
};

}  // namespace mobstat::gui
