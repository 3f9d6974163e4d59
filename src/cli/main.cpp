// quarn-mobstat-cli: diff, check, rewrite and add-missing for scripts and CI (README.md).

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/run.h"
#include "cli/standard_output.h"
#include "db/file_layer.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  mobstat::cli::OutputBuffer buffer(mobstat::db::files::kStandardOutputFd);
  std::ostream out(&buffer);
  // A failed write throws from the buffer, through the stream, to the command's end.
  out.exceptions(std::ios::badbit);
  try {
    return mobstat::cli::Run(args, out, std::cerr);
  } catch (const std::exception& e) {
    // A fault of the program itself; no file has been replaced, since that is the last step.
    std::cerr << "quarn-mobstat-cli: 内部エラー: " << mobstat::cli::OnOneLine(e.what()) << "\n";
    return 2;
  }
}
