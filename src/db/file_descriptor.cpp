/*
 * Sees that a descriptor is closed once: moving from an Fd or calling close() leaves -1, which the
 * destructor skips.
 */
#include "db/file_layer.h"

namespace mobstat::db::files {

Fd::~Fd() {
  if (fd_ >= 0) CloseDescriptor(fd_);
}

Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) CloseDescriptor(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

int Fd::close() {
  const int fd = fd_;
  fd_ = -1;
  return CloseDescriptor(fd);
}

}  // namespace mobstat::db::files
