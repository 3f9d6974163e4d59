#pragma once
// The program's own window, run headless over a scripted host as the driver runs it: the
// commands that change data go through it, so their files are what the window writes. Every
// step checks the message boxes the window showed; one it would not show on success ends the
// command with a CliError naming the file.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/file_layer.h"
#include "ui/main_window.h"
#include "ui/scripted_host.h"

namespace mobstat::cli {

class HeadlessWindow {
 public:
  // Starts the window with ORIGINAL as its original data, read from its file or, when given,
  // from `originalBytes` (a pipe cannot be read twice); the window writes its files through
  // `writer`.
  explicit HeadlessWindow(const std::string& originalPath,
                          const std::string* originalBytes = nullptr,
                          db::files::FileWriter& writer = db::files::SystemWriter());
  ~HeadlessWindow();
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  ui::QuarnMobStatDBCT& window() { return *window_; }

  // "編集データベースを開く" with the dialog answering `path`. Errors name the file as `shownAs`
  // (the user's file, when `path` is the program's copy of it), else as `path`.
  void openEdit(const std::string& path, const std::string& shownAs = {});
  // The paste selection: exactly these columns checked.
  void selectPasteColumns(const std::vector<int>& columns);
  // "全ての行を自動で一気に書換", answered Yes.
  void rewriteAllRows();
  // Whether "上書き保存" is enabled (a row was committed).
  bool canSave() const;
  // From now on the window's question before splitting a file of several names is answered
  // Yes; without this it is answered No, and a save refused so ends the command.
  void breakLinks();
  // "上書き保存"; false when the window has it disabled. A question the window asks before it
  // replaces the file (another program changed or deleted it, other names) answered No, or a
  // refusal, ends the command with a CliError.
  bool save();
  // "名前を付けて保存" with the dialog answering `path`.
  void saveAs(const std::string& path);
  // Shows the page as a user types its number into the page box.
  void showPage(int page);
  // Shows the page and, when the window offers "オリジナルより項目を追加" there, adds the
  // monster answering Yes. The window offers it only after a page with a partner was shown, so
  // when it does not, `pairedPage` (if any) is shown first, as a user would. False when the
  // window does not offer the command on the page.
  bool addOnPage(int page, std::optional<int> pairedPage);

 private:
  // Fails unless every box since the last step is one of the expected titles (an absent title
  // standing for the application title) and the window is still open.
  void expectBoxes(const std::vector<std::string>& titles, const std::string& file);
  // Fails when the window asked before a save and so did not save, or refused it.
  void expectSaved(const std::string& file);

  std::string originalPath_;
  std::string editName_;
  ui::ScriptedHost host_;
  std::unique_ptr<ui::QuarnMobStatDBCT> window_;
};

}  // namespace mobstat::cli
