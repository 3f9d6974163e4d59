/*
 * Plays the user's part from queues filled beforehand. Each dialog call takes its answer from the
 * front of its own queue, falls back to a cancel or a refusal when nothing is queued, and records
 * request and answer together before it returns.
 */
#include "ui/scripted_host.h"

#include "db/failure.h"
#include "db/mob_id.h"

namespace mobstat::ui {

namespace {
constexpr WindowHandle kOtherWindow = 1;
}

void ScriptedHost::record(HostEvent event) {
  events_.push_back(event);
  // The listener gets a reference into events_, which a later event or clearEvents() can
  // invalidate, so it must copy what it keeps.
  if (listener) listener(events_.back());
}

Answer ScriptedHost::showMessage(const MessageRequest& request) {
  Answer answer = Answer::Ok;
  if (request.buttons != Buttons::Ok) {
    // Unanswered, a question is answered as Escape does.
    answer = request.buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    // An answer from answerFor leaves the queue untouched, and a box with only an OK button uses
    // up neither.
    if (const std::optional<Answer> given = answerFor ? answerFor(request) : std::nullopt) {
      answer = *given;
    } else if (!answers_.empty()) {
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
  // Recorded before the throw below, so a cancel reported as a failure still appears among the
  // events, with an empty name.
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

ScriptedHost::MergeScript& ScriptedHost::openMergeScript() {
  // Resolves gather in the last script until an apply or cancel ends it: resolve, resolve, apply,
  // cancel makes two scripts, the first holding both resolves.
  if (merges_.empty() || merges_.back().ended) merges_.emplace_back();
  return merges_.back();
}

void ScriptedHost::queueMergeResolve(std::string id, int column, MergeSide side) {
  openMergeScript().resolves.push_back({std::move(id), column, side});
}

void ScriptedHost::queueMergeApply(MergeSide rest, bool dropRemovedUpstream) {
  MergeScript& script = openMergeScript();
  script.ended = true;
  script.apply = true;
  script.rest = rest;
  script.drop = dropRemovedUpstream;
}

void ScriptedHost::queueMergeCancel() {
  // apply stays false, so resolves queued just before the cancel are dropped with the script.
  openMergeScript().ended = true;
}

std::optional<MergeAnswer> ScriptedHost::showMergeDialog(const MergeRequest& request) {
  std::optional<MergeAnswer> answer;
  // A script not yet ended stays queued, and this dialog counts as cancelled.
  if (!merges_.empty() && merges_.front().ended) {
    const MergeScript script = merges_.front();
    merges_.pop_front();
    if (script.apply) {
      answer =
          MergeAnswer{std::vector<MergeSide>(request.conflicts.size(), script.rest), script.drop};
      // Every conflict starts at `rest`; a later resolve overrides an earlier one for the same
      // conflict, and one that matches no conflict has no effect.
      for (const MergeScript::Resolve& r : script.resolves)
        for (std::size_t k = 0; k < request.conflicts.size(); ++k)
          if (request.conflicts[k].column == r.column &&
              db::MobIdKey(request.conflicts[k].id) == db::MobIdKey(r.id))
            answer->resolutions[k] = r.side;
    }
  }
  record(MergeShown{request, answer});
  return answer;
}

WindowHandle ScriptedHost::findWindow(const std::string&) {
  return other_ == OtherInstance::None ? 0 : kOtherWindow;
}

bool ScriptedHost::isIconic(WindowHandle window) {
  // Once openIcon() has set restored_, the window no longer counts as minimised, even if
  // setOtherInstance() is called again.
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
