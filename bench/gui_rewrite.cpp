// The all-rows rewrite with the window shown against the same rewrite on the headless window:
// the binding brings the Qt widgets up to the model once after the action (and before each
// dialog), so showing the window must not cost more than the headless run again.
//
//   QT_QPA_PLATFORM=offscreen mobstat_bench_gui [COUNT]    (default 9000; also under xvfb-run)
//   QT_QPA_PLATFORM=offscreen mobstat_bench_gui --page-step COUNT
//       one page step (CommandF clicked) with the window shown, its sync included: the median
//       over 300 steps, which must not grow with the count

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fixture.h"
#include "gui/desktop.h"
#include "gui/dialogs.h"
#include "gui/main_view.h"
#include "ui/user_actions.h"

namespace {

using namespace mobstat;

// Answers the open dialog with the edit file and every question with Yes.
class AnsweringDialogs : public gui::Dialogs {
 public:
  explicit AnsweringDialogs(std::string file) : file_(std::move(file)) {}
  ui::Answer showMessage(QWidget*, const ui::MessageRequest& request) override {
    return request.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
  }
  std::string showFileDialog(QWidget*, const ui::FileDialogRequest&) override { return file_; }

 private:
  std::string file_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double HeadlessRewriteMs(const bench::Databases& db) {
  auto s = bench::Start(db.programDir);
  bench::OpenEdit(*s, db.edit);
  ui::Click(*s->window, *s->window->mnuChackAll);
  QElapsedTimer timer;
  timer.start();
  bench::RewriteAll(*s);
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double ShownRewriteMs(const bench::Databases& db, int run) {
  AnsweringDialogs dialogs(db.edit);
  gui::Desktop desktop(dialogs, QStringLiteral("quarn-mobstat-bench-gui-%1").arg(run));
  bench::Expect(desktop.start(db.programDir), "the window did not open");
  gui::MainView& view = *desktop.view();
  view.show();
  QApplication::processEvents();
  auto trigger = [&](const char* name) {
    auto* action = view.findChild<QAction*>(QString::fromLatin1(name));
    bench::Expect(action != nullptr, std::string("no action ") + name);
    action->trigger();
    QApplication::processEvents();
  };
  trigger("munFileOpen");
  trigger("mnuChackAll");
  QElapsedTimer timer;
  timer.start();
  trigger("mnuAllConp");  // through the binding, with its syncs and the final repaint
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double ShownPageStepUs(const bench::Databases& db) {
  AnsweringDialogs dialogs(db.edit);
  gui::Desktop desktop(dialogs, QStringLiteral("quarn-mobstat-bench-gui-step"));
  bench::Expect(desktop.start(db.programDir), "the window did not open");
  gui::MainView& view = *desktop.view();
  view.show();
  QApplication::processEvents();
  auto* open = view.findChild<QAction*>(QStringLiteral("munFileOpen"));
  auto* forward = view.findChild<QPushButton*>(QStringLiteral("CommandF"));
  bench::Expect(open != nullptr && forward != nullptr, "no open action or CommandF");
  open->trigger();
  QApplication::processEvents();
  std::vector<double> steps;
  for (int step = 0; step < 300; ++step) {
    QElapsedTimer timer;
    timer.start();
    forward->click();
    steps.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e3);
  }
  QApplication::processEvents();
  return Median(steps);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--page-step") {
    const int count = std::stoi(argv[2]);
    std::printf("monsters=%d page_step_shown_us=%.1f\n", count,
                ShownPageStepUs(bench::Generated(count)));
    return 0;
  }
  const int count = argc > 1 ? std::stoi(argv[1]) : 9000;
  const bench::Databases& db = bench::Generated(count);
  std::vector<double> headless, shown;
  for (int run = 0; run < 5; ++run) {
    headless.push_back(HeadlessRewriteMs(db));
    shown.push_back(ShownRewriteMs(db, run));
  }
  std::printf("monsters=%d rewrite_headless_ms=%.1f rewrite_shown_ms=%.1f ratio=%.2f\n", count,
              Median(headless), Median(shown), Median(shown) / Median(headless));
  return 0;
}
