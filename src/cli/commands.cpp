#include "cli/commands.h"

#include <sstream>
#include <unordered_set>

#include "cli/cli_error.h"
#include "cli/column_list.h"
#include "cli/headless_window.h"
#include "cli/loaded_file.h"
#include "cli/staged_file.h"
#include "compare/comparison.h"
#include "db/columns.h"
#include "db/db_file.h"
#include "db/failure.h"

namespace mobstat::cli {

namespace {

// The window shows pages of four digits only; a monster beyond them cannot be reached there.
void RequireShowable(int page, const LoadedFile& original) {
  if (page <= kLastShowablePage) return;
  throw CliError("ウィンドウは " + std::to_string(kLastShowablePage) +
                     " ページまでしか表示できないため、" + std::to_string(page) +
                     " ページ目のモンスター（" + std::to_string(original.lineOf(page + 1)) +
                     " 行目）を扱えません",
                 original.path, original.lineOf(page + 1));
}

bool SameRow(const db::MonsterTable& a, const db::MonsterTable& b, int row) {
  for (int column = 1; column <= db::kColumnCount; ++column) {
    if (a.value(row, column) != b.value(row, column)) return false;
    const std::string* x = a.fileBytes(row, column);
    const std::string* y = b.fileBytes(row, column);
    if ((x == nullptr) != (y == nullptr) || (x && *x != *y)) return false;
  }
  return true;
}

std::vector<std::string> SplitIds(const std::string& list) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string id = compare::PairingKey(
        list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (id.empty()) throw UsageError("--ids: 空の Mob ID があります");
    ids.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

}  // namespace

int RunRewrite(const Arguments& args, std::ostream& out) {
  const std::string& originalPath = args.files[0];
  const std::string& editPath = args.files[1];
  const LoadedFile original = LoadWholeDatabase(originalPath);
  LoadWholeDatabase(editPath);
  std::optional<std::vector<int>> columns;
  if (args.columns) columns = ParseColumnList(*args.columns, original.table);
  RequireShowable(original.table.rowCount() - 1, original);

  HeadlessWindow headless(originalPath);
  headless.openEdit(editPath);
  if (columns) headless.selectPasteColumns(*columns);
  const db::MonsterTable before = headless.window().editTable;
  headless.rewriteAllRows();
  const db::MonsterTable& after = headless.window().editTable;
  int changed = 0;
  for (int row = 2; row <= after.rowCount(); ++row)
    if (!SameRow(before, after, row)) ++changed;

  if (args.output) {
    headless.saveAs(*args.output);
    out << *args.output << " へ保存しました（書き換えた行 " << changed << "）\n";
  } else if (headless.save()) {
    out << editPath << " へ上書き保存しました（書き換えた行 " << changed << "）\n";
  } else {
    out << "ORIGINAL と対になる行が EDIT に無いため、何も保存しませんでした\n";
  }
  return 0;
}

int RunAddMissing(const Arguments& args, std::ostream& out) {
  const std::string& originalPath = args.files[0];
  const std::string& editPath = args.files[1];
  const LoadedFile original = LoadWholeDatabase(originalPath);
  const LoadedFile edit = LoadWholeDatabase(editPath);
  const compare::Comparison comparison = compare::Compare(original.table, edit.table);

  std::optional<std::unordered_set<std::string>> wanted;
  std::ostringstream report;
  if (args.ids) {
    wanted.emplace();
    std::unordered_set<std::string> known;
    for (int row = 2; row <= original.table.rowCount(); ++row)
      known.insert(compare::PairingKey(original.table.value(row, db::colId)));
    for (const std::string& id : SplitIds(*args.ids)) {
      if (known.count(id) == 0)
        throw CliError("Mob ID「" + id + "」のモンスターがありません", originalPath);
      wanted->insert(id);
    }
  }
  std::vector<int> pages;
  for (int page = 1; page <= comparison.pageCount(); ++page) {
    const std::string key = compare::PairingKey(original.table.value(page + 1, db::colId));
    if (wanted && wanted->count(key) == 0) continue;
    if (comparison.page(page).paired()) {
      report << "既にあります: " << original.table.value(page + 1, db::colId) << " "
             << original.table.value(page + 1, db::colName) << "\n";
      continue;
    }
    RequireShowable(page, original);
    pages.push_back(page);
  }

  const std::string target = args.output ? *args.output : editPath;
  if (pages.empty() && !args.output) {
    out << report.str() << "追加するモンスターはありません\n";
    return 0;
  }
  // The window appends to a copy beside the target, which takes the target's place only when
  // every monster was added: a failure on the way changes no file.
  StagedFile staged(target, db::ReadDatabaseBytes(editPath));
  int added = 0;
  if (!pages.empty()) {
    HeadlessWindow headless(originalPath);
    headless.openEdit(staged.path());
    for (const int page : pages) {
      const int row = page + 1;
      const std::string monster = original.table.value(row, db::colId) + " " +
                                  original.table.value(row, db::colName);
      if (headless.addOnPage(page)) {
        ++added;
        report << "追加しました: " << monster << "（ORIGINAL " << original.lineOf(row)
               << " 行目）\n";
      } else {
        report << "既にあります: " << monster << "\n";
      }
    }
  }
  staged.commit();
  out << report.str() << target << " へ " << added << " 件のモンスターを追加しました\n";
  return 0;
}

}  // namespace mobstat::cli
