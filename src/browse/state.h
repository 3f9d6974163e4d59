#pragma once
// What the page display and the edit-row lookup keep between their runs; only this folder reads
// it. A page display changes up to 27 boxes of the original pane and each runs the lookup, so
// what stands as a last run left it is not worked out again.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "db/mob_id.h"
#include "db/numbers.h"
#include "ui/main_window.h"

namespace mobstat::browse {

struct State {
  // Text0 read strictly, for its text: a page display reads it about six times.
  db::NumberReadings pageReadings;
  // The Mob IDs of List1L3 by their first position, as of the list's revision given beside.
  db::MobIdIndex editIdIndex;
  std::uint64_t editIdIndexRevision = 0;
  // The last Mob ID looked up in it and the position found, valid for that revision.
  std::string editIdLastText;
  int editIdLastFound = -1;
  bool editIdLastKnown = false;
  // What the edit-row lookup's last run left, by the change counts of everything it reads: while
  // they all stand, and its list stands where it put it, a run would change nothing.
  struct EditRowLookupLeft {
    bool known = false;
    std::uint64_t idRevision = 0;
    std::uint64_t itemsRevision = 0;
    std::uint64_t captionRevision = 0;
    std::array<std::uint64_t, 4> codeRevisions{};
    int selected = -1;
  } editRowLookupLeft;
  // The original pane's code texts as its last decoding left them. Only that decoding changes
  // the pane's selectors and mode boxes, so the same codes need no decoding again.
  std::optional<std::array<std::string, 4>> originalCodesDecoded;
};

// The window's browse state, added by AttachBrowseHandlers.
inline State& StateOf(ui::QuarnMobStatDBCT& window) {
  return window.states().get<State>();
}

}  // namespace mobstat::browse
