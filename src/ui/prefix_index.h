#pragma once
// The find index of a list box: the items' case-folded texts in sorted order, with a tree of
// the smallest item position over that order. A prefix find is two binary searches and a range
// minimum; memory and build time are linear in the items' total length (plus the sort).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mobstat::ui {

class PrefixIndex {
 public:
  PrefixIndex() = default;
  // The answers hold views into the index's own key buffer: a copy or a move would keep views
  // into the other object.
  PrefixIndex(const PrefixIndex&) = delete;
  PrefixIndex& operator=(const PrefixIndex&) = delete;

  // Indexes items 0..count-1 afresh.
  void build(const std::vector<std::string>& items);
  int indexedCount() const { return static_cast<int>(sorted_.size()); }

  // The first item from the top whose folded text begins with `folded`, or -1.
  int firstWithPrefix(std::string_view folded) const;
  // The first item from the top whose text equals `text` exactly, or -1.
  int firstEqual(std::string_view text, const std::vector<std::string>& items) const;

 private:
  std::string_view key(int item) const;
  // Sorted positions [first, last) whose keys begin with `folded`.
  std::pair<int, int> range(std::string_view folded, bool whole) const;
  int smallestItem(int first, int last) const;

  std::string keys_;         // every item's folded text, one after the other
  std::vector<int> starts_;  // item -> offset of its key; one more at the end
  std::vector<int> sorted_;  // items in the order of their keys, ties by position
  std::vector<int> tree_;    // smallest item over sorted_ ranges (iterative segment tree)
  // The answer of a prefix find for each whole key, the most common find (a Mob ID looked up),
  // answered without a search.
  std::unordered_map<std::string_view, int> wholeKeyAnswer_;
};

}  // namespace mobstat::ui
