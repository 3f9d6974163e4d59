#include "cli/diff.h"

#include <unordered_set>

#include "cli/coded_meaning.h"
#include "cli/column_list.h"
#include "compare/comparison.h"
#include "db/columns.h"

namespace mobstat::cli {

namespace {

std::vector<DuplicateLines> LinesOf(const std::vector<compare::DuplicateId>& duplicates,
                                    const LoadedFile& file) {
  std::vector<DuplicateLines> out;
  out.reserve(duplicates.size());
  for (const compare::DuplicateId& d : duplicates) {
    DuplicateLines lines{d.id, {}};
    for (const int row : d.rows) lines.lines.push_back(file.lineOf(row));
    out.push_back(std::move(lines));
  }
  return out;
}

}  // namespace

Differences Diff(const LoadedFile& original, const LoadedFile& edit,
                 const std::vector<int>& columns) {
  compare::ColumnSet counted;
  for (const int column : columns) counted.set(static_cast<std::size_t>(column - 1));
  const compare::Comparison comparison = compare::Compare(original.table, edit.table, counted);
  const db::MonsterTable& o = original.table;
  const db::MonsterTable& e = edit.table;

  Differences d;
  d.originalPath = original.path;
  d.editPath = edit.path;
  d.originalMonsters = comparison.pageCount();
  d.editMonsters = std::max(0, e.rowCount() - 1);
  std::vector<std::string> labels(db::kColumnCount + 1);
  for (int column = 1; column <= db::kColumnCount; ++column)
    labels[static_cast<std::size_t>(column)] = HeaderLabel(o, column);

  for (const int page : comparison.differingPages()) {
    const compare::PagePairing& pairing = comparison.page(page);
    const int row = page + 1;
    if (!pairing.paired()) {
      d.missing.push_back({std::string(o.value(row, db::colId)),
                           std::string(o.value(row, db::colName)), original.lineOf(row)});
      continue;
    }
    ChangedMonster monster{std::string(o.value(row, db::colId)),
                           std::string(o.value(row, db::colName)),
                           original.lineOf(row),
                           edit.lineOf(pairing.editRow),
                           {}};
    for (const int column : compare::ColumnsOf(pairing.differing)) {
      const std::string before(o.value(row, column));
      const std::string after(e.value(pairing.editRow, column));
      monster.fields.push_back({column, labels[static_cast<std::size_t>(column)], before, after,
                                CodedMeaning(column, before), CodedMeaning(column, after)});
    }
    d.changed.push_back(std::move(monster));
  }

  std::unordered_set<std::string> originalKeys;
  originalKeys.reserve(static_cast<std::size_t>(comparison.pageCount()));
  for (int row = 2; row <= o.rowCount(); ++row)
    originalKeys.insert(compare::PairingKey(o.value(row, db::colId)));
  for (const int row : comparison.unpairedEditRows()) {
    if (originalKeys.count(compare::PairingKey(e.value(row, db::colId))) != 0) {
      ++d.unpairedDuplicates;
      continue;
    }
    d.extra.push_back({std::string(e.value(row, db::colId)), std::string(e.value(row, db::colName)),
                       edit.lineOf(row)});
  }
  d.originalDuplicates = LinesOf(comparison.originalDuplicates(), original);
  d.editDuplicates = LinesOf(comparison.editDuplicates(), edit);
  return d;
}

}  // namespace mobstat::cli
