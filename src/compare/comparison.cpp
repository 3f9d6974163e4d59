#include "compare/comparison.h"

#include <algorithm>
#include <unordered_map>

#include "db/columns.h"
#include "db/failure.h"
#include "db/mob_id.h"

namespace mobstat::compare {

namespace {

// Rows 2.. of a table by pairing key: the first row of each key, and the keys held more than
// once with all their rows.
struct KeyIndex {
  std::unordered_map<std::string, int> firstRow;
  std::vector<DuplicateId> duplicates;
};

KeyIndex IndexKeys(const db::MonsterTable& table) {
  KeyIndex index;
  index.firstRow.reserve(static_cast<std::size_t>(std::max(0, table.rowCount() - 1)));
  std::unordered_map<int, std::size_t> duplicateOfFirstRow;
  for (int row = 2; row <= table.rowCount(); ++row) {
    const auto [it, isFirst] =
        index.firstRow.try_emplace(PairingKey(table.value(row, db::colId)), row);
    if (isFirst) continue;
    const auto [dup, isNew] = duplicateOfFirstRow.try_emplace(it->second, index.duplicates.size());
    if (isNew)
      index.duplicates.push_back({std::string(table.value(it->second, db::colId)), {it->second}});
    index.duplicates[dup->second].rows.push_back(row);
  }
  // In the order of their first rows, as a reader of either file meets them.
  std::sort(index.duplicates.begin(), index.duplicates.end(),
            [](const DuplicateId& a, const DuplicateId& b) { return a.rows[0] < b.rows[0]; });
  return index;
}

bool SameStoredValue(const db::MonsterTable& a, int rowA, const db::MonsterTable& b, int rowB,
                     int column) {
  if (a.value(rowA, column) != b.value(rowB, column)) return false;
  // Equal texts may stand for different file bytes that the text cannot give back.
  const std::string* bytesA = a.fileBytes(rowA, column);
  const std::string* bytesB = b.fileBytes(rowB, column);
  if (bytesA == nullptr && bytesB == nullptr) return true;
  return bytesA != nullptr && bytesB != nullptr && *bytesA == *bytesB;
}

}  // namespace

std::vector<int> ColumnsOf(const ColumnSet& columns) {
  std::vector<int> numbers;
  for (int column = 1; column <= db::kColumnCount; ++column)
    if (columns.test(static_cast<std::size_t>(column - 1))) numbers.push_back(column);
  return numbers;
}

std::string PairingKey(std::string_view mobId) {
  // The window's edit-row lookup pairs by the same key.
  return db::MobIdKey(mobId);
}

const PagePairing& Comparison::page(int page) const {
  if (page < 1 || page > pageCount()) throw Failure(errnum::kOutOfRange);
  return pages_[static_cast<std::size_t>(page - 1)];
}

Comparison Compare(const db::MonsterTable& original, const db::MonsterTable& edit,
                   ColumnSet columns) {
  Comparison result;
  const KeyIndex editKeys = IndexKeys(edit);
  const KeyIndex originalKeys = IndexKeys(original);
  result.editDuplicates_ = editKeys.duplicates;
  result.originalDuplicates_ = originalKeys.duplicates;

  const std::vector<int> counted = ColumnsOf(columns);
  std::vector<bool> editRowPaired(static_cast<std::size_t>(std::max(0, edit.rowCount() + 1)));
  const int pages = std::max(0, original.rowCount() - 1);
  result.pages_.resize(static_cast<std::size_t>(pages));
  for (int page = 1; page <= pages; ++page) {
    const int row = page + 1;
    PagePairing& pairing = result.pages_[static_cast<std::size_t>(page - 1)];
    const auto it = editKeys.firstRow.find(PairingKey(original.value(row, db::colId)));
    if (it != editKeys.firstRow.end()) {
      pairing.editRow = it->second;
      editRowPaired[static_cast<std::size_t>(it->second)] = true;
      for (int column : counted)
        if (!SameStoredValue(original, row, edit, pairing.editRow, column))
          pairing.differing.set(static_cast<std::size_t>(column - 1));
    }
    if (pairing.differs()) result.differingPages_.push_back(page);
  }
  for (int row = 2; row <= edit.rowCount(); ++row)
    if (!editRowPaired[static_cast<std::size_t>(row)]) result.unpairedEditRows_.push_back(row);
  return result;
}

std::optional<int> NextDifferingPage(const Comparison& comparison, int page) {
  const std::vector<int>& pages = comparison.differingPages();
  const auto it = std::upper_bound(pages.begin(), pages.end(), page);
  if (it == pages.end()) return std::nullopt;
  return *it;
}

std::optional<int> PreviousDifferingPage(const Comparison& comparison, int page) {
  const std::vector<int>& pages = comparison.differingPages();
  const auto it = std::lower_bound(pages.begin(), pages.end(), page);
  if (it == pages.begin()) return std::nullopt;
  return *(it - 1);
}

}  // namespace mobstat::compare
