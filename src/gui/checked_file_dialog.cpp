#include "gui/checked_file_dialog.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "gui/dialogs.h"

namespace mobstat::gui {

bool UseNativeFileDialogs() {
  // On Windows the system's own file dialog, which its users know and which speaks the system's
  // language; elsewhere Qt's, whose texts the caller sets in Japanese.
#ifdef Q_OS_WIN
  return true;
#else
  return false;
#endif
}

CheckedFileDialog::CheckedFileDialog(QWidget* parent, bool folderMustExist, bool askBeforeReplacing)
    : QFileDialog(parent),
      folderMustExist_(folderMustExist),
      askBeforeReplacing_(askBeforeReplacing) {
  if (UseNativeFileDialogs()) {
    // The system's dialog checks the folder and asks before replacing a file itself, in the
    // system's language, before it closes.
    setOption(QFileDialog::DontConfirmOverwrite, !askBeforeReplacing);
  } else {
    setOption(QFileDialog::DontUseNativeDialog);
    // Asked below, in Japanese whether or not Qt's translation is installed.
    setOption(QFileDialog::DontConfirmOverwrite);
  }
  // The detail columns as wide as what they show: size, type and date are not cut short.
  FitQtFileDialog(*this);
}

void FitQtFileDialog(QFileDialog& dialog) {
  for (QTreeView* details : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = details->header();
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  FitSidebar(dialog);
  dialog.resize(std::max(dialog.width(), 760), dialog.height());
}

void FitSidebar(QFileDialog& dialog) {
  // The places on the left ("コンピューター", the home folder) whole, not "コンピ…".
  auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  if (!sidebar || !sidebar->model()) return;
  const QFontMetrics metrics(sidebar->font());
  int widest = 0;
  for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
    const QString text = sidebar->model()->index(row, 0).data(Qt::DisplayRole).toString();
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  const int icon = sidebar->iconSize().width() > 0 ? sidebar->iconSize().width() : 16;
  // Icon, the gaps around it and the text, the frame and room for a scroll bar.
  sidebar->setMinimumWidth(widest + icon + 3 * sidebar->spacing() + 32 +
                           sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void CheckedFileDialog::accept() {
  // The system's dialog has closed already, its own checks made: an answer here would come too
  // late, and keeping this dialog open would leave it open unseen.
  if (UseNativeFileDialogs() && !isVisible()) return QFileDialog::accept();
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
