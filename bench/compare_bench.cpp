// The comparison of the original and the edit table on generated databases of 1,000 and 9,000
// monsters (the edit file lacks some monsters, has a few of its own and another row order).

#include <benchmark/benchmark.h>

#include <exception>

#include "compare/comparison.h"
#include "db/columns.h"
#include "db/db_file.h"
#include "fixture.h"
#include "ui/user_actions.h"

namespace mobstat::bench {
namespace {

void BM_Compare(benchmark::State& state) {
  try {
    const Databases& d = Generated(static_cast<int>(state.range(0)));
    db::MonsterTable original;
    db::MonsterTable edit;
    db::ReadDatabaseFile(d.original, original);
    db::ReadDatabaseFile(d.edit, edit);
    for (auto _ : state) {
      const compare::Comparison c = compare::Compare(original, edit);
      benchmark::DoNotOptimize(c.differingPages().size());
    }
    const compare::Comparison c = compare::Compare(original, edit);
    Expect(c.pageCount() == d.count && !c.differingPages().empty() && !c.unpairedEditRows().empty(),
           "the comparison missed the generator's missing and extra monsters");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_Compare)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

// F3 in the window, from one differing page to the next; past the last one, back to page 1
// (not timed). The comparison is the one the window made at the first F3.
void BM_NextDifference(benchmark::State& state) {
  try {
    const Databases& d = Generated(static_cast<int>(state.range(0)));
    auto s = Start(d.programDir);
    OpenEdit(*s, d.edit);
    ui::QuarnMobStatDBCT& w = *s->window;
    int jumps = 0;
    for (auto _ : state) {
      const std::string before = w.Text0->text();
      ui::PressShortcut(w, "F3");
      if (w.Text0->text() != before) {
        ++jumps;
        continue;
      }
      state.PauseTiming();
      ui::ReplaceText(w, *w.Text0, "1");
      s->host.clearEvents();
      state.ResumeTiming();
    }
    Expect(jumps > 0, "F3 never moved the page");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_NextDifference)->Arg(1000)->Arg(9000)->Unit(benchmark::kMicrosecond);

// F3 right after the edit table changed (as a commit changes it): the window compares afresh.
void BM_NextDifferenceAfterChange(benchmark::State& state) {
  try {
    const Databases& d = Generated(static_cast<int>(state.range(0)));
    auto s = Start(d.programDir);
    OpenEdit(*s, d.edit);
    ui::QuarnMobStatDBCT& w = *s->window;
    int i = 0;
    for (auto _ : state) {
      state.PauseTiming();
      w.editTable.setValue(2, db::colHp, std::to_string(i++ % 2));
      ui::ReplaceText(w, *w.Text0, "1");
      s->host.clearEvents();
      state.ResumeTiming();
      ui::PressShortcut(w, "F3");
    }
    Expect(w.Text0->text() != "1", "F3 did not move the page");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_NextDifferenceAfterChange)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mobstat::bench
