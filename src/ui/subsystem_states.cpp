/*
 * Hands out slot numbers 0, 1, 2 and on, atomically, so no two State types get the same one.
 */
#include "ui/subsystem_states.h"

#include <atomic>

namespace mobstat::ui {

std::size_t SubsystemStates::NextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace mobstat::ui
