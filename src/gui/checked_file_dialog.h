#pragma once
// Qt's own file dialog that checks the chosen name before it closes: a folder that is not there
// is reported, and replacing an existing file is asked about, while the dialog stays open for
// another choice. On Windows the system's dialog, which makes those checks itself.

#include <QFileDialog>

namespace mobstat::gui {

class CheckedFileDialog : public QFileDialog {
 public:
  CheckedFileDialog(QWidget* parent, bool folderMustExist, bool askBeforeReplacing);
  void accept() override;

 private:
  bool folderMustExist_;
  bool askBeforeReplacing_;
};

// Whether file and folder dialogs are the system's (Windows) rather than Qt's own.
bool UseNativeFileDialogs();

// Qt's own file dialog with its columns and places whole: the detail columns as wide as their
// contents, the places list as its longest entry, the dialog at least 760 pixels wide.
void FitQtFileDialog(QFileDialog& dialog);

// Widens the places list of Qt's own file dialog to its longest entry.
void FitSidebar(QFileDialog& dialog);

}  // namespace mobstat::gui
