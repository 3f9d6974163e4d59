/*
 * Loads an input, keeping its bytes when it cannot be reread, and guards inputs against --output.
 */
#include "cli/inputs.h"

#include "cli/cli_error.h"
#include "db/file_layer.h"

namespace mobstat::cli {

InputFile ReadInput(const std::string& path) {
  db::files::FileInfo info;
  // A failed InfoAt counts as not plain, leaving the loader to report the error.
  const bool plain = path != kStandardInput && db::files::InfoAt(path, info) == 0 && info.regular;
  return {LoadWholeDatabase(path, !plain), !plain};
}

void RefuseOutputOverInput(const Arguments& args, const std::vector<std::string>& inputs) {
  if (!args.output) return;
  for (const std::string& input : inputs) {
    if (input == kStandardInput) continue;
    // SameFile catches links and other spellings.
    if (*args.output == input || db::files::SameFile(*args.output, input)) {
      throw CliError(
          "--output が入力ファイル " + input + " と同じファイルです。何も書き込みませんでした",
          *args.output);
    }
  }
}

}  // namespace mobstat::cli
