#pragma once
// Dialogs answered ahead of time, and a record of what was asked.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/dialogs.h"

namespace mobstat::testing {

class ScriptedDialogs : public gui::Dialogs {
 public:
  // The next Yes/No box gets this answer; with none queued it is answered No. OK boxes: OK.
  void setNextAnswer(ui::Answer answer) { answers_.push_back(answer); }
  // The next file dialog returns this path; with none queued it is cancelled.
  void setNextFileName(std::string path) { files_.push_back(std::move(path)); }
  // The next folder dialog returns this folder; with none queued it is cancelled.
  void setNextFolder(QString folder) { folders_.push_back(std::move(folder)); }
  // Runs as each dialog comes up, with the window it belongs to.
  std::function<void(QWidget* parent)> onShow;

  std::vector<ui::MessageRequest> messages;
  std::vector<ui::FileDialogRequest> fileDialogs;
  // The title and start folder of each folder dialog.
  std::vector<std::pair<QString, QString>> folderDialogs;
  // How many lines each list of differences showed; it returns no page.
  std::vector<std::size_t> differenceLists;

  ui::Answer showMessage(QWidget* parent, const ui::MessageRequest& request) override;
  std::string showFileDialog(QWidget* parent, const ui::FileDialogRequest& request) override;
  std::optional<int> showDifferenceList(QWidget* parent,
                                        const std::vector<ui::DifferenceListRow>& rows) override;

  QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;

 private:
  std::deque<ui::Answer> answers_;
  std::deque<std::string> files_;
  std::deque<QString> folders_;
};

}  // namespace mobstat::testing
