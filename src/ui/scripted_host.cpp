#include "ui/scripted_host.h"

#include "db/failure.h"

namespace mobstat::ui {

namespace {
constexpr WindowHandle kOtherWindow = 1;
}

void ScriptedHost::record(HostEvent event) {
  events_.push_back(event);
  if (listener) listener(events_.back());
}

Answer ScriptedHost::showMessage(const MessageRequest& request) {
  Answer answer = Answer::Ok;
  if (request.buttons == Buttons::YesNo) {
    answer = Answer::No;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
  }
  record(MessageShown{request, answer});
  return answer;
}

std::string ScriptedHost::showFileDialog(const FileDialogRequest& request) {
  std::optional<std::string> chosen;
  if (!files_.empty()) {
    chosen = files_.front();
    files_.pop_front();
  }
  record(DialogShown{request, chosen.value_or("")});
  if (!chosen && cancelAsFailure_) throw Failure(errnum::kDialogCancelled);
  return chosen.value_or("");
}

std::optional<int> ScriptedHost::showDifferenceList(const std::vector<DifferenceListRow>& rows) {
  std::optional<int> page;
  if (!listPages_.empty()) {
    page = listPages_.front();
    listPages_.pop_front();
  }
  record(DifferenceListShown{rows, page});
  return page;
}

WindowHandle ScriptedHost::findWindow(const std::string&) {
  return other_ == OtherInstance::None ? 0 : kOtherWindow;
}

bool ScriptedHost::isIconic(WindowHandle window) {
  return window == kOtherWindow && other_ == OtherInstance::Minimised && !restored_;
}

void ScriptedHost::openIcon(WindowHandle window) {
  if (window == kOtherWindow) restored_ = true;
}

void ScriptedHost::setForegroundWindow(WindowHandle window) {
  if (window == kOtherWindow) record(WindowRaised{restored_});
}

void ScriptedHost::textRefused(const std::string& widget, const std::string& characters) {
  record(TextRefused{widget, characters});
}

void ScriptedHost::windowClosed() {
  record(WindowClosed{});
}

}  // namespace mobstat::ui
