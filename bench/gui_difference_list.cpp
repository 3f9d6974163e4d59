// The list of differences opening over 1,000 or 9,000 monsters: from Ctrl+L until the dialog
// has been laid out and painted, with the generator's differences and with every page differing.
// Prints the medians of five runs; not under CTest.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/startup.h"
#include "db/columns.h"
#include "fixture.h"
#include "gui/dialogs.h"
#include "ui/scripted_host.h"
#include "ui/user_actions.h"

namespace {

using namespace mobstat;

// Shows the real dialog and closes it once it has been painted, noting how long that took.
class TimingDialogs : public gui::QtDialogs {
 public:
  TimingDialogs() : gui::QtDialogs(QString()) {}
  std::optional<int> showDifferenceList(QWidget* parent,
                                        const std::vector<ui::DifferenceListRow>& rows) override {
    lines = rows.size();
    // The event loop of the modal dialog runs this once the dialog is up and drawn.
    QTimer::singleShot(0, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->repaint();
        static_cast<QDialog*>(dialog)->reject();
      }
    });
    return gui::QtDialogs::showDifferenceList(parent, rows);
  }
  std::size_t lines = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::stoi(argv[1]) : 9000;
  const bench::Databases& db = bench::Generated(count);
  TimingDialogs dialogs;
  // The window's own host is scripted; the list is shown by the real dialog in its place.
  struct ListHost : ui::ScriptedHost {
    TimingDialogs* dialogs = nullptr;
    std::optional<int> showDifferenceList(const std::vector<ui::DifferenceListRow>& rows) override {
      return dialogs->showDifferenceList(nullptr, rows);
    }
  };
  for (const bool everyPage : {false, true}) {
    std::vector<double> times;
    std::size_t lines = 0;
    for (int run = 0; run < 5; ++run) {
      ListHost host;
      host.dialogs = &dialogs;
      auto window = app::StartMainWindow(host, db.programDir);
      host.queueFile(db.edit);
      ui::PressShortcut(*window, "Ctrl+O");
      if (everyPage)
        for (int row = 2; row <= window->editTable.rowCount(); ++row)
          window->editTable.setValue(row, db::colHp, "x");
      QElapsedTimer timer;
      timer.start();
      ui::PressShortcut(*window, "Ctrl+L");
      times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
      lines = dialogs.lines;
    }
    std::printf("monsters=%d lines=%zu open_list_ms=%.1f%s\n", count, lines, Median(times),
                everyPage ? " (every page differing)" : "");
  }
  return 0;
}
