#include "db/codes.h"

#include <cmath>

#include "db/numbers.h"

namespace mobstat::db {
namespace {

constexpr std::array<std::string_view, 10> kElementKinds = {"無", "水", "地", "火", "風",
                                                            "毒", "聖", "闇", "念", "不死"};
constexpr std::array<std::string_view, 4> kFullWidthLevels = {"１", "２", "３", "４"};

// The whole-number value of a code read leniently, or none when it has a fraction.
std::optional<long long> WholeCode(double v) {
  if (v != std::floor(v) || std::fabs(v) > 1e15) return std::nullopt;
  return static_cast<long long>(v);
}

template <typename Entries>
std::optional<int> PositionInTable(const Entries& entries, std::optional<long long> code) {
  if (!code || *code < 0 || *code >= static_cast<long long>(entries.size())) return std::nullopt;
  return static_cast<int>(*code);
}

}  // namespace

const std::array<std::string_view, 4>& SizeEntries() {
  static constexpr std::array<std::string_view, 4> kEntries = {"小", "中", "大", "不明"};
  return kEntries;
}

const std::array<std::string_view, 10>& RaceEntries() {
  static constexpr std::array<std::string_view, 10> kEntries = {
      "無", "不死", "動物", "植物", "昆虫", "魚貝", "悪魔", "人間", "天使", "竜"};
  return kEntries;
}

const std::array<std::string, 40>& ElementEntries() {
  static const std::array<std::string, 40> kEntries = [] {
    std::array<std::string, 40> entries;
    for (std::size_t kind = 0; kind < kElementKinds.size(); ++kind) {
      for (std::size_t level = 1; level <= 4; ++level) {
        entries[4 * kind + level - 1] =
            std::string(kElementKinds[kind]) + std::string(kFullWidthLevels[level - 1]);
      }
    }
    return entries;
  }();
  return kEntries;
}

std::optional<int> ElementPosition(long long code) {
  if (code < 20 || code > 89) return std::nullopt;
  const long long level = code / 20;
  const long long kind = code % 20;
  if (kind > 9) return std::nullopt;
  return static_cast<int>(4 * kind + level - 1);
}

std::optional<int> ElementCode(int position) {
  if (position < 0 || position >= 40) return std::nullopt;
  return 20 * (position % 4 + 1) + position / 4;
}

// Every value the six bit boxes can show. A narrower set (such as 0, the single bits and odd
// values only) left a row of another value showing the previous row's ticks, and a tick then
// wrote that other monster's mode into this one. Bits above the boxes' are shown by none of
// them and kept by the encoding (ModeWithBoxes).
bool IsRecognisedMode(long long value) {
  return value >= 0;
}

long long ModeWithBoxes(long long current, long long boxesSum) {
  const long long above = current > kModeBoxMask ? current & ~kModeBoxMask : 0;
  return above + boxesSum;
}

bool ModeBoxTicked(long long value, int box) {
  if (box == 0) return (value & kModeBoxMask) == 0;
  if (box < 1 || box > 6) return false;
  return (value & (1LL << (box - 1))) != 0;
}

std::optional<int> SizePositionOfReading(double lenient) {
  return PositionInTable(SizeEntries(), WholeCode(lenient));
}

std::optional<int> RacePositionOfReading(double lenient) {
  return PositionInTable(RaceEntries(), WholeCode(lenient));
}

std::optional<int> ElementPositionOfReading(double lenient) {
  const std::optional<long long> code = WholeCode(lenient);
  if (!code) return std::nullopt;
  return ElementPosition(*code);
}

std::optional<long long> ModeValueOfReading(std::optional<double> strict) {
  if (!strict || *strict != std::floor(*strict) || std::fabs(*strict) > 1e15) return std::nullopt;
  const auto mode = static_cast<long long>(*strict);
  if (!IsRecognisedMode(mode)) return std::nullopt;
  return mode;
}

std::optional<int> SizePositionOfCode(std::string_view text) {
  return SizePositionOfReading(ReadLenient(text));
}

std::optional<int> RacePositionOfCode(std::string_view text) {
  return RacePositionOfReading(ReadLenient(text));
}

std::optional<int> ElementPositionOfCode(std::string_view text) {
  return ElementPositionOfReading(ReadLenient(text));
}

std::optional<long long> ModeValueOfCode(std::string_view text) {
  if (text.empty()) return 0;
  return ModeValueOfReading(ReadStrict(text));
}

}  // namespace mobstat::db
