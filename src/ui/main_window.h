#pragma once
// The main window QuarnMobStatDBCT: it owns the two tables, the edit file's path, the mode-bit
// store and every widget, named as in the window's definition. Handlers are plain functions that
// take the window; each subsystem attaches its own, and keeps its own state in states().

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/columns.h"
#include "db/failure.h"
#include "db/file_layer.h"
#include "db/monster_table.h"
#include "ui/edit_history.h"
#include "ui/host.h"
#include "ui/subsystem_states.h"
#include "ui/widget_model.h"

namespace mobstat::ui {

// CommonDialog1: the shared open and save dialog. Its file name is in and out, and what one use
// leaves there is what the next use proposes.
struct FileDialog {
  std::vector<std::pair<std::string, std::string>> filter;
  int filterIndex = 1;
  bool overwritePrompt = false;
  bool pathMustExist = false;
  std::string fileName;
};

class QuarnMobStatDBCT {
 public:
  static constexpr int kMajorVersion = 1;
  static constexpr int kMinorVersion = 1;
  static constexpr int kRevision = 29;

  QuarnMobStatDBCT(Host& host, std::string programDir);
  QuarnMobStatDBCT(const QuarnMobStatDBCT&) = delete;
  QuarnMobStatDBCT& operator=(const QuarnMobStatDBCT&) = delete;

  Host& host() { return host_; }
  HandlerRunner& runner() { return runner_; }
  const std::string& programDir() const { return programDir_; }

  // The window itself.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  bool isOpen() const { return open_; }
  // Closes the window; the program ends. No handler runs.
  void close();

  // Every widget and menu item, in inventory order, and by name ("Text1(3)").
  const std::vector<Widget*>& widgets() const { return inventory_; }
  Widget* find(std::string_view name) const;

  // What each subsystem keeps between its handlers' runs, declared in its own folder.
  SubsystemStates& states() { return states_; }

  // Shows a message box (modal) and returns the answer.
  Answer MsgBox(std::string text, std::optional<std::string> title, Icon icon,
                Buttons buttons = Buttons::Ok, bool noIsDefault = false);
  // Shows CommonDialog1; afterwards its file name holds the chosen path or "" for a cancel.
  // A dialog that reports the cancel as failure 32755 passes it on.
  void ShowOpen();
  void ShowSave();

  // Data owned by the window.
  db::MonsterTable originalTable;
  db::MonsterTable editTable;
  // Every change of editTable since it was read, to undo and redo, and its saved point.
  EditHistory editHistory{editTable};
  std::string editPath;
  // Set while editTable holds only part of the file at editPath (its reading failed).
  bool editReadIncomplete = false;
  // The edit file as the program last read or wrote it: a save asks before it replaces a file
  // that another program changed since. None until a read succeeds.
  std::optional<db::files::FileStamp> editStamp;
  // How saves and the add command write and flush their data; tests put a failing one here.
  db::files::FileWriter* fileWriter = &db::files::SystemWriter();
  std::array<int, 7> modeBits{};  // the mode-bit store, one entry per Check1 box
  FileDialog CommonDialog1;

  // Frames.
  Frame* Frame1MAS;
  Frame* Frame1;
  Frame* Frame2;
  // Menus and their items.
  MenuItem* MunFile;
  MenuItem* munFileOpen;
  MenuItem* mnuFileSaveAsItem;
  MenuItem* MunFileSave;
  MenuItem* MunFileStep1;
  MenuItem* MunFileQuit;
  MenuItem* mnuKinou;
  MenuItem* mnuRenw;
  MenuItem* mnuNext;
  MenuItem* mnuBack;
  MenuItem* mnuEdit;
  MenuItem* mnuUndo;
  MenuItem* mnuRedo;
  MenuItem* mnuEditStep0;
  MenuItem* mnuOrgPst;
  MenuItem* mnuKoumokuA;
  MenuItem* mnuChackAll;
  MenuItem* mnuChackCls;
  MenuItem* mnuAllConp;
  MenuItem* MunFileStep2;
  std::array<MenuItem*, 30> mnuKakikae{};  // [1]..[29]: mnuKakikae01..mnuKakikae29
  MenuItem* mnuCompare;
  MenuItem* mnuNextDiff;
  MenuItem* mnuPrevDiff;
  MenuItem* mnuDiffList;
  MenuItem* mnuMerge;
  // Column widgets: Text1(0..26) of the edit pane, Text2(0..26) of the original pane.
  std::array<TextBox*, 27> Text1{};
  std::array<TextBox*, 27> Text2{};
  TextBox* Text1N;
  TextBox* Text1L;
  TextBox* Text2N;
  TextBox* Text2L;
  std::array<Label*, 33> Label1{};
  // Coded columns.
  ComboBox* Combo1SC;
  ComboBox* Combo1RA;
  ComboBox* Combo1EL;
  ComboBox* Combo2SC;
  ComboBox* Combo2RA;
  ComboBox* Combo2EL;
  std::array<CheckBox*, 7> Check1{};
  std::array<CheckBox*, 7> Check2{};
  // Navigation, search and actions.
  ListBox* List2N;
  ComboBox* Combo2ID;
  TextBox* Text0;
  Button* CommandB;
  Button* CommandF;
  TextBox* Text1ID;
  TextBox* Text1NS;
  Button* Command2;
  Button* Command1;
  // Hidden state widgets.
  TextBox* Text0E;
  ListBox* List1L2;
  ListBox* List1L3;
  Label* Label1L3;
  Label* Label1L1;
  Slider* Slider0;

  // The edit widget and the original widget of a column (1..29). Inline: with a column named
  // from the column table they come down to the array member itself.
  TextBox& EditBox(int column) { return ColumnBox(Text1, Text1L, Text1N, column); }
  TextBox& OriginalBox(int column) { return ColumnBox(Text2, Text2L, Text2N, column); }
  const TextBox& EditBox(int column) const { return ColumnBox(Text1, Text1L, Text1N, column); }
  const TextBox& OriginalBox(int column) const { return ColumnBox(Text2, Text2L, Text2N, column); }

 private:
  static TextBox& ColumnBox(const std::array<TextBox*, 27>& boxes, TextBox* linkName, TextBox* name,
                            int column) {
    if (column == db::colId) return *boxes[0];
    if (column == db::colLinkName) return *linkName;
    if (column == db::colName) return *name;
    if (column < 4 || column > db::kColumnCount) throw Failure(errnum::kOutOfRange);
    return *boxes[static_cast<std::size_t>(column - 3)];
  }
  template <class W, class... Args>
  W* add(Args&&... args);
  void buildInventory();

  Host& host_;
  std::string programDir_;
  HandlerRunner runner_;
  std::string caption_;
  bool open_ = true;
  std::vector<std::unique_ptr<Widget>> owned_;
  std::vector<Widget*> inventory_;
  std::unordered_map<std::string, Widget*> byName_;
  SubsystemStates states_;
};

// "Text1(3)" style name of a control array member.
std::string ArrayName(std::string_view base, int index);

}  // namespace mobstat::ui
