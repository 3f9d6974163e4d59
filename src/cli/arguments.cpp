#include "cli/arguments.h"

#include <array>
#include <string_view>

#include "cli/cli_error.h"

namespace mobstat::cli {

namespace {

struct CommandInfo {
  Command command;
  const char* name;
  int minFiles;
  int maxFiles;  // -1: no limit
  bool format;
  bool csv;
  bool columns;
  bool output;
  bool ids;
};

constexpr std::array<CommandInfo, 4> kCommands = {{
    {Command::Diff, "diff", 2, 2, true, true, true, false, false},
    {Command::Check, "check", 1, -1, true, false, false, false, false},
    {Command::Rewrite, "rewrite", 2, 2, false, false, true, true, false},
    {Command::AddMissing, "add-missing", 2, 2, false, false, false, true, true},
}};

const CommandInfo& InfoOf(Command command) {
  for (const CommandInfo& info : kCommands)
    if (info.command == command) return info;
  return kCommands[0];
}

std::string Quoted(std::string_view s) {
  return "「" + std::string(s) + "」";
}

void SetOnce(std::optional<std::string>& slot, std::string_view option, std::string value) {
  if (slot) throw UsageError(std::string(option) + " が二度指定されています");
  slot = std::move(value);
}

Format ParseFormat(const CommandInfo& info, const std::string& value) {
  if (value == "text") return Format::Text;
  if (value == "json") return Format::Json;
  if (value == "csv" && info.csv) return Format::Csv;
  throw UsageError(std::string("--format に指定できるのは ") +
                   (info.csv ? "text, csv, json" : "text, json") + " です（" + Quoted(value) +
                   " は使えません）");
}

}  // namespace

const char* CommandName(Command command) {
  return InfoOf(command).name;
}

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  if (args.empty()) throw UsageError("コマンドがありません");
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    parsed.help = true;
    return parsed;
  }
  if (first == "--version") {
    parsed.version = true;
    return parsed;
  }
  const CommandInfo* info = nullptr;
  for (const CommandInfo& c : kCommands)
    if (first == c.name) info = &c;
  if (!info) {
    if (first.starts_with("-")) throw UsageError("不明なオプション " + Quoted(first));
    throw UsageError("不明なコマンド " + Quoted(first));
  }
  parsed.command = info->command;

  std::optional<std::string> format;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      parsed.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    // "--name value" or "--name=value".
    std::string name = arg;
    std::optional<std::string> value;
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const bool known = (name == "--format" && info->format) ||
                       (name == "--columns" && info->columns) ||
                       (name == "--output" && info->output) || (name == "--ids" && info->ids);
    if (!known) {
      throw UsageError(std::string(info->name) + " に不明なオプション " + Quoted(name));
    }
    if (!value) {
      if (i + 1 >= args.size()) throw UsageError(name + " に値がありません");
      value = args[++i];
    }
    if (name == "--format") {
      SetOnce(format, name, *value);
    } else if (name == "--columns") {
      SetOnce(parsed.columns, name, *value);
    } else if (name == "--output") {
      if (value->empty()) throw UsageError("--output のファイル名が空です");
      SetOnce(parsed.output, name, *value);
    } else {
      SetOnce(parsed.ids, name, *value);
    }
  }
  if (parsed.help) return parsed;
  if (format) parsed.format = ParseFormat(*info, *format);

  const int count = static_cast<int>(parsed.files.size());
  if (count < info->minFiles) {
    throw UsageError(std::string(info->name) +
                     (info->maxFiles == 1 || info->maxFiles == -1
                          ? " にはファイルを一つ以上指定して下さい"
                          : " には ORIGINAL と EDIT の二つのファイルを指定して下さい"));
  }
  if (info->maxFiles >= 0 && count > info->maxFiles) {
    throw UsageError(std::string(info->name) + " に余分な引数 " +
                     Quoted(parsed.files[static_cast<std::size_t>(info->maxFiles)]));
  }
  for (const std::string& file : parsed.files)
    if (file.empty()) throw UsageError("ファイル名が空です");
  return parsed;
}

}  // namespace mobstat::cli
