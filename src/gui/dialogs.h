#pragma once
// The modal dialogs the window asks for. The real ones are Qt's; tests put a scripted layer in
// their place.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/host.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace mobstat::gui {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual ui::Answer showMessage(QWidget* parent, const ui::MessageRequest& request) = 0;
  // The chosen path, or "" for a cancel.
  virtual std::string showFileDialog(QWidget* parent, const ui::FileDialogRequest& request) = 0;
  // The page chosen in the list of differences, or none; a layer without the list chooses none.
  virtual std::optional<int> showDifferenceList(
      QWidget* /*parent*/, const std::vector<ui::DifferenceListRow>& /*rows*/) {
    return std::nullopt;
  }
  // The merge dialog's answer, or none for a cancel; a layer without the dialog cancels.
  virtual std::optional<ui::MergeAnswer> showMergeDialog(QWidget* /*parent*/,
                                                         const ui::MergeRequest& /*request*/) {
    return std::nullopt;
  }
  // The folder chosen in a folder dialog with this title that starts in `startFolder`, or "" for
  // a cancel; a layer without the dialog cancels.
  virtual QString chooseFolder(QWidget* /*parent*/, const QString& /*title*/,
                               const QString& /*startFolder*/) {
    return QString();
  }
};

class QtDialogs : public Dialogs {
 public:
  // File dialogs start in `startFolder` and then in the folder last used.
  explicit QtDialogs(QString startFolder);
  ui::Answer showMessage(QWidget* parent, const ui::MessageRequest& request) override;
  std::string showFileDialog(QWidget* parent, const ui::FileDialogRequest& request) override;
  std::optional<int> showDifferenceList(QWidget* parent,
                                        const std::vector<ui::DifferenceListRow>& rows) override;
  std::optional<ui::MergeAnswer> showMergeDialog(QWidget* parent,
                                                 const ui::MergeRequest& request) override;

  QString chooseFolder(QWidget* parent, const QString& title, const QString& startFolder) override;

 private:
  QString folder_;
};

// The box for a request, not yet shown: icon, buttons, title and text, each line of the text
// kept on one line as far as the screen allows.
std::unique_ptr<QMessageBox> MessageBoxFor(QWidget* parent, const ui::MessageRequest& request);
// Japanese button texts, also where Qt's translation is not installed.
void SetJapaneseButtonTexts(QMessageBox& box);
// The question before a save replaces an existing file; No is the default.
std::unique_ptr<QMessageBox> OverwriteQuestion(QFileDialog* dialog, const QString& fileName);
// The dialog's title, labels and buttons in Japanese.
void SetJapaneseTexts(QFileDialog& dialog, ui::FileDialogRequest::Mode mode);
// The folder dialog's labels and buttons in Japanese.
void SetJapaneseFolderTexts(QFileDialog& dialog);
// "description (pattern)" entries joined for QFileDialog.
QString NameFilters(const ui::FileDialogRequest& request);
// The file the dialog proposes. A proposed path whose folder does not exist here (a drive-letter
// path on a system without drives) is offered by its file name in `folder`.
QString ProposedFile(const std::string& proposed, const QString& folder);

}  // namespace mobstat::gui
