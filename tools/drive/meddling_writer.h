#pragma once
// A file writer that does what another program might do to a file while the program writes it,
// for the unit tests: `meddle` runs when a new file is flushed, the last step before it takes the
// old one's place; at every flush, or at the first only with `once`.

#include <functional>
#include <string_view>
#include <utility>

#include "db/file_layer.h"

namespace mobstat::drive {

class MeddlingWriter final : public db::files::FileWriter {
 public:
  std::function<void()> meddle;
  bool once = false;

  int write(int fd, std::string_view data, std::size_t& written) override {
    return db::files::SystemWriter().write(fd, data, written);
  }
  int sync(int fd) override {
    if (meddle) {
      if (once)
        std::exchange(meddle, nullptr)();
      else
        meddle();
    }
    return db::files::SystemWriter().sync(fd);
  }
};

}  // namespace mobstat::drive
