#include <ctime>

#include "persist/persist.h"
#include "persist/state.h"

namespace mobstat::persist {

std::string LastWriteText(ui::QuarnMobStatDBCT& w) {
  const std::optional<State::Outcome>& outcome = StateOf(w).lastWrite;
  if (!outcome) return {};
  const std::time_t at = std::chrono::system_clock::to_time_t(outcome->at);
  // One thread: the buffer localtime fills is not shared with anything else.
  const std::tm* local = std::localtime(&at);
  char clock[8] = "";
  if (local) std::strftime(clock, sizeof clock, "%H:%M", local);
  return outcome->words + " " + clock;
}

}  // namespace mobstat::persist
