#include <future>

#include "cli/cli_error.h"
#include "cli/column_list.h"
#include "cli/inputs.h"
#include "cli/merge_command.h"
#include "cli/staged_file.h"
#include "cli/standard_output.h"
#include "db/db_file.h"
#include "db/failure.h"

namespace mobstat::cli {

namespace {

std::string Summary(const merge::Plan& plan, const MergeOutcome& o) {
  std::string s = "取り込み: UPSTREAM の変更 " + std::to_string(plan.takenCount()) +
                  " 項目、EDIT の変更 " + std::to_string(plan.keptCount) + " 項目、競合 " +
                  std::to_string(plan.conflictCount()) + " 項目、追加 " +
                  std::to_string(plan.added.size()) + " 件、UPSTREAM で削除 " +
                  std::to_string(plan.removedUpstream.size()) +
                  (o.dropRemovedUpstream ? " 件（削除）" : " 件（残す）") + "、EDIT で削除済み " +
                  std::to_string(plan.removedInEdit.size()) + " 件\n";
  return s;
}

}  // namespace

int RunMerge(const Arguments& args, std::ostream& out, std::ostream& err,
             db::files::FileWriter& writer) {
  const std::string& basePath = args.files[0];
  const std::string& upstreamPath = args.files[1];
  const std::string& editPath = args.files[2];
  RequireSingleName(args.output ? *args.output : editPath, args.breakLinks);
  // The three files are read at the same time: reading is most of the merge's time. Errors are
  // told in the order of the arguments.
  auto read = [](const std::string& path) {
    return std::async(std::launch::async, [&path] { return ReadInput(path).file; });
  };
  std::future<LoadedFile> baseRead = read(basePath);
  std::future<LoadedFile> upstreamRead = read(upstreamPath);
  // EDIT as read, for the replace to check that no other program changed it since.
  db::files::FileStamp editStamp;
  std::future<LoadedFile> editRead = std::async(std::launch::async, [&editPath, &editStamp] {
    return LoadWholeDatabase(editPath, false, &editStamp);
  });
  const LoadedFile base = baseRead.get();
  const LoadedFile upstream = upstreamRead.get();
  const LoadedFile edit = editRead.get();
  compare::ColumnSet columns = compare::AllColumns();
  if (args.columns) {
    columns.reset();
    for (const int column : ParseColumnList(*args.columns, upstream.table))
      columns.set(static_cast<std::size_t>(column - 1));
  }
  RefuseOutputOverInput(args, {basePath, upstreamPath});

  const merge::Tables tables{base.table, upstream.table, edit.table};
  const merge::Plan plan = merge::MakePlan(tables, columns);
  MergeOutcome outcome;
  outcome.output = args.output ? *args.output : editPath;
  outcome.dryRun = args.dryRun;
  outcome.dropRemovedUpstream = args.removed == std::string("drop");
  const bool conflicts = plan.conflictCount() > 0;
  if (conflicts && !args.prefer) {
    WriteMergeReport(plan, {base, upstream, edit}, outcome, args.format, out);
    RequireWritten(out);
    err << Summary(plan, outcome) << "競合があるため何も書き込みませんでした（--prefer edit か "
        << "--prefer upstream で全ての競合をどちらかに決めます）\n";
    return 1;
  }
  const merge::Side side =
      args.prefer == std::string("upstream") ? merge::Side::Upstream : merge::Side::Edit;
  outcome.choices.assign(plan.conflictCount(), side);
  // In place, a merge that changes nothing writes nothing; --output is always written.
  const bool changes = !merge::ChangesNothing(plan, outcome.choices, outcome.dropRemovedUpstream);
  outcome.written = !args.dryRun && (args.output || changes);
  // The new file is made beside the target before the report, so that what would refuse it
  // (a file too large to read back, a folder that takes no file) is told before the report.
  std::optional<StagedFile> staged;
  if (outcome.written) {
    // The saved lines straight from the three tables, as Save writes the merged table.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(edit.table.rowCount() + 1) * 128);
    merge::ForEachMergedRow(plan, tables, outcome.choices, outcome.dropRemovedUpstream,
                            [&](const merge::Cells& cells) {
                              db::AppendSavedLine(bytes, cells);
                              // Save refuses a file too large to read back, and so does this.
                              if (bytes.size() > db::kMaxFileBytes)
                                throw WriteError(Failure(errnum::kOutOfMemory), outcome.output);
                            });
    staged.emplace(outcome.output, bytes, writer);
  }
  // The disk's flush of the new file takes as long as the report, or longer: both at once.
  std::future<void> flushed;
  if (staged) flushed = std::async(std::launch::async, [&staged] { staged->flush(); });
  WriteMergeReport(plan, {base, upstream, edit}, outcome, args.format, out);
  // The report is out before the file takes its place: a report that cannot be written ends
  // the command with no file changed.
  RequireWritten(out);
  // The summary only once nothing can fail any more: a failure is the one line on standard error.
  if (staged) {
    flushed.get();
    staged->commit(args.output ? std::nullopt : std::optional<db::files::FileStamp>(editStamp));
    err << Summary(plan, outcome) << outcome.output
        << (args.output ? " へ保存しました\n" : " へ上書き保存しました\n");
  } else if (args.dryRun) {
    err << Summary(plan, outcome) << outcome.output << ": --dry-run のため書き込みません\n";
  } else {
    err << Summary(plan, outcome) << "変わる値も行も無いため、何も書き込みませんでした\n";
  }
  return conflicts ? 1 : 0;
}

}  // namespace mobstat::cli
