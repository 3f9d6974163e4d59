#include "ui/prefix_index.h"

#include <algorithm>
#include <climits>

#include "ui/widget_model.h"

namespace mobstat::ui {

void PrefixIndex::build(const std::vector<std::string>& items) {
  const int n = static_cast<int>(items.size());
  keys_.clear();
  starts_.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) {
    starts_[static_cast<std::size_t>(i)] = static_cast<int>(keys_.size());
    keys_ += FoldCase(items[static_cast<std::size_t>(i)]);
  }
  starts_[static_cast<std::size_t>(n)] = static_cast<int>(keys_.size());
  sorted_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) sorted_[static_cast<std::size_t>(i)] = i;
  std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) {
    const int order = key(a).compare(key(b));
    return order != 0 ? order < 0 : a < b;
  });
  tree_.assign(2 * static_cast<std::size_t>(n), INT_MAX);
  for (int i = 0; i < n; ++i)
    tree_[static_cast<std::size_t>(n + i)] = sorted_[static_cast<std::size_t>(i)];
  for (int i = n - 1; i > 0; --i)
    tree_[static_cast<std::size_t>(i)] = std::min(tree_[2 * static_cast<std::size_t>(i)],
                                                  tree_[2 * static_cast<std::size_t>(i) + 1]);
  // Keys beginning with a key follow it in the sorted order, so one pass with a stack of the
  // keys that are prefixes of the current one gives each whole key its answer.
  wholeKeyAnswer_.clear();
  wholeKeyAnswer_.reserve(static_cast<std::size_t>(n));
  struct Open {
    std::string_view key;
    int smallest;
  };
  std::vector<Open> open;
  const auto close = [&] {
    const Open done = open.back();
    open.pop_back();
    wholeKeyAnswer_.emplace(done.key, done.smallest);
    if (!open.empty()) open.back().smallest = std::min(open.back().smallest, done.smallest);
  };
  for (int i = 0; i < n; ++i) {
    const int item = sorted_[static_cast<std::size_t>(i)];
    const std::string_view k = key(item);
    while (!open.empty() && !k.starts_with(open.back().key)) close();
    if (!open.empty() && open.back().key == k)
      open.back().smallest = std::min(open.back().smallest, item);
    else
      open.push_back({k, item});
  }
  while (!open.empty()) close();
}

std::string_view PrefixIndex::key(int item) const {
  const auto at = static_cast<std::size_t>(item);
  return std::string_view(keys_).substr(static_cast<std::size_t>(starts_[at]),
                                        static_cast<std::size_t>(starts_[at + 1] - starts_[at]));
}

std::pair<int, int> PrefixIndex::range(std::string_view folded, bool whole) const {
  // Keys that begin with `folded` (or equal it) form one run of the sorted order, most often a
  // short one: it is found from its start by doubling steps, then by halving them.
  const auto first =
      std::lower_bound(sorted_.begin(), sorted_.end(), folded,
                       [this](int item, std::string_view q) { return key(item) < q; });
  const auto inRun = [&](int item) {
    const std::string_view k = key(item);
    return whole ? k == folded : k.starts_with(folded);
  };
  const int n = static_cast<int>(sorted_.size());
  const int start = static_cast<int>(first - sorted_.begin());
  const auto at = [this](int position) { return sorted_[static_cast<std::size_t>(position)]; };
  if (start == n || !inRun(at(start))) return {start, start};
  int good = start;     // in the run
  int bad = start + 1;  // n, or a position to try
  for (int step = 1; bad < n && inRun(at(bad)); step *= 2) {
    good = bad;
    bad = std::min(n, good + step);
  }
  int a = good + 1;
  int b = bad;  // n, or outside the run
  while (a < b) {
    const int mid = a + (b - a) / 2;
    if (inRun(at(mid)))
      a = mid + 1;
    else
      b = mid;
  }
  return {start, a};
}

int PrefixIndex::smallestItem(int first, int last) const {
  const int n = static_cast<int>(sorted_.size());
  int best = INT_MAX;
  for (int lo = first + n, hi = last + n; lo < hi; lo /= 2, hi /= 2) {
    if (lo & 1) best = std::min(best, tree_[static_cast<std::size_t>(lo++)]);
    if (hi & 1) best = std::min(best, tree_[static_cast<std::size_t>(--hi)]);
  }
  return best == INT_MAX ? -1 : best;
}

int PrefixIndex::firstWithPrefix(std::string_view folded) const {
  if (const auto known = wholeKeyAnswer_.find(folded); known != wholeKeyAnswer_.end())
    return known->second;
  const auto [first, last] = range(folded, false);
  return smallestItem(first, last);
}

int PrefixIndex::firstEqual(std::string_view text, const std::vector<std::string>& items) const {
  // Equal texts have equal folded keys; that run is in position order, so the first exact
  // match in it is the first from the top.
  const auto [first, last] = range(FoldCase(text), true);
  for (int i = first; i < last; ++i) {
    const int item = sorted_[static_cast<std::size_t>(i)];
    if (items[static_cast<std::size_t>(item)] == text) return item;
  }
  return -1;
}

}  // namespace mobstat::ui
