// The comparison of the original and the edit table on generated databases of 1,000 and 9,000
// monsters (the edit file lacks some monsters, has a few of its own and another row order).

#include <benchmark/benchmark.h>

#include <exception>

#include "compare/comparison.h"
#include "db/db_file.h"
#include "fixture.h"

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

}  // namespace
}  // namespace mobstat::bench
