#pragma once
// What the coded columns keep between their runs; only this folder reads it.

#include <array>
#include <cstdint>

#include "db/numbers.h"
#include "ui/main_window.h"

namespace mobstat::coded {

struct State {
  // The number readings of each pane's size, race, element and mode boxes: a page display
  // decodes the same codes many times over.
  std::array<db::NumberReadings, 4> originalCodeReadings;
  std::array<db::NumberReadings, 4> editCodeReadings;
  // What the edit pane's selector decoding last left: the change counts of its three code boxes
  // and its selectors' items, and the selectors' positions. While they stand, it would change
  // nothing.
  struct SelectorDecodingLeft {
    bool known = false;
    std::array<std::uint64_t, 6> revisions{};
    std::array<int, 3> selected{};
    bool operator==(const SelectorDecodingLeft&) const = default;
  } editDecodingLeft;
};

// The window's coded-columns state, added by AttachCodedHandlers.
inline State& StateOf(ui::QuarnMobStatDBCT& window) {
  return window.states().get<State>();
}

}  // namespace mobstat::coded
