#pragma once
// Invented monsters for the sample data: every value is a pure function of the Mob ID, so an
// original file and an edit file made separately agree on the monsters they share.

#include <array>
#include <cstdint>
#include <string>

namespace mobstat::gen {

using Record = std::array<std::string, 29>;

// A small deterministic generator, the same on every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // 0 .. bound - 1.
  int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

 private:
  std::uint64_t state_;
};

Record HeaderRecord();
Record MonsterRecord(int id);
// The same monster with every value but its Mob ID changed, each code to another valid code.
Record DifferingRecord(int id);

}  // namespace mobstat::gen
