#pragma once
// What the window's comparison keeps between uses; only this folder reads it.

#include <cstdint>
#include <memory>

#include "compare/comparison.h"
#include "ui/main_window.h"

namespace mobstat::differences {

struct State {
  // The comparison of the two tables as last made and the table revisions it was made from; it
  // is made again only once a table has changed.
  std::uint64_t originalRevision = 0;
  std::uint64_t editRevision = 0;  // 0: made with no edit rows listed
  std::shared_ptr<const compare::Comparison> comparison;
};

// The window's differences state, added by AttachDifferenceHandlers.
inline State& StateOf(ui::QuarnMobStatDBCT& window) {
  return window.states().get<State>();
}

}  // namespace mobstat::differences
