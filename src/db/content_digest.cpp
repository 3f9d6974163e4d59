#include "db/content_digest.h"

#include <array>
#include <cstring>

namespace mobstat::db {

namespace {

constexpr std::uint64_t kOdd1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kOdd2 = 0xC2B2AE3D27D4EB4Full;

constexpr std::uint64_t Rotate(std::uint64_t x, int by) {
  return (x << by) | (x >> (64 - by));
}

// Each step is one-to-one in the word for a given lane, so two inputs of one length that differ
// in a single block always leave different lanes.
constexpr std::uint64_t Step(std::uint64_t lane, std::uint64_t word) {
  return Rotate(lane + word * kOdd2, 31) * kOdd1;
}

// Spreads every bit of a lane over the whole word.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

std::uint64_t Load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

}  // namespace

ContentDigest DigestOf(std::string_view bytes) {
  // Four independent lanes of 8 bytes each, which the processor runs side by side.
  std::array<std::uint64_t, 4> lanes = {kOdd1 + kOdd2, kOdd2, 0, 0 - kOdd1};
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 32; p += 32, left -= 32)
    for (std::size_t i = 0; i < 4; ++i) lanes[i] = Step(lanes[i], Load(p + 8 * i));
  // The last bytes in a block of zeros; the length below tells such a block from real zeros.
  std::array<char, 32> tail{};
  std::memcpy(tail.data(), p, left);
  for (std::size_t i = 0; i < 4; ++i) lanes[i] = Step(lanes[i], Load(tail.data() + 8 * i));
  const std::uint64_t size = bytes.size();
  return {Mix(lanes[0] + Rotate(lanes[1], 17) + Rotate(lanes[2], 29) + Rotate(lanes[3], 43) + size),
          Mix(lanes[3] ^ Rotate(lanes[2], 13) ^ Rotate(lanes[1], 37) ^ Rotate(lanes[0], 51) ^
              (size * kOdd1))};
}

}  // namespace mobstat::db
