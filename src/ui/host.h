#pragma once
// What the window asks of its surroundings: message boxes, file dialogs, the other instance and
// closing. The Qt binding answers with real dialogs, the driver and the tests from a script.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mobstat::ui {

enum class Icon { Information, Warning, Error, None };
// YesNoCancel boxes answer Enter and Escape with Cancel: the question is whether to go on at all.
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct MessageRequest {
  std::optional<std::string> title;  // none: the application title shows
  std::string text;                  // lines joined by CR LF
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  // Yes/No boxes answer Enter with Yes, unless Yes would destroy something.
  bool noIsDefault = false;
};

inline constexpr const char* kApplicationTitle = "QuarnZoziridAdedivuruvAruz";

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  std::vector<std::pair<std::string, std::string>> filter;  // description, pattern
  int filterIndex = 1;
  std::string file;  // proposed file name
  bool overwritePrompt = false;
  bool pathMustExist = false;
  std::optional<std::string> title;  // none: the dialog's own ("開く", "名前を付けて保存")
};

// One line of the list of differences: a page that differs from its edit row or has none, or an
// edit row that no page shows.
// The texts each column shows, its order and its CSV are the list's own (differences/).
struct DifferenceListRow {
  int page = 0;      // 0: an edit row that no page shows
  int editRow = 0;   // 0: the page has no edit row
  std::string id;    // Mob ID
  std::string name;  // display name
  std::string difference;  // "編集データに無し", "オリジナルに無し" or the number of columns
  std::vector<int> columns;  // the differing columns (db::colId ...), in column order
};

// The merge dialog: what taking in an upstream update (the original data) over the edit data
// would do, the release the edit data was made from being the base.
struct MergeConflict {
  int page = 0;  // the monster's page (the original data's row - 1)
  std::string id;
  std::string name;  // the original's display name
  int column = 0;
  std::string label;                // the column's label (項目)
  std::optional<std::string> base;  // none: the monster is not in the base
  std::string original;
  std::string edit;
};
struct MergeMonster {
  int page = 0;  // 0: a monster the original data lacks
  std::string id;
  std::string name;
};
struct MergeRequest {
  std::size_t taken = 0;  // upstream changes taken (fields)
  std::size_t kept = 0;   // the edit's own changes kept (fields)
  std::vector<MergeConflict> conflicts;
  std::vector<MergeMonster> added;            // appended to the edit data
  std::vector<MergeMonster> removedUpstream;  // kept unless dropped
  std::vector<MergeMonster> removedInEdit;    // left out
};
enum class MergeSide { Edit, Original };
struct MergeAnswer {
  std::vector<MergeSide> resolutions;  // one per conflict, in the request's order
  bool dropRemovedUpstream = false;
};

// A window of another instance, as found by its caption.
using WindowHandle = long long;  // 0: none

class Host {
 public:
  virtual ~Host() = default;
  virtual Answer showMessage(const MessageRequest& request) = 0;
  // The chosen path, or "" for a cancel. May throw Failure(32755) for a cancel instead.
  virtual std::string showFileDialog(const FileDialogRequest& request) = 0;
  // The list of differences, modal; the page the user chose to go to, or none.
  virtual std::optional<int> showDifferenceList(const std::vector<DifferenceListRow>& rows) = 0;
  // The merge dialog, modal: how to take the update in ("取り込む"), or none ("キャンセル").
  virtual std::optional<MergeAnswer> showMergeDialog(const MergeRequest& request) = 0;

  // The hand-over to a running instance.
  virtual bool otherInstanceRunning() = 0;
  virtual WindowHandle findWindow(const std::string& caption) = 0;
  virtual bool isIconic(WindowHandle window) = 0;
  virtual void openIcon(WindowHandle window) = 0;
  virtual void setForegroundWindow(WindowHandle window) = 0;

  // Characters the user typed or pasted into the box named `widget` were left out, since the
  // file cannot hold them: tell the user, without a modal box.
  virtual void textRefused(const std::string& widget, const std::string& characters) = 0;

  // The window has closed; the program ends.
  virtual void windowClosed() = 0;
};

}  // namespace mobstat::ui
