// mobstat_bench_job: one whole job in one process, as a user would do it in the window: start on
// the original database, open the edit file (Ctrl+O), check all 29 paste items, rewrite all rows
// (Ctrl+T, Yes) and save (Ctrl+W). Prints the time of each step and the process's peak memory.
//
//   mobstat_bench_job DIR          DIR/mob_stat_db.txt and DIR/edit/mob_stat_db.txt (saved over)
//   mobstat_bench_job --count N    first generates N monsters into a temporary folder
//   mobstat_bench_job --start DIR  only starts on DIR/mob_stat_db.txt: a fresh process's start-up
//
// The generator runs as a child process, so its memory is not in the figure.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/startup.h"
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

int Usage() {
  std::fprintf(stderr, "usage: mobstat_bench_job DIR | mobstat_bench_job --count N\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mobstat;
  std::string dir;
  if (argc == 3 && std::string_view(argv[1]) == "--start") {
    const Clock::time_point t = Clock::now();
    auto s = bench::Start(argv[2]);
    const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    std::printf("monsters=%d start_ms=%.2f peak_kib=%ld\n", s->window->originalTable.rowCount() - 1,
                startMs, bench::PeakKib());
    return 0;
  }
  if (argc == 3 && std::string_view(argv[1]) == "--count") {
    dir = bench::Generated(std::stoi(argv[2])).programDir;
  } else if (argc == 2 && !std::string_view(argv[1]).starts_with("-")) {
    dir = argv[1];
  } else {
    return Usage();
  }
  try {
    const std::string edit = dir + "/edit/mob_stat_db.txt";
    Clock::time_point t = Clock::now();
    auto s = bench::Start(dir);
    const double startMs = MillisecondsSince(t);
    bench::OpenEdit(*s, edit);
    const double openMs = MillisecondsSince(t);
    ui::Click(*s->window, *s->window->mnuChackAll);
    bench::RewriteAll(*s);
    const double rewriteMs = MillisecondsSince(t);
    bench::Save(*s);
    const double saveMs = MillisecondsSince(t);
    std::printf(
        "monsters=%d edit_rows=%d start_ms=%.2f open_ms=%.2f rewrite_ms=%.2f save_ms=%.2f "
        "peak_kib=%ld\n",
        s->window->originalTable.rowCount() - 1, s->window->editTable.rowCount() - 1, startMs,
        openMs, rewriteMs, saveMs, bench::PeakKib());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mobstat_bench_job: %s\n", e.what());
    return 1;
  }
  return 0;
}
