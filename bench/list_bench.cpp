// The list find (ListBox::findPrefix, and FindInList which also selects) on lists of 1,000,
// 9,000 and 100,000 items: the time of one find must stay flat as the list grows. The items are
// the generator's Mob IDs (as in List1L2 and List1L3) or display names (as in List2N).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "browse/browse.h"
#include "monsters.h"
#include "ui/widget_model.h"

namespace mobstat::bench {
namespace {

enum ItemKind { kMobIds, kNames };

std::vector<std::string> Items(int count, ItemKind kind) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int id = 1000; id < 1000 + count; ++id)
    items.push_back(kind == kMobIds ? std::to_string(id) : gen::MonsterRecord(id)[2]);
  return items;
}

struct FilledList {
  ui::HandlerRunner runner;
  ui::ListBox list{runner, "List", {}};
  explicit FilledList(const std::vector<std::string>& items) {
    for (const std::string& item : items) list.addItem(item);
  }
};

void Describe(benchmark::State& state) {
  state.SetLabel(state.range(1) == kMobIds ? "Mob IDs" : "names");
}

// Texts found in the last item and in one a third of the way down: for a list that were
// scanned, the worst case and a middling one.
void BM_FindPrefix(benchmark::State& state) {
  const auto items = Items(static_cast<int>(state.range(0)), ItemKind(state.range(1)));
  FilledList filled(items);
  const std::string texts[2] = {items.back(), items[items.size() / 3]};
  filled.list.findPrefix("");  // the index is made with the first find after the items
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(filled.list.findPrefix(texts[i++ % 2]));
  Describe(state);
}

// A text that no item begins with.
void BM_FindPrefixMiss(benchmark::State& state) {
  const auto items = Items(static_cast<int>(state.range(0)), ItemKind(state.range(1)));
  FilledList filled(items);
  filled.list.findPrefix("");
  for (auto _ : state) benchmark::DoNotOptimize(filled.list.findPrefix("x-none"));
  Describe(state);
}

// FindInList as the lookups use it: find and select, the selection moving every time.
void BM_FindInList(benchmark::State& state) {
  const auto items = Items(static_cast<int>(state.range(0)), ItemKind(state.range(1)));
  FilledList filled(items);
  const std::string texts[2] = {items.back(), items[items.size() / 3]};
  filled.list.findPrefix("");
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(browse::FindInList(filled.list, texts[i++ % 2]));
  Describe(state);
}

// Filling the list and its first find, which makes the index: this part is linear by design.
void BM_FillAndFirstFind(benchmark::State& state) {
  const auto items = Items(static_cast<int>(state.range(0)), ItemKind(state.range(1)));
  for (auto _ : state) {
    FilledList filled(items);
    benchmark::DoNotOptimize(filled.list.findPrefix(items.back()));
  }
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(items.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Describe(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{1000, 9000, 100000}, {kMobIds, kNames}});
}

BENCHMARK(BM_FindPrefix)->Apply(Sizes);
BENCHMARK(BM_FindPrefixMiss)->Apply(Sizes);
BENCHMARK(BM_FindInList)->Apply(Sizes);
BENCHMARK(BM_FillAndFirstFind)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mobstat::bench
