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
bool IsRecognisedMode(long long value);
// Whether mode box k (0..6) is ticked for a recognised value.
bool ModeBoxTicked(long long value, int box);

}  // namespace mobstat::db
