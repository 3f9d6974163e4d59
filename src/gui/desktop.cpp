#include "gui/desktop.h"

#include <QTimer>

#include "app/startup.h"
#include "gui/main_view.h"

namespace mobstat::gui {

Desktop::Desktop(Dialogs& dialogs, InstanceFolder instanceFolder)
    : dialogs_(dialogs), instance_(std::move(instanceFolder)), host_(dialogs, instance_) {}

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
  if (!instance_.problem().isEmpty())
    QTimer::singleShot(0, view_.get(), [this] { tellInstanceProblem(); });
  return true;
}

void Desktop::tellInstanceProblem() {
  view_->sync();
  dialogs_.showMessage(view_.get(), {"二重起動の確認",
                                     instance_.problem().toStdString() +
                                         "\r\nこのため、二重起動を確かめずに起動しました。",
                                     ui::Icon::Warning, ui::Buttons::Ok});
}

}  // namespace mobstat::gui
