// The command line's diff and check at 9,000 and 90,000 monsters, through the same entry point
// as the program's main, with the report written to a stream that discards it. per_monster
// equal at both sizes means linear growth.

#include <benchmark/benchmark.h>

#include <exception>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/run.h"
#include "fixture.h"

namespace mobstat::bench {
namespace {

// Takes every byte and keeps none, so the report is made in full but costs no I/O.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void RunCli(benchmark::State& state, const std::vector<std::string>& args, int expected) {
  Discard discard;
  std::ostream out(&discard);
  for (auto _ : state) {
    const int status = cli::Run(args, out, out);
    if (status != expected) {
      state.SkipWithError("unexpected exit status");
      return;
    }
  }
  state.counters["per_monster"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CliDiff(benchmark::State& state) {
  try {
    const Databases& d = Generated(static_cast<int>(state.range(0)));
    RunCli(state, {"diff", d.original, d.edit, "--format", state.range(1) ? "json" : "text"}, 1);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_CliDiff)
    ->ArgsProduct({{9000, 90000}, {0, 1}})
    ->ArgNames({"monsters", "json"})
    ->Unit(benchmark::kMillisecond);

void BM_CliCheck(benchmark::State& state) {
  try {
    const Databases& d = Generated(static_cast<int>(state.range(0)));
    RunCli(state, {"check", d.edit, "--format", "json"}, 0);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_CliCheck)->Arg(9000)->Arg(90000)->ArgName("monsters")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mobstat::bench
