#include "db/monster_table.h"

#include <atomic>
#include <utility>

#include "db/failure.h"

namespace mobstat::db {

void MonsterTable::clear() {
  changed();
  rows_.clear();
  fileBytes_.clear();
}

int MonsterTable::addRow() {
  if (rows_.size() >= static_cast<std::size_t>(INT32_MAX)) throw Failure(errnum::kOverflow);
  rows_.emplace_back();
  changed();
  return rowCount();
}

const std::string& MonsterTable::value(int row, int column) const {
  check(row, column);
  return rows_[row - 1][column - 1];
}

void MonsterTable::setValue(int row, int column, std::string text) {
  check(row, column);
  std::string& slot = rows_[row - 1][column - 1];
  if (slot == text) return;  // an unchanged value keeps the bytes it was read from
  changed();
  slot = std::move(text);
  if (!fileBytes_.empty()) fileBytes_.erase(key(row, column));
}

void MonsterTable::setReadValue(int row, int column, std::string text,
                                std::optional<std::string> fileBytes) {
  check(row, column);
  changed();
  rows_[row - 1][column - 1] = std::move(text);
  if (fileBytes) {
    fileBytes_[key(row, column)] = std::move(*fileBytes);
  } else if (!fileBytes_.empty()) {
    fileBytes_.erase(key(row, column));
  }
}

const std::string* MonsterTable::fileBytes(int row, int column) const {
  check(row, column);
  if (fileBytes_.empty()) return nullptr;
  const auto it = fileBytes_.find(key(row, column));
  return it == fileBytes_.end() ? nullptr : &it->second;
}

std::uint64_t MonsterTable::revision() const {
  static std::atomic<std::uint64_t> lastRevision{0};
  if (revision_.number == 0) revision_.number = ++lastRevision;
  return revision_.number;
}

std::size_t MonsterTable::key(int row, int column) {
  return static_cast<std::size_t>(row) * kColumnCount + static_cast<std::size_t>(column - 1);
}

void MonsterTable::check(int row, int column) const {
  if (row < 1 || row > rowCount() || column < 1 || column > kColumnCount) {
    throw Failure(errnum::kOutOfRange);
  }
}

}  // namespace mobstat::db
