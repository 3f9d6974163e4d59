/*
 * Turns an argument list into an exit status. Run parses the arguments, answers version and help
 * itself, and otherwise hands over to one command, whose status it returns once the output has
 * been flushed. The handled errors, whether from parsing, a command or the flush, end in one line
 * on `err` and status 2. Diff and check are carried out here on top of the loading and reporting
 * helpers; the commands that write files are given `writer`.
 */
#include "cli/run.h"

#include <future>
#include <new>

#include "cli/arguments.h"
#include "cli/check.h"
#include "cli/cli_error.h"
#include "cli/column_list.h"
#include "cli/commands.h"
#include "cli/diff.h"
#include "cli/help.h"
#include "cli/loaded_file.h"
#include "cli/merge_command.h"
#include "cli/standard_output.h"
#include "db/failure.h"

namespace mobstat::cli {

namespace {

constexpr const char* kProgram = "quarn-mobstat-cli";

int RunDiff(const Arguments& args, std::ostream& out) {
  // The two files are read at the same time: reading is most of diff's time.
  std::future<LoadedFile> editRead =
      std::async(std::launch::async, [&args] { return LoadWholeDatabase(args.files[1]); });
  // If this read throws, the future's destructor waits for the other thread, so the `args` it
  // refers to stays valid until it is done.
  const LoadedFile original = LoadWholeDatabase(args.files[0]);
  // Rethrows a failure of the second read. When both files fail, the first one's error is the one
  // reported.
  const LoadedFile edit = editRead.get();
  std::vector<int> columns;
  if (args.columns) {
    // The list is parsed against ORIGINAL's table, so this has to wait until that file is loaded.
    columns = ParseColumnList(*args.columns, original.table);
  } else {
    for (int column = 1; column <= db::kColumnCount; ++column) columns.push_back(column);
  }
  return ReportDifferences(Diff(original, edit, columns), args.format, out);
}

int RunCheck(const Arguments& args, std::ostream& out, std::ostream& err) {
  CheckReport report(args.format, out);
  // The first file that failed to read, and how many others did.
  std::optional<std::string> firstFailure;
  int others = 0;
  for (const std::string& file : args.files) {
    const FileCheck check = CheckFile(file);
    report.add(check);
    // A file that failed is already in the report by now, and the loop goes on to the next one.
    if (!check.file.failure) continue;
    if (firstFailure) {
      ++others;
    } else {
      firstFailure = ReadFailureError(check.file.path, *check.file.failure).oneLine();
    }
  }
  const int status = report.finish();
  // The report is flushed before the error line is written, so a failed output ends the command
  // here with its own error.
  RequireWritten(out);
  if (firstFailure) {
    err << kProgram << ": " << *firstFailure;
    // With three unreadable files the line gives the first one's error and "他 2 件".
    if (others > 0) err << "（他 " << others << " 件）";
    err << "\n";
  }
  return status;
}

}  // namespace

int Run(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err,
        db::files::FileWriter& writer) {
  try {
    const Arguments args = ParseArguments(argv);
    // Version wins when both are asked for. No command at all counts as a request for help and
    // gives status 0.
    if (args.version || args.help || !args.command) {
      out << (args.version ? VersionText() : HelpText(args.command));
      RequireWritten(out);
      return 0;
    }
    int status = 2;
    switch (*args.command) {
      case Command::Diff:
        status = RunDiff(args, out);
        break;
      case Command::Check:
        status = RunCheck(args, out, err);
        break;
      case Command::Rewrite:
        status = RunRewrite(args, out, err, writer);
        break;
      case Command::AddMissing:
        status = RunAddMissing(args, out, err, writer);
        break;
      case Command::Merge:
        status = RunMerge(args, out, err, writer);
        break;
    }
    // Output still buffered may fail only now; without this flush a full disk could end in a
    // status of success.
    RequireWritten(out);
    return status;
  } catch (const UsageError& e) {
    err << kProgram << ": " << OnOneLine(e.what()) << "（" << kProgram
        << " --help で使い方を表示します）\n";
  } catch (const CliError& e) {
    err << kProgram << ": " << e.oneLine() << "\n";
  } catch (const std::bad_alloc&) {
    err << kProgram << ": エラー番号 " << errnum::kOutOfMemory << ": "
        << FailureDescription(errnum::kOutOfMemory) << "\n";
  }
  return 2;
}

}  // namespace mobstat::cli
