// The add command's append behind a last line without a line end, which it has to read to tell
// whether the new record needs a line end first. per_mib equal at every size means linear.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "db/db_file.h"

namespace mobstat::bench {
namespace {

void BM_AppendAfterLongLastLine(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("mobstat-append-bench-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file, std::ios::binary) << std::string(bytes - 4096, 'x');
  db::MonsterTable table;
  const int row = table.addRow();
  for (int column = 1; column <= db::kColumnCount; ++column)
    table.setValue(row, column, std::to_string(column));
  for (auto _ : state) {
    db::AppendRecordToFile(file.string(), table, row);
    state.PauseTiming();
    std::filesystem::resize_file(file, bytes - 4096);
    state.ResumeTiming();
  }
  std::filesystem::remove(file);
  state.counters["per_mib"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendAfterLongLastLine)->Arg(1)->Arg(4)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mobstat::bench
