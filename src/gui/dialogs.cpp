/*
 * Builds and runs the modal dialogs behind the Dialogs interface and turns their results into the
 * answers the window expects. The free functions prepare a dialog without showing it: message
 * boxes all come from MessageBoxFor(), while file and folder dialogs get their texts, filters and
 * proposed name set one by one. The QtDialogs methods then run the dialog and translate how it was
 * closed, a cancel becoming an empty string, an empty optional or the answer that changes nothing.
 * The one state kept between calls is the folder of the last file chosen, which later file dialogs
 * fall back on.
 */
#include "gui/dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "gui/checked_file_dialog.h"
#include "gui/difference_list_dialog.h"
#include "gui/merge_dialog.h"

namespace mobstat::gui {

namespace {

// Qt calls the error icon Critical. The switch has no default, so a value without a case ends at
// NoIcon, just as None does.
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

constexpr const char* kSaveTitle = "名前を付けて保存";

// The widest a message box grows on a screen this wide; past it, QMessageBox wraps anyway.
int MessageBoxWidthLimit(int screenWidth) {
  // A 1024 pixel screen allows 1024, a 1280 one 800, and from 1480 on the limit stays at 1000.
  return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// QMessageBox wraps a text wider than about 500 pixels, and Japanese wraps between any two
// characters: the label is held as wide as the longest line.
void KeepLinesWhole(QMessageBox& box) {
  // The label is found by the object name Qt gives it internally. Under a Qt that names it
  // otherwise the box is left as it was, with Qt's own wrapping.
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return;
  const QFontMetricsF metrics(label->font());
  qreal longest = 0;
  // Splitting at '\n' alone is enough because MessageBoxFor() has already replaced each "\r\n".
  for (const QString& line : label->text().split('\n'))
    longest = std::max(longest, metrics.horizontalAdvance(line));
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  box.ensurePolished();
  label->setWordWrap(false);
  // What the box needs besides the text, such as icon and margins. Word wrap must be off before
  // this: both widths then include the unwrapped text, and the subtraction cancels it.
  const int besideLabel =
      box.layout()->totalMinimumSize().width() - label->minimumSizeHint().width();
  const int room = MessageBoxWidthLimit(screen->availableGeometry().width()) - besideLabel;
  // A line too wide for the screen (a long path) is left to QMessageBox, which then breaks it
  // anywhere.
  const int wanted = static_cast<int>(std::ceil(longest)) + 2;
  // A longest line of 412.3 pixels makes `wanted` 413 + 2 = 415. With a limit of 800 and 90 pixels
  // beside the label, `room` is 710, so the label is held at 415.
  if (wanted <= room) label->setMinimumWidth(wanted);
}

}  // namespace

void SetJapaneseButtonTexts(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
      {QMessageBox::Yes, "はい"},
      {QMessageBox::No, "いいえ"},
      {QMessageBox::Cancel, "キャンセル"},
      {QMessageBox::Ok, "OK"}};
  // button() gives null for a button the box does not have, so one table serves every set of
  // buttons. The standard buttons must have been set before this call.
  for (const auto& [which, text] : texts)
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(text));
}

std::unique_ptr<QMessageBox> MessageBoxFor(QWidget* parent, const ui::MessageRequest& request) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setIcon(QtIcon(request.icon));
  box->setWindowTitle(QString::fromStdString(request.title.value_or(ui::kApplicationTitle)));
  // Without this Qt guesses the format, and a message or path containing something like a tag
  // could be drawn as rich text.
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(request.text).replace(QStringLiteral("\r\n"), "\n"));
  if (request.buttons == ui::Buttons::YesNo) {
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Only the Enter key follows noIsDefault; Escape and the close button mean No either way.
    box->setDefaultButton(request.noIsDefault ? QMessageBox::No : QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
  } else if (request.buttons == ui::Buttons::YesNoCancel) {
    // Enter and Escape, and the box's own close button, keep everything as it is.
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
  }
  SetJapaneseButtonTexts(*box);
  // Comes last because it measures the finished box: the text, the icon and the width of the
  // relabelled buttons all enter the layout's minimum size.
  KeepLinesWhole(*box);
  return box;
}

// `dialog` may be null: the box then has no parent and takes the general save title instead of the
// dialog's own.
std::unique_ptr<QMessageBox> OverwriteQuestion(QFileDialog* dialog, const QString& fileName) {
  const ui::MessageRequest request{
      dialog ? dialog->windowTitle().toStdString() : std::string(kSaveTitle),
      fileName.toStdString() + " は既に存在します。\r\n上書きしますか？", ui::Icon::Warning,
      ui::Buttons::YesNo};
  auto box = MessageBoxFor(dialog, request);
  // Replacing a file cannot be undone: Enter keeps it.
  box->setDefaultButton(QMessageBox::No);
  return box;
}

void SetJapaneseTexts(QFileDialog& dialog, ui::FileDialogRequest::Mode mode) {
  const bool save = mode == ui::FileDialogRequest::Mode::Save;
  dialog.setWindowTitle(QString::fromUtf8(save ? kSaveTitle : "開く"));
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
  dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("保存") : QStringLiteral("開く"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
}

// Leaves the window title alone, since chooseFolder() has already given the dialog the caller's
// title.
void SetJapaneseFolderTexts(QFileDialog& dialog) {
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("フォルダの場所:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("フォルダ名:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("種類:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("選択"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
}

QString NameFilters(const ui::FileDialogRequest& request) {
  QStringList entries;
  // Description "CSV" with pattern "*.csv" becomes "CSV (*.csv)". Qt takes the pattern from the
  // parentheses at the end, so a description that has its own does no harm.
  for (const auto& [description, pattern] : request.filter)
    entries << QString::fromStdString(description) + " (" + QString::fromStdString(pattern) + ")";
  return entries.join(QStringLiteral(";;"));
}

QString ProposedFile(const std::string& proposed, const QString& folder) {
  const QString path = QString::fromStdString(proposed);
  // No proposal gives the folder itself, which showFileDialog() recognises as a directory and
  // opens with no file name filled in.
  if (path.isEmpty()) return folder;
  const QFileInfo info(path);
  if (info.isAbsolute() && info.dir().exists()) return path;
  // A name from another system: keep what follows its last separator.
  const qsizetype cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  // "C:\data\x.txt" is cut after its last backslash and becomes "x.txt" in `folder`. For a name
  // with no separator both searches give -1, so mid(0) keeps it whole.
  return QDir(folder).filePath(path.mid(cut + 1));
}

QtDialogs::QtDialogs(QString startFolder) : folder_(std::move(startFolder)) {}

ui::Answer QtDialogs::showMessage(QWidget* parent, const ui::MessageRequest& request) {
  const auto box = MessageBoxFor(parent, request);
  box->exec();
  // A box with only OK has one answer, however it was closed.
  if (request.buttons == ui::Buttons::Ok) return ui::Answer::Ok;
  if (box->clickedButton() == box->button(QMessageBox::Yes)) return ui::Answer::Yes;
  // With three buttons, whatever is neither Yes nor No counts as Cancel, including a box closed
  // without a click. With two buttons that same case falls through to No.
  if (request.buttons == ui::Buttons::YesNoCancel &&
      box->clickedButton() != box->button(QMessageBox::No))
    return ui::Answer::Cancel;
  return ui::Answer::No;
}

std::string QtDialogs::showFileDialog(QWidget* parent, const ui::FileDialogRequest& request) {
  const bool save = request.mode == ui::FileDialogRequest::Mode::Save;
  CheckedFileDialog dialog(parent, request.pathMustExist, request.overwritePrompt);
  SetJapaneseTexts(dialog, request.mode);
  // Must follow SetJapaneseTexts(), which sets a title of its own for the mode; a title in the
  // request replaces it.
  if (request.title) dialog.setWindowTitle(QString::fromStdString(*request.title));
  // The description already names the pattern.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Without "path must exist" a name that is not there may be typed, and the caller reports it.
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFilters(request).split(QStringLiteral(";;"));
  dialog.setNameFilters(filters);
  // filterIndex counts from 1: 2 selects filters[1]. With 0, or a number past the end, the dialog
  // keeps its own first choice.
  const int index = request.filterIndex - 1;
  if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  const QFileInfo proposed(ProposedFile(request.file, folder_));
  // A directory is only opened; for a file the folder is set first, so that the bare name selected
  // next refers to it.
  if (proposed.isDir()) {
    dialog.setDirectory(proposed.absoluteFilePath());
  } else {
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return "";
  const QString chosen = dialog.selectedFiles().value(0);
  if (chosen.isEmpty()) return "";
  // Reached only after a file was chosen, so a cancelled dialog does not move the starting folder
  // of the next one.
  folder_ = QFileInfo(chosen).absolutePath();
  return chosen.toStdString();
}

std::optional<int> QtDialogs::showDifferenceList(QWidget* parent,
                                                 const std::vector<ui::DifferenceListRow>& rows) {
  DifferenceListDialog dialog(parent, rows, *this);
  // The result of exec() is not needed: the dialog sets its page only when a line is chosen, so
  // closing it any other way leaves none.
  dialog.exec();
  return dialog.chosenPage();
}

std::optional<ui::MergeAnswer> QtDialogs::showMergeDialog(QWidget* parent,
                                                          const ui::MergeRequest& request) {
  MergeDialog dialog(parent, request);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.answer();
}

// Independent of showFileDialog(): it starts where the caller says, and the folder chosen is not
// stored in folder_.
QString QtDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) {
  QFileDialog dialog(parent, title, startFolder);
  // Set ahead of the other properties, because the choice between the system's dialog and Qt's
  // decides which widgets they apply to.
  if (!UseNativeFileDialogs()) dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  SetJapaneseFolderTexts(dialog);
  FitQtFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}

}  // namespace mobstat::gui
