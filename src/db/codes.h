#pragma once
// Code tables of the coded columns: size, race, element and mode.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mobstat::db {

const std::array<std::string_view, 4>& SizeEntries();
const std::array<std::string_view, 10>& RaceEntries();
// 40 entries, position = 4 * kind + level - 1 ("無１" .. "不死４").
const std::array<std::string, 40>& ElementEntries();
// The selector position of an element code (20..29, 40..49, 60..69, 80..89), or none.
std::optional<int> ElementPosition(long long code);
// The element code at a selector position (0..39): 20 x level + kind; none outside.
std::optional<int> ElementCode(int position);

inline constexpr std::array<int, 7> kModeBoxValues = {0, 1, 2, 4, 8, 16, 32};
inline constexpr std::array<std::string_view, 7> kModeCaptions = {
    "非移動", "移動", "ルート", "アクティブ", "リンク", "詠唱反応", "不明"};
// The bits the six boxes after "非移動" stand for.
inline constexpr long long kModeBoxMask = 63;
// The mode values the boxes show: every whole number from 0, each by its bits 0 to 5 ("非移動"
// when none of those is set); higher bits are shown by no box.
bool IsRecognisedMode(long long value);
// Whether mode box k (0..6) is ticked for a recognised value.
bool ModeBoxTicked(long long value, int box);
// The mode a tick writes: the boxes' sum, with the bits above the boxes' kept from the code the
// box holds (none when it holds no whole number of at least 64).
long long ModeWithBoxes(long long current, long long boxesSum);

// How a pane decodes the text of a code box (as the box holds it, cut to its maximum length);
// the window's selectors and mode boxes and the command line's reports both use these. Each
// gives the selector position, or none where the window leaves the selector as it was.
std::optional<int> SizePositionOfCode(std::string_view text);
std::optional<int> RacePositionOfCode(std::string_view text);
// A negative code reads as "0", which is no element code.
std::optional<int> ElementPositionOfCode(std::string_view text);
// The recognised mode value the seven boxes show, or none where they stay as they were. An
// empty text reads as "0".
std::optional<long long> ModeValueOfCode(std::string_view text);

// The same from readings already made of the text (ReadLenient, ReadStrict), for a pane that
// keeps them.
std::optional<int> SizePositionOfReading(double lenient);
std::optional<int> RacePositionOfReading(double lenient);
std::optional<int> ElementPositionOfReading(double lenient);
std::optional<long long> ModeValueOfReading(std::optional<double> strict);

}  // namespace mobstat::db
