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
#include "db/failure.h"

namespace mobstat::cli {

namespace {

constexpr const char* kProgram = "quarn-mobstat-cli";

int RunDiff(const Arguments& args, std::ostream& out) {
  // The two files are read at the same time: reading is most of diff's time.
  std::future<LoadedFile> editRead =
      std::async(std::launch::async, LoadWholeDatabase, args.files[1]);
  const LoadedFile original = LoadWholeDatabase(args.files[0]);
  const LoadedFile edit = editRead.get();
  std::vector<int> columns;
  if (args.columns) {
    columns = ParseColumnList(*args.columns, original.table);
  } else {
    for (int column = 1; column <= db::kColumnCount; ++column) columns.push_back(column);
  }
  return ReportDifferences(Diff(original, edit, columns), args.format, out);
}

int RunCheck(const Arguments& args, std::ostream& out, std::ostream& err) {
  std::vector<FileCheck> checks;
  for (const std::string& file : args.files) checks.push_back(CheckFile(file));
  const int status = ReportChecks(checks, args.format, out);
  out.flush();
  for (const FileCheck& c : checks) {
    if (!c.failure) continue;
    err << kProgram << ": " << ReadFailureError(c.path, *c.failure).oneLine() << "\n";
  }
  return status;
}

}  // namespace

int Run(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  try {
    const Arguments args = ParseArguments(argv);
    if (args.version) {
      out << VersionText();
      return 0;
    }
    if (args.help || !args.command) {
      out << HelpText(args.command);
      return 0;
    }
    switch (*args.command) {
      case Command::Diff:
        return RunDiff(args, out);
      case Command::Check:
        return RunCheck(args, out, err);
      case Command::Rewrite:
        return RunRewrite(args, out);
      case Command::AddMissing:
        return RunAddMissing(args, out);
    }
  } catch (const UsageError& e) {
    err << kProgram << ": " << e.what() << "（" << kProgram << " --help で使い方を表示します）\n";
  } catch (const CliError& e) {
    err << kProgram << ": " << e.oneLine() << "\n";
  } catch (const std::bad_alloc&) {
    err << kProgram << ": エラー番号 " << errnum::kOutOfMemory << ": "
        << FailureDescription(errnum::kOutOfMemory) << "\n";
  }
  return 2;
}

}  // namespace mobstat::cli
