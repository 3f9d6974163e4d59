#pragma once
// A digest of a file's bytes, to tell whether a file still holds what the program read or wrote:
// a rewrite of the same size whose modification time was put back has another digest. It guards
// against accidents, not against an adversary, and is compared only within one run of the
// program, so it is made for speed (about a memory read's pace) rather than kept stable.

#include <cstdint>
#include <string_view>

namespace mobstat::db {

struct ContentDigest {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  bool operator==(const ContentDigest&) const = default;
};

ContentDigest DigestOf(std::string_view bytes);

}  // namespace mobstat::db
