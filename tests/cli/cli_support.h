#pragma once
// Runs the command line in-process, as the program's main does, and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"

namespace mobstat::cli::test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome RunCli(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = Run(args, out, err);
  return {status, out.str(), err.str()};
}

// The number of lines of a text.
inline int LineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace mobstat::cli::test
