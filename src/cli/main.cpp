// quarn-mobstat-cli: diff, check, rewrite and add-missing for scripts and CI (README.md).

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/run.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    const int status = mobstat::cli::Run(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 2;
  } catch (const std::exception& e) {
    // A fault of the program itself; no file has been replaced, since that is the last step.
    std::cerr << "quarn-mobstat-cli: 内部エラー: " << e.what() << "\n";
    return 2;
  }
}
