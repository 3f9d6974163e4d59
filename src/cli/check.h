#pragma once
// check: a file read with the program's reading rules, and the problems of its records.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/loaded_file.h"

namespace mobstat::cli {

enum class ProblemKind { DuplicateId, NotANumber, UnknownCode, NotRoundTrip, NotPlainNumber };

// "duplicate-id", "not-a-number", "unknown-code", "not-round-trip", "not-plain-number".
const char* ProblemKindName(ProblemKind kind);

// A problem is kept small and its text made when it is written: a file may have millions.
struct Problem {
  int row;  // the table row, which orders problems of records that share a line
  int line;
  int column;
  ProblemKind kind;
  int firstLine = 0;  // duplicate-id: the line of the Mob ID's first row
};

struct FileCheck {
  LoadedFile file;
  std::string failureMessage;     // the text of the window's box for the failure
  std::vector<Problem> problems;  // by line, then column
};

FileCheck CheckFile(const std::string& path);
// The text of a problem, for people.
std::string ProblemText(const FileCheck& check, const Problem& problem);

// check's report, written one file at a time as each is checked, so that only one file is held.
class CheckReport {
 public:
  CheckReport(Format format, std::ostream& out);
  ~CheckReport();
  CheckReport(const CheckReport&) = delete;
  CheckReport& operator=(const CheckReport&) = delete;
  void add(const FileCheck& check);
  // Ends the report; returns the exit status (0, 1 or 2).
  int finish();

 private:
  struct Json;
  Format format_;
  std::ostream& out_;
  std::unique_ptr<Json> json_;
  int status_ = 0;
};

}  // namespace mobstat::cli
