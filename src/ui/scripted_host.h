#pragma once
// A host that answers from a script and records what was asked: for the driver and the tests.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/host.h"

namespace mobstat::ui {

struct MessageShown {
  MessageRequest request;
  Answer answer;
};
struct DialogShown {
  FileDialogRequest request;
  std::string answer;  // "" for a cancel
};
struct WindowRaised {
  bool restored;
};
struct TextRefused {
  std::string widget;
  std::string characters;
};
struct WindowClosed {};
struct DifferenceListShown {
  std::vector<DifferenceListRow> rows;
  std::optional<int> answer;  // the page chosen, or none
};
struct MergeShown {
  MergeRequest request;
  std::optional<MergeAnswer> answer;  // none: cancelled
};
using HostEvent = std::variant<MessageShown, DialogShown, WindowRaised, TextRefused, WindowClosed,
                               DifferenceListShown, MergeShown>;

class ScriptedHost : public Host {
 public:
  enum class OtherInstance { None, Normal, Minimised };

  // Script.
  void setOtherInstance(OtherInstance state) { other_ = state; }
  void queueAnswer(Answer yesOrNo) { answers_.push_back(yesOrNo); }
  void queueFile(std::string path) { files_.push_back(std::move(path)); }
  void queueCancel() { files_.push_back(std::nullopt); }
  // The page the next list of differences goes to; with none queued it is closed without one.
  void queueListPage(int page) { listPages_.push_back(page); }
  // The next merge dialog: conflicts resolved one by one (by Mob ID, pairing as the window
  // does, and column), then applied with every other conflict resolved `rest`, or cancelled.
  // The dialog takes the first answer that an apply or a cancel ends; with none it is cancelled.
  void queueMergeResolve(std::string id, int column, MergeSide side);
  void queueMergeApply(MergeSide rest, bool dropRemovedUpstream);
  void queueMergeCancel();
  // Cancels are reported as failure 32755 instead of an empty name, as some dialogs do.
  void setCancelAsFailure(bool on) { cancelAsFailure_ = on; }

  // Answers a question before the queue is asked, when it gives an answer: for a host that
  // answers one question by its text whenever it comes.
  std::function<std::optional<Answer>(const MessageRequest&)> answerFor;

  // What happened, in order; the listener hears each event as it happens.
  const std::vector<HostEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  std::function<void(const HostEvent&)> listener;

  // Host.
  Answer showMessage(const MessageRequest& request) override;
  std::string showFileDialog(const FileDialogRequest& request) override;
  std::optional<int> showDifferenceList(const std::vector<DifferenceListRow>& rows) override;
  std::optional<MergeAnswer> showMergeDialog(const MergeRequest& request) override;
  bool otherInstanceRunning() override { return other_ != OtherInstance::None; }
  WindowHandle findWindow(const std::string& caption) override;
  bool isIconic(WindowHandle window) override;
  void openIcon(WindowHandle window) override;
  void setForegroundWindow(WindowHandle window) override;
  void textRefused(const std::string& widget, const std::string& characters) override;
  void windowClosed() override;

 private:
  void record(HostEvent event);

  OtherInstance other_ = OtherInstance::None;
  bool restored_ = false;
  bool cancelAsFailure_ = false;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> files_;
  std::deque<int> listPages_;
  struct MergeScript {
    struct Resolve {
      std::string id;
      int column;
      MergeSide side;
    };
    std::vector<Resolve> resolves;
    bool ended = false;  // by an apply or a cancel
    bool apply = false;
    MergeSide rest = MergeSide::Edit;
    bool drop = false;
  };
  MergeScript& openMergeScript();
  std::deque<MergeScript> merges_;
  std::vector<HostEvent> events_;
};

}  // namespace mobstat::ui
