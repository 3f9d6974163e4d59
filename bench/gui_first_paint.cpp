// The desktop program's start as far as its first painted window: the same steps as its main
// (translation, dialogs, the single-instance guard in a private folder, the load procedure, the
// view shown centred), ended as soon as the main window has been painted once. Prints the time
// since main began and the peak resident set, then ends without tearing anything down, so that
// the process's own time is the time to the first paint.
//
//   QT_QPA_PLATFORM=offscreen mobstat_bench_first_paint DIR     DIR/mob_stat_db.txt

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "gui/desktop.h"
#include "gui/main_view.h"
#include "gui/translation.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends the process once the event loop has finished the watched widget's first paint.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(Clock::time_point start) : start_(start) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [this] { report(); });
    }
    return false;
  }

 private:
  void report() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    std::printf("first_paint_ms=%.1f peak_kib=%ld\n", ms, usage.ru_maxrss);
    std::fflush(stdout);
    ::_exit(0);
  }
  Clock::time_point start_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  if (argc != 2) {
    std::fprintf(stderr, "usage: mobstat_bench_first_paint DIR\n");
    return 2;
  }
  QApplication app(argc, argv);
  mobstat::gui::InstallJapaneseTranslation(app);
  QTemporaryDir instanceFolder;
  mobstat::gui::QtDialogs dialogs(QDir::homePath());
  mobstat::gui::Desktop desktop(dialogs, instanceFolder.path());
  if (!desktop.start(argv[1])) {
    std::fprintf(stderr, "mobstat_bench_first_paint: the window did not open on %s\n", argv[1]);
    return 1;
  }
  FirstPaint watcher(start);
  desktop.view()->installEventFilter(&watcher);
  desktop.view()->showCentred();
  return app.exec();
}
