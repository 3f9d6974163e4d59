/*
 * Turns the argument words into one Arguments value, or throws UsageError for the first thing that
 * does not fit. A lone help or version word is settled first; otherwise the first word picks a row
 * of a constant table, and that row decides which options the loop over the remaining words
 * accepts. The loop only sorts words into files and option values. The format, the number of files
 * and the use of standard input are judged after it, since a help option anywhere among the words
 * makes those checks needless.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/cli_error.h"

namespace mobstat::cli {

namespace {

// What a command takes. The files it only reads may be standard input ("-"); EDIT of a command
// that writes, which the window opens as its edit file, may not.
struct CommandInfo {
  Command command;
  const char* name;
  int minFiles;
  int maxFiles;         // -1: no limit
  const char* formats;  // the --format values, "text, json"; none for no --format
  // An index into the files in the order given, so it counts from 0: 1 is the second file of
  // rewrite, 2 the third of merge.
  int windowEdit;       // the index of the file the window opens, -1 for none
  bool columns;
  bool output;
  bool ids;
  bool dryRun;
  bool merge;             // --prefer and --removed
  const char* fileNames;  // what a command given too few files asks for
};

// The rows are filled by position, so a new field in CommandInfo must take the same place in each
// row. The formats text is both searched by ParseFormat and shown in its error, so its separator
// must stay a comma and one space.
constexpr std::array<CommandInfo, 5> kCommands = {{
    {Command::Diff, "diff", 2, 2, "text, csv, json", -1, true, false, false, false, false,
     " ORIGINAL と EDIT の二つのファイルを"},
    {Command::Check, "check", 1, -1, "text, json", -1, false, false, false, false, false,
     "ファイルを一つ以上"},
    {Command::Rewrite, "rewrite", 2, 2, "text, json", 1, true, true, false, true, false,
     " ORIGINAL と EDIT の二つのファイルを"},
    {Command::AddMissing, "add-missing", 2, 2, "text, json", 1, false, true, true, true, false,
     " ORIGINAL と EDIT の二つのファイルを"},
    {Command::Merge, "merge", 3, 3, "text, csv, json", 2, true, true, false, true, true,
     " BASE、UPSTREAM、EDIT の三つのファイルを"},
}};

// A value that must be one of two words.
void CheckChoice(std::string_view option, const std::string& value, const char* a, const char* b) {
  if (value != a && value != b) {
    throw UsageError(std::string(option) + " に指定できるのは " + a + " か " + b + " です（" +
                     "「" + value + "」は使えません）");
  }
}

std::string Quoted(std::string_view s) {
  return "「" + std::string(s) + "」";
}

// A repeated option is refused even when both values are equal, so neither silently wins over the
// other.
void SetOnce(std::optional<std::string>& slot, std::string_view option, std::string value) {
  if (slot) throw UsageError(std::string(option) + " が二度指定されています");
  slot = std::move(value);
}

// Walks the allowed words and compares each one whole, so "js" does not pass for "json". In "text,
// csv, json" the words start at 0, 6 and 11; after the last, start becomes 17, past the size of
// 15, and the loop ends.
Format ParseFormat(const CommandInfo& info, const std::string& value) {
  const std::string_view allowed = info.formats;
  for (std::size_t start = 0; start < allowed.size();) {
    const std::size_t end = std::min(allowed.find(", ", start), allowed.size());
    if (allowed.substr(start, end - start) == value) {
      if (value == "csv") return Format::Csv;
      return value == "json" ? Format::Json : Format::Text;
    }
    start = end + 2;
  }
  throw UsageError(std::string("--format に指定できるのは ") + info.formats + " です（" +
                   Quoted(value) + " は使えません）");
}

// A word after the command and its files, or after --help or --version alone.
[[noreturn]] void Extra(std::string_view command, std::string_view word) {
  throw UsageError(std::string(command) + " に余分な引数 " + Quoted(word));
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  if (args.empty()) throw UsageError("コマンドがありません");
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "--version") {
    // These words stand alone: anything after them is refused, even a valid command.
    if (args.size() > 1) Extra(first, args[1]);
    (first == "--version" ? parsed.version : parsed.help) = true;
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
    // A lone "-" is a file although it begins with a dash, and after "--" every word is one, so a
    // file may be called "--output". An empty word also lands here and is refused further down.
    if (optionsEnded || arg == kStandardInput || !arg.starts_with("-")) {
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
    // The flag is matched only where the command takes it; elsewhere it falls through to the
    // unknown option error below, as does "--dry-run=x".
    if (arg == "--dry-run" && info->dryRun) {
      parsed.dryRun = true;
      continue;
    }
    if (arg == "--break-links" && info->output) {
      parsed.breakLinks = true;
      continue;
    }
    // "--name value" or "--name=value".
    std::string name = arg;
    // Being optional, it tells "--columns=", an empty value, from "--columns", whose value is the
    // next word. The split is at the first "=", so "--output=a=b" gives "a=b".
    std::optional<std::string> value;
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const bool known = name == "--format" || (name == "--columns" && info->columns) ||
                       (name == "--output" && info->output) || (name == "--ids" && info->ids) ||
                       ((name == "--prefer" || name == "--removed") && info->merge);
    if (!known) {
      throw UsageError(std::string(info->name) + " に不明なオプション " + Quoted(name));
    }
    if (!value) {
      if (i + 1 >= args.size()) throw UsageError(name + " に値がありません");
      // The next word is taken whatever it looks like: "--output --dry-run" names a file
      // "--dry-run". Advancing i keeps the loop from reading that word again.
      value = args[++i];
    }
    if (name == "--format") {
      SetOnce(format, name, *value);
    } else if (name == "--columns") {
      SetOnce(parsed.columns, name, *value);
    } else if (name == "--output") {
      if (value->empty()) throw UsageError("--output のファイル名が空です");
      if (*value == kStandardInput) throw UsageError("--output に標準入力「-」は指定できません");
      SetOnce(parsed.output, name, *value);
    } else if (name == "--prefer") {
      CheckChoice(name, *value, "edit", "upstream");
      SetOnce(parsed.prefer, name, *value);
    } else if (name == "--removed") {
      CheckChoice(name, *value, "keep", "drop");
      SetOnce(parsed.removed, name, *value);
    } else {
      // Only --ids can reach this branch, because the check of known names let nothing else
      // through. A new valued option needs its own branch before it.
      SetOnce(parsed.ids, name, *value);
    }
  }
  // Help wins over missing files and a bad --format value, but not over an unknown option, which
  // has already thrown in the loop.
  if (parsed.help) return parsed;
  if (format) parsed.format = ParseFormat(*info, *format);

  const int count = static_cast<int>(parsed.files.size());
  if (count < info->minFiles)
    throw UsageError(std::string(info->name) + " には" + info->fileNames + "指定して下さい");
  // The word reported is the first surplus one: with a maximum of 2, files[2].
  if (info->maxFiles >= 0 && count > info->maxFiles)
    Extra(info->name, parsed.files[static_cast<std::size_t>(info->maxFiles)]);
  int standardInputs = 0;
  for (int i = 0; i < count; ++i) {
    const std::string& file = parsed.files[static_cast<std::size_t>(i)];
    if (file.empty()) throw UsageError("ファイル名が空です");
    if (file != kStandardInput) continue;
    // The input can be read through only once, so a second "-" would find nothing left.
    if (++standardInputs > 1) throw UsageError("標準入力「-」を指定できるのは一つだけです");
    // For rewrite, "- b" passes and "a -" is refused, since index 1 is the file to be edited.
    if (i == info->windowEdit) {
      throw UsageError(std::string(info->name) + " の EDIT に標準入力「-」は指定できません");
    }
  }
  return parsed;
}

}  // namespace mobstat::cli
