#include "gui/desktop.h"

#include "app/startup.h"
#include "gui/main_view.h"

namespace mobstat::gui {

Desktop::Desktop(Dialogs& dialogs, const QString& instanceFolder)
    : instance_(instanceFolder), host_(dialogs, instance_) {}

Desktop::~Desktop() {
  host_.setView(nullptr);
  instance_.setWindow(nullptr);
}

bool Desktop::start(const std::string& programDir) {
  window_ = app::StartMainWindow(host_, programDir);
  if (!window_->isOpen()) return false;
  view_ = std::make_unique<MainView>(*window_);
  host_.setView(view_.get());
  instance_.setWindow(view_.get());
  return true;
}

}  // namespace mobstat::gui
