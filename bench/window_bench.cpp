// The window's commands on generated databases of 1,000 and 9,000 monsters, each run through
// the user actions as the driver runs them. The per_monster counter is the time divided by the
// number of monsters: equal figures at both sizes mean the cost grows linearly.

#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "db/columns.h"
#include "db/db_file.h"
#include "db/numbers.h"
#include "fixture.h"
#include "ui/user_actions.h"

namespace mobstat::bench {
namespace {

int Count(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

void PerMonster(benchmark::State& state) {
  state.counters["per_monster"] = benchmark::Counter(
      Count(state), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A failure in the setup or in a check ends the benchmark with its message, not the process.
template <class Body>
void Guarded(benchmark::State& state, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

// The page of a Mob ID: page p shows the monster with ID 999 + p.
int PageOf(int id) {
  return id - 999;
}

// A page whose monster has a row in the edit file; the generator leaves out every Mob ID that
// is 6 modulo 13.
int MatchedPageNear(int page) {
  while ((page + 999) % 13 == 6) ++page;
  return page;
}

// Every value the original row shows reached its edit row.
void ExpectRewritten(const ui::QuarnMobStatDBCT& w, int page) {
  const std::string id(w.originalTable.value(page + 1, db::colId));
  for (int row = 2; row <= w.editTable.rowCount(); ++row) {
    if (w.editTable.value(row, db::colId) != id) continue;
    for (int column = 1; column <= db::kColumnCount; ++column)
      Expect(w.editTable.value(row, column) == w.originalTable.value(page + 1, column),
             "Mob ID " + id + " was not rewritten");
    return;
  }
  throw std::runtime_error("Mob ID " + id + " has no edit row");
}

void BM_StartMainWindow(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    for (auto _ : state) {
      ui::ScriptedHost host;
      auto window = app::StartMainWindow(host, d.programDir);
      state.PauseTiming();
      Expect(window->isOpen() && window->List1L2->count() == d.count + 1 &&
                 window->Text0->text() == "1",
             "start-up did not show page 1 of all monsters");
      window.reset();
      state.ResumeTiming();
    }
    PerMonster(state);
  });
}
BENCHMARK(BM_StartMainWindow)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_ReadDatabaseFile(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(d.original));
    for (auto _ : state) {
      db::MonsterTable table;
      db::ReadDatabaseFile(d.original, table);
      benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    PerMonster(state);
  });
}
BENCHMARK(BM_ReadDatabaseFile)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_OpenEditDatabase(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    auto s = Start(d.programDir);
    for (auto _ : state) OpenEdit(*s, d.edit);
    PerMonster(state);
  });
}
BENCHMARK(BM_OpenEditDatabase)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

// Text0 replaced by another page, back and forth between two pages far apart, both paired.
void BM_PageDisplay(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    auto s = Start(d.programDir);
    OpenEdit(*s, d.edit);
    const std::string pages[2] = {db::DecimalText(MatchedPageNear(d.count / 3)),
                                  db::DecimalText(MatchedPageNear(d.count * 2 / 3))};
    std::size_t i = 0;
    for (auto _ : state) {
      ui::ReplaceText(*s->window, *s->window->Text0, pages[i++ % 2]);
    }
    Expect(
        s->window->Text0->text() == pages[(i - 1) % 2] && !s->window->Label1L3->caption().empty(),
        "the page was not shown with its edit row");
  });
}
BENCHMARK(BM_PageDisplay)->Arg(1000)->Arg(9000)->Unit(benchmark::kMicrosecond);

// Four keys into Text1ID, the last one completing a Mob ID that moves the page. Emptying the box
// between searches is not timed.
void BM_MobIdSearchByKeys(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    auto s = Start(d.programDir);
    OpenEdit(*s, d.edit);
    ui::QuarnMobStatDBCT& w = *s->window;
    const int ids[2] = {999 + MatchedPageNear(d.count / 4), 999 + MatchedPageNear(d.count * 7 / 8)};
    std::size_t i = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ui::ReplaceText(w, *w.Text1ID, "");
      state.ResumeTiming();
      ui::TypeText(w, *w.Text1ID, db::DecimalText(ids[i++ % 2]));
    }
    Expect(w.Text0->text() == db::DecimalText(PageOf(ids[(i - 1) % 2])),
           "the Mob ID search did not move the page");
  });
}
BENCHMARK(BM_MobIdSearchByKeys)->Arg(1000)->Arg(9000)->Unit(benchmark::kMicrosecond);

// Ctrl+T answered Yes with all 29 paste items checked, on an edit file freshly opened each time
// (a second run over rewritten rows would change fewer boxes and run fewer handlers).
void BM_RewriteAllRows(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    auto s = Start(d.programDir);
    Expect(ui::Click(*s->window, *s->window->mnuChackAll) == ui::ActionResult::Done,
           "mnuChackAll was refused");
    for (auto _ : state) {
      state.PauseTiming();
      OpenEdit(*s, d.edit);
      state.ResumeTiming();
      RewriteAll(*s);
    }
    ExpectRewritten(*s->window, MatchedPageNear(d.count / 2));
    PerMonster(state);
  });
}
BENCHMARK(BM_RewriteAllRows)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

// Ctrl+W after a commit, over a copy of the edit file in the temporary folder.
void BM_Save(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    const std::string target = ScratchCopyOfEdit(d.count, "save");
    auto s = Start(d.programDir);
    OpenEdit(*s, target);
    ui::Click(*s->window, *s->window->Command2);
    Expect(s->window->MunFileSave->enabled(), "the commit did not enable Ctrl+W");
    s->host.clearEvents();
    for (auto _ : state) Save(*s);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(target)));
    PerMonster(state);
  });
}
BENCHMARK(BM_Save)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

// What the Python script does, done in the window: the rewrite of all 29 columns, then Ctrl+W.
void BM_RewriteAllRowsAndSave(benchmark::State& state) {
  Guarded(state, [&] {
    const Databases& d = Generated(Count(state));
    auto s = Start(d.programDir);
    ui::Click(*s->window, *s->window->mnuChackAll);
    for (auto _ : state) {
      state.PauseTiming();
      const std::string target = ScratchCopyOfEdit(d.count, "rewrite-save");
      OpenEdit(*s, target);
      state.ResumeTiming();
      RewriteAll(*s);
      Save(*s);
    }
    ExpectRewritten(*s->window, MatchedPageNear(d.count / 2));
    PerMonster(state);
  });
}
BENCHMARK(BM_RewriteAllRowsAndSave)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mobstat::bench
