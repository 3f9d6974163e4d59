// mobstat_bench_history: what the edit history costs. One process starts on the original, opens
// the edit file (Ctrl+O), checks all 29 paste items and rewrites all rows (Ctrl+T, Yes), then
// undoes the rewrite (Ctrl+Z) and redoes it (Ctrl+Y). Prints the peak memory after the open and
// after the rewrite, their ratio, what the history holds, and the time of each step.
//
//   mobstat_bench_history DIR     DIR/mob_stat_db.txt and DIR/edit/mob_stat_db.txt (not written)
//
// The rewrite's step keeps one copy of every value it changed; on an edit file where every value
// differs (mobstat-gen-sample --all-differ) that is nearly the whole table.

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "fixture.h"
#include "ui/user_actions.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point& start) {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - start).count();
  start = now;
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mobstat;
  if (argc != 2 || std::string_view(argv[1]).starts_with("-")) {
    std::fprintf(stderr, "usage: mobstat_bench_history DIR\n");
    return 2;
  }
  try {
    const std::string dir = argv[1];
    auto s = bench::Start(dir);
    bench::OpenEdit(*s, dir + "/edit/mob_stat_db.txt");
    const long openPeak = bench::PeakKib();
    ui::QuarnMobStatDBCT& w = *s->window;
    ui::Click(w, *w.mnuChackAll);
    Clock::time_point t = Clock::now();
    bench::RewriteAll(*s);
    const double rewriteMs = MillisecondsSince(t);
    const long rewritePeak = bench::PeakKib();
    const std::size_t held = w.editHistory.bytesHeld();
    bench::Expect(ui::PressShortcut(w, "Ctrl+Z") == ui::ActionResult::Done, "Ctrl+Z was refused");
    const double undoMs = MillisecondsSince(t);
    bench::Expect(ui::PressShortcut(w, "Ctrl+Y") == ui::ActionResult::Done, "Ctrl+Y was refused");
    const double redoMs = MillisecondsSince(t);
    std::printf(
        "monsters=%d open_peak_kib=%ld rewrite_peak_kib=%ld ratio=%.3f history_kib=%zu "
        "rewrite_ms=%.1f undo_ms=%.1f redo_ms=%.1f final_peak_kib=%ld\n",
        w.originalTable.rowCount() - 1, openPeak, rewritePeak,
        static_cast<double>(rewritePeak) / static_cast<double>(openPeak), held / 1024, rewriteMs,
        undoMs, redoMs, bench::PeakKib());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mobstat_bench_history: %s\n", e.what());
    return 1;
  }
  return 0;
}
