#pragma once
// A file writer that fails as a full or broken disk does, for the driver's fault commands and
// the unit tests: a write that stops after some bytes, a flush to disk that fails.

#include <cstddef>

#include "db/file_layer.h"

namespace mobstat::drive {

class FaultyWriter final : public db::files::FileWriter {
 public:
  // From now on every write of a file's data lets `after` bytes through and then fails with
  // `err` (0 ends the fault).
  void failWrites(int err, std::size_t after = 0) {
    writeErr_ = err;
    after_ = after;
  }
  // From now on every flush to disk fails with `err` (0 ends the fault).
  void failSyncs(int err) { syncErr_ = err; }

  int write(int fd, std::string_view data, std::size_t& written) override;
  int sync(int fd) override;

 private:
  int writeErr_ = 0;
  std::size_t after_ = 0;
  int syncErr_ = 0;
};

}  // namespace mobstat::drive
