/*
 * Each dialog call records its request, runs onShow and then returns at once with a scripted
 * reply, so no test blocks on a modal box. Replies leave their queues in the order they were set.
 */
#include "scripted_dialogs.h"

namespace mobstat::testing {

ui::Answer ScriptedDialogs::showMessage(QWidget* parent, const ui::MessageRequest& request) {
  messages.push_back(request);
  if (onShow) onShow(parent);
  // An OK box leaves the queue untouched, so a queued answer waits for the next real question.
  // onShow has already run and may have queued the answer to this box.
  if (request.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
  // With nothing queued, a box that offers Cancel gets Cancel.
  if (answers_.empty())
    return request.buttons == ui::Buttons::YesNoCancel ? ui::Answer::Cancel : ui::Answer::No;
  const ui::Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::string ScriptedDialogs::showFileDialog(QWidget* parent, const ui::FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (onShow) onShow(parent);
  if (files_.empty()) return "";
  std::string path = files_.front();
  files_.pop_front();
  return path;
}

std::optional<int> ScriptedDialogs::showDifferenceList(
    QWidget* parent, const std::vector<ui::DifferenceListRow>& rows) {
  differenceLists.push_back(rows.size());
  if (onShow) onShow(parent);
  return std::nullopt;
}

QString ScriptedDialogs::chooseFolder(QWidget* parent, const QString& title,
                                      const QString& startFolder) {
  folderDialogs.emplace_back(title, startFolder);
  if (onShow) onShow(parent);
  if (folders_.empty()) return QString();
  QString folder = folders_.front();
  folders_.pop_front();
  return folder;
}

}  // namespace mobstat::testing
