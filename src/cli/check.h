#pragma once
// check: a file read with the program's reading rules, and the problems of its records.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/loaded_file.h"

namespace mobstat::cli {

struct Problem {
  int row;  // the table row, which orders problems of records that share a line
  int line;
  int column;
  std::string kind;  // duplicate-id, not-a-number, unknown-code, not-round-trip
  std::string text;
};

struct FileCheck {
  std::string path;
  int records = 0;
  std::optional<ReadFailure> failure;
  std::string failureMessage;     // the text of the window's box for the failure
  std::vector<Problem> problems;  // by line, then column
};

FileCheck CheckFile(const std::string& path);
// The report of all files in the format; returns the exit status (0, 1 or 2).
int ReportChecks(const std::vector<FileCheck>& checks, Format format, std::ostream& out);

}  // namespace mobstat::cli
