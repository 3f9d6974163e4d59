#include "gui/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace mobstat::gui {

namespace {

QMessageBox::Icon QtIcon(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::Information:
      return QMessageBox::Information;
    case ui::Icon::Warning:
      return QMessageBox::Warning;
    case ui::Icon::Error:
      return QMessageBox::Critical;
    case ui::Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(QWidget* parent, const ui::MessageRequest& request) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(QtIcon(request.icon));
  box->setWindowTitle(QString::fromStdString(request.title.value_or(ui::kApplicationTitle)));
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(request.text).replace(QStringLiteral("\r\n"), "\n"));
  if (request.buttons == ui::Buttons::YesNo) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
  }
  return box;
}

QString NameFilters(const ui::FileDialogRequest& request) {
  QStringList entries;
  for (const auto& [description, pattern] : request.filter)
    entries << QString::fromStdString(description) + " (" + QString::fromStdString(pattern) + ")";
  return entries.join(QStringLiteral(";;"));
}

QString ProposedFile(const std::string& proposed, const QString& folder) {
  const QString path = QString::fromStdString(proposed);
  if (path.isEmpty()) return folder;
  const QFileInfo info(path);
  if (info.isAbsolute() && info.dir().exists()) return path;
  // A name from another system: keep what follows its last separator.
  const qsizetype cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  return QDir(folder).filePath(path.mid(cut + 1));
}

QtDialogs::QtDialogs(QString startFolder) : folder_(std::move(startFolder)) {}

ui::Answer QtDialogs::showMessage(QWidget* parent, const ui::MessageRequest& request) {
  const auto box = MessageBoxFor(parent, request);
  box->exec();
  if (request.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
  return box->clickedButton() == box->button(QMessageBox::Yes) ? ui::Answer::Yes : ui::Answer::No;
}

std::string QtDialogs::showFileDialog(QWidget* parent, const ui::FileDialogRequest& request) {
  const bool save = request.mode == ui::FileDialogRequest::Mode::Save;
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The description already names the pattern.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Without "path must exist" a name that is not there may be typed, and the caller reports it.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  const QStringList filters = NameFilters(request).split(QStringLiteral(";;"));
  dialog.setNameFilters(filters);
  const int index = request.filterIndex - 1;
  if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  const QFileInfo proposed(ProposedFile(request.file, folder_));
  if (proposed.isDir()) {
    dialog.setDirectory(proposed.absoluteFilePath());
  } else {
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
  }
  while (dialog.exec() == QDialog::Accepted) {
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) continue;
    if (request.pathMustExist && !QFileInfo(chosen).dir().exists()) {
      QMessageBox::warning(
          &dialog, dialog.windowTitle(),
          QStringLiteral("フォルダが見つかりません。\n%1").arg(QFileInfo(chosen).absolutePath()));
      continue;
    }
    folder_ = QFileInfo(chosen).absolutePath();
    return chosen.toStdString();
  }
  return "";
}

}  // namespace mobstat::gui
