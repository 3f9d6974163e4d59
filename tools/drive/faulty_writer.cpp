#include "faulty_writer.h"

namespace mobstat::drive {

int FaultyWriter::write(int fd, std::string_view data, std::size_t& written) {
  db::files::FileWriter& system = db::files::SystemWriter();
  if (writeErr_ == 0 || data.size() <= after_) return system.write(fd, data, written);
  // The bytes a full disk still took, then its failure.
  if (const int err = system.write(fd, data.substr(0, after_), written); err != 0) return err;
  return writeErr_;
}

int FaultyWriter::sync(int fd) {
  if (syncErr_ != 0) return syncErr_;
  return db::files::SystemWriter().sync(fd);
}

}  // namespace mobstat::drive
