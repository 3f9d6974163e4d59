#pragma once
// The list of differences: a sortable table of the differing pages and of the edit rows no page
// shows. A double-click or Enter on a page's line goes to that page; a button writes the list as
// CSV.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "ui/host.h"

class QTableView;

namespace mobstat::gui {

class Dialogs;
class DifferenceListModel;

class DifferenceListDialog : public QDialog {
 public:
  // `dialogs` asks where to write the CSV and tells of a failure to write it.
  DifferenceListDialog(QWidget* parent, const std::vector<ui::DifferenceListRow>& rows,
                       Dialogs& dialogs);
  ~DifferenceListDialog() override;
  // The page chosen once the dialog has ended, or none.
  std::optional<int> chosenPage() const { return chosen_; }
  QTableView* table() const { return table_; }
  // Goes to the page of the line at that position of the view (as sorted), if it has one.
  void choose(int viewRow);
  // Asks for a file and writes the list to it, in the order shown.
  void exportCsv();
  // Writes the list, in the order shown, to `path`; false (and a warning box) when it failed.
  bool saveCsv(const QString& path);

 private:
  Dialogs& dialogs_;
  DifferenceListModel* model_;
  QTableView* table_;
  std::optional<int> chosen_;
};

}  // namespace mobstat::gui
