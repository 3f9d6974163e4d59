#include "gui/checked_file_dialog.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>
#include <algorithm>

#include "gui/dialogs.h"

namespace mobstat::gui {

CheckedFileDialog::CheckedFileDialog(QWidget* parent, bool folderMustExist, bool askBeforeReplacing)
    : QFileDialog(parent),
      folderMustExist_(folderMustExist),
      askBeforeReplacing_(askBeforeReplacing) {
  setOption(QFileDialog::DontUseNativeDialog);
  // Asked below, in Japanese whether or not Qt's translation is installed.
  setOption(QFileDialog::DontConfirmOverwrite);
  // The detail columns as wide as what they show: size, type and date are not cut short.
  for (QTreeView* details : findChildren<QTreeView*>()) {
    QHeaderView* header = details->header();
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  resize(std::max(width(), 760), height());
}

void CheckedFileDialog::accept() {
  const QString chosen = selectedFiles().value(0);
  const QFileInfo info(chosen);
  // A folder's name opens the folder; Qt does that.
  if (chosen.isEmpty() || info.isDir()) return QFileDialog::accept();
  if (folderMustExist_ && !info.dir().exists()) {
    const ui::MessageRequest missing{
        windowTitle().toStdString(),
        "フォルダが見つかりません。\r\n" + info.absolutePath().toStdString(), ui::Icon::Warning,
        ui::Buttons::Ok};
    MessageBoxFor(this, missing)->exec();
    return;
  }
  if (askBeforeReplacing_ && acceptMode() == QFileDialog::AcceptSave && info.exists()) {
    const auto question = OverwriteQuestion(this, info.fileName());
    question->exec();
    if (question->clickedButton() != question->button(QMessageBox::Yes)) return;
  }
  QFileDialog::accept();
}

}  // namespace mobstat::gui
