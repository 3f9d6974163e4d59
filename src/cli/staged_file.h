#pragma once
// A new version of a file, made under a temporary name beside it and put in its place in one
// rename: until commit() the target is untouched, and a failure at any step leaves it so.

#include <string>

#include "db/file_layer.h"

namespace mobstat::cli {

class StagedFile {
 public:
  // Refuses a target that exists but is no plain file or that its owner may not write, as
  // Save does; then creates the temporary file holding `bytes`. Throws CliError.
  StagedFile(const std::string& target, const std::string& bytes);
  // Removes the temporary file unless it was committed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  const std::string& path() const { return temp_; }
  // Flushes the temporary file to disk, gives it the target's permissions (a new file's when
  // there was none) and renames it over the target.
  void commit();

 private:
  std::string target_;
  std::string temp_;
  bool exists_ = false;
  db::files::FileInfo old_;
  bool committed_ = false;
};

}  // namespace mobstat::cli
