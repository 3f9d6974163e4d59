#include "cli/commands.h"

#include <sstream>
#include <unordered_set>

#include "cli/cli_error.h"
#include "cli/coded_meaning.h"
#include "cli/column_list.h"
#include "cli/headless_window.h"
#include "cli/inputs.h"
#include "cli/loaded_file.h"
#include "cli/staged_file.h"
#include "cli/standard_output.h"
#include "cli/write_report.h"
#include "compare/comparison.h"
#include "db/columns.h"
#include "db/db_file.h"
#include "db/failure.h"
#include "db/numbers.h"
#include "ui/widget_model.h"

namespace mobstat::cli {

namespace {

// A page whose number the window's page box cannot hold cannot be shown there, so no command of
// the window reaches its monster.
void RequireShowable(int page, const LoadedFile& original, HeadlessWindow& headless) {
  const std::optional<int> digits = headless.window().Text0->maxLength();
  if (!digits || static_cast<int>(db::DecimalText(page).size()) <= *digits) return;
  throw CliError("ウィンドウのページ番号の欄は " + std::to_string(*digits) + " 桁までのため、" +
                     std::to_string(page) + " ページ目のモンスターを扱えません",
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

// The window's rewrite must have stored, in every row it changed, the pasted columns of the
// monster paired with that row by Mob ID, and every value whole. Where it did not (a value cut
// to its box's maximum length, a row taken for another Mob ID's), saving would lose data, so
// nothing is saved.
void VerifyRewrite(const db::MonsterTable& before, const db::MonsterTable& after,
                   const LoadedFile& original, const LoadedFile& edit,
                   const std::vector<int>& pasted, const std::string& editPath) {
  const compare::Comparison comparison = compare::Compare(original.table, before);
  std::vector<int> lastPage(static_cast<std::size_t>(after.rowCount() + 1), 0);
  for (int page = 1; page <= comparison.pageCount(); ++page)
    if (comparison.page(page).paired())
      lastPage[static_cast<std::size_t>(comparison.page(page).editRow)] = page;
  std::vector<bool> isPasted(db::kColumnCount + 1, false);
  for (const int column : pasted) isPasted[static_cast<std::size_t>(column)] = true;
  auto refuse = [&](int row, int column, const std::string& why) {
    throw CliError(why + "（列 " + std::to_string(column) + "）。何も保存しませんでした", editPath,
                   edit.lineOf(row));
  };
  for (int row = 2; row <= after.rowCount() && row <= before.rowCount(); ++row) {
    if (SameRow(before, after, row)) continue;
    const int page = lastPage[static_cast<std::size_t>(row)];
    if (page == 0)
      refuse(row, db::colId, "ウィンドウがこの行を別の Mob ID のモンスターと対にしました");
    for (int column = 1; column <= db::kColumnCount; ++column) {
      const bool fromOriginal = isPasted[static_cast<std::size_t>(column)];
      const std::string whole(fromOriginal ? original.table.value(page + 1, column)
                                           : before.value(row, column));
      const std::string stored(after.value(row, column));
      if (stored == whole) continue;
      const std::optional<int> max = db::ColumnByNumber(column).maxLength;
      if (max && ui::CharacterCount(whole) > *max && stored == ui::FirstCharacters(whole, *max)) {
        refuse(row, column,
               "ウィンドウの入力欄が値を " + std::to_string(*max) + " 文字に切るため、「" + whole +
                   "」が「" + stored + "」になります");
      }
      // The coded columns' boxes may write back a corrected code (an empty mode as "0"), as
      // the window does for every row it shows; other columns must hold what was pasted.
      if (fromOriginal && !IsCodedColumn(column)) {
        refuse(row, column,
               "ウィンドウが ORIGINAL " + std::to_string(original.lineOf(page + 1)) + " 行目の「" +
                   whole + "」ではなく「" + stored + "」を書き込みました");
      }
    }
  }
}

std::vector<int> PasteSelection(ui::QuarnMobStatDBCT& window) {
  std::vector<int> columns;
  for (int item = 1; item <= db::kColumnCount; ++item)
    if (window.mnuKakikae[static_cast<std::size_t>(item)]->checked())
      columns.push_back(db::ColumnOfPasteItem(item));
  return columns;
}

// The changed values of each row the rewrite changed, in EDIT's order.
std::vector<RewrittenRow> RewrittenRows(const db::MonsterTable& before,
                                        const db::MonsterTable& after,
                                        const db::MonsterTable& original, const LoadedFile& edit) {
  std::vector<RewrittenRow> rows;
  for (int row = 2; row <= after.rowCount() && row <= before.rowCount(); ++row) {
    if (SameRow(before, after, row)) continue;
    RewrittenRow changed{std::string(before.value(row, db::colId)),
                         std::string(after.value(row, db::colName)),
                         edit.lineOf(row),
                         {}};
    for (int column = 1; column <= db::kColumnCount; ++column) {
      const std::string* x = before.fileBytes(row, column);
      const std::string* y = after.fileBytes(row, column);
      if (before.value(row, column) == after.value(row, column) &&
          (x == nullptr) == (y == nullptr) && (!x || *x == *y))
        continue;
      changed.fields.push_back({column, HeaderLabel(original, column),
                                std::string(before.value(row, column)),
                                std::string(after.value(row, column))});
    }
    rows.push_back(std::move(changed));
  }
  return rows;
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

// Appends the original rows' lines to the staged edit file as the window's add does for each,
// then reads the file as the window would after the last: every appended row must read back as
// its monster's values.
void AppendBatch(HeadlessWindow& headless, const LoadedFile& original, const std::vector<int>& rows,
                 const std::string& stagedPath, const std::string& target) {
  const int before = headless.window().editTable.rowCount();
  try {
    db::AppendRecordsToFile(stagedPath, original.table, rows, *headless.window().fileWriter);
    db::MonsterTable after;
    db::ReadDatabaseFile(stagedPath, after);
    if (after.rowCount() != before + static_cast<int>(rows.size()))
      throw Failure(errnum::kEndOfFileInRecord);
    for (std::size_t k = 0; k < rows.size(); ++k)
      for (int column = 1; column <= db::kColumnCount; ++column)
        if (after.value(before + 1 + static_cast<int>(k), column) !=
            original.table.value(rows[k], column))
          throw CliError("追加した行を読み戻すと値が違います", target);
  } catch (const Failure& failure) {
    // As the window's box for the failure tells it.
    throw CliError(FailureDescription(failure.number()), target, std::nullopt, failure.number());
  }
}

}  // namespace

int RunRewrite(const Arguments& args, std::ostream& out, std::ostream& err,
               db::files::FileWriter& writer) {
  const std::string& originalPath = args.files[0];
  const std::string& editPath = args.files[1];
  RefuseOutputOverInput(args, {originalPath});
  RequireSingleName(args.output ? *args.output : editPath, args.breakLinks);
  const InputFile input = ReadInput(originalPath);
  const LoadedFile& original = input.file;
  const LoadedFile edit = LoadWholeDatabase(editPath);
  std::optional<std::vector<int>> columns;
  if (args.columns) columns = ParseColumnList(*args.columns, original.table);

  HeadlessWindow headless(originalPath, input.copy ? &original.bytes : nullptr, writer);
  if (args.breakLinks) headless.breakLinks();
  RequireShowable(original.table.rowCount() - 1, original, headless);
  headless.openEdit(editPath);
  if (columns) headless.selectPasteColumns(*columns);
  const db::MonsterTable before = headless.window().editTable;
  headless.rewriteAllRows();
  const db::MonsterTable& after = headless.window().editTable;
  VerifyRewrite(before, after, original, edit, PasteSelection(headless.window()), editPath);
  const std::vector<RewrittenRow> changed = RewrittenRows(before, after, original.table, edit);

  const std::string target = args.output ? *args.output : editPath;
  // In place, the window saves only after a commit; --output is always written.
  const bool writes = !args.dryRun && (args.output || headless.canSave());
  WriteRewriteReport({originalPath, editPath, target, writes, args.dryRun}, changed, args.format,
                     out);
  // The report is out before anything is written: a report that cannot be written ends the
  // command with no file changed.
  RequireWritten(out);
  if (args.dryRun) {
    err << target << ": 書き換える行 " << changed.size() << "（--dry-run のため保存しません）\n";
  } else if (args.output) {
    headless.saveAs(*args.output);
    err << target << " へ保存しました（書き換えた行 " << changed.size() << "）\n";
  } else if (writes && headless.save()) {
    err << target << " へ上書き保存しました（書き換えた行 " << changed.size() << "）\n";
  } else {
    err << "ORIGINAL と対になる行が EDIT に無いため、何も保存しませんでした\n";
  }
  return 0;
}

int RunAddMissing(const Arguments& args, std::ostream& out, std::ostream& err,
                  db::files::FileWriter& writer) {
  const std::string& originalPath = args.files[0];
  const std::string& editPath = args.files[1];
  RefuseOutputOverInput(args, {originalPath});
  RequireSingleName(args.output ? *args.output : editPath, args.breakLinks);
  const InputFile input = ReadInput(originalPath);
  const LoadedFile& original = input.file;
  const LoadedFile edit = LoadWholeDatabase(editPath);
  const compare::Comparison comparison = compare::Compare(original.table, edit.table);

  std::optional<std::unordered_set<std::string>> wanted;
  std::ostringstream summary;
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
      if (wanted)
        summary << "既にあります: " << original.table.value(page + 1, db::colId) << " "
                << original.table.value(page + 1, db::colName) << "\n";
      continue;
    }
    pages.push_back(page);
  }

  const std::string target = args.output ? *args.output : editPath;
  WriteTarget report{originalPath, editPath, target, false, args.dryRun};
  std::vector<AddedMonster> added;
  if (pages.empty() && !args.output) {
    WriteAddReport(report, added, args.format, out);
    RequireWritten(out);
    err << summary.str() << "追加するモンスターはありません\n";
    return 0;
  }
  // The window appends to a copy beside the target, which takes the target's place only when
  // every monster was added: a failure on the way changes no file. In place, the copy replaces
  // EDIT only while EDIT still holds what was copied.
  db::files::FileStamp copied;
  std::string bytes;
  try {
    bytes = db::ReadDatabaseBytes(editPath, &copied);
  } catch (const Failure& failure) {
    throw CliError(FailureDescription(failure.number()), editPath, std::nullopt, failure.number());
  }
  StagedFile staged(target, bytes, writer);
  if (!pages.empty()) {
    HeadlessWindow headless(originalPath, input.copy ? &original.bytes : nullptr, writer);
    for (const int page : pages) RequireShowable(page, original, headless);
    staged.closeUntilCommit();
    headless.openEdit(staged.path(), target);
    // A page with a partner, for the window to offer the add command after it.
    std::optional<int> pairedPage;
    for (int page = 1; page <= comparison.pageCount() && !pairedPage; ++page)
      if (comparison.page(page).paired()) pairedPage = page;
    // Once the window has added one monster and a page with a partner exists, it offers the
    // add on every page still without one, and each add appends that monster's line and reads
    // the file again, which changes nothing in it: the later lines are appended at once, as the
    // window would append them one by one, and the file is read once at the end.
    const bool batch = pairedPage && !original.table.value(*pairedPage + 1, db::colId).empty();
    std::vector<int> batched;
    std::unordered_set<std::string> addedKeys;
    for (const int page : pages) {
      const int row = page + 1;
      const std::string key = compare::PairingKey(original.table.value(row, db::colId));
      const std::string id(original.table.value(row, db::colId));
      const std::string name(original.table.value(row, db::colName));
      if (addedKeys.count(key) != 0) {
        // A second monster of the same Mob ID: the row added for the first is its partner now.
        summary << "既にあります: " << id << " " << name << "\n";
        continue;
      }
      if (batch && !added.empty()) {
        batched.push_back(row);
      } else if (!headless.addOnPage(page, pairedPage)) {
        throw CliError(pairedPage
                           ? "ウィンドウがこのモンスターに「オリジナルより項目を追加」を出しません"
                           : "EDIT に ORIGINAL のモンスターが一つも無いため、ウィンドウは"
                             "「オリジナルより項目を追加」を出しません",
                       originalPath, original.lineOf(row));
      }
      addedKeys.insert(key);
      added.push_back({id, name, original.lineOf(row)});
    }
    if (!batched.empty()) AppendBatch(headless, original, batched, staged.path(), target);
  }
  report.written = !args.dryRun;
  WriteAddReport(report, added, args.format, out);
  RequireWritten(out);
  if (args.dryRun) {
    err << summary.str() << target << " へ " << added.size()
        << " 件のモンスターを追加します（--dry-run のため書き込みません）\n";
    return 0;
  }
  staged.commit(args.output ? std::nullopt : std::optional<db::files::FileStamp>(copied));
  err << summary.str() << target << " へ " << added.size() << " 件のモンスターを追加しました\n";
  return 0;
}

}  // namespace mobstat::cli
