#pragma once
// What the saves and the add command keep between their runs; only this folder reads it.

#include <chrono>
#include <optional>
#include <string>

#include "ui/main_window.h"

namespace mobstat::persist {

struct State {
  // The outcome of the last command that wrote a file ("保存しました") and when it ended.
  struct Outcome {
    std::string words;
    std::chrono::system_clock::time_point at;
  };
  std::optional<Outcome> lastWrite;
};

// The window's persistence state, added by AttachPersistHandlers.
inline State& StateOf(ui::QuarnMobStatDBCT& window) {
  return window.states().get<State>();
}

// Records the outcome of a command that wrote, or tried to write, a file.
inline void RecordWrite(ui::QuarnMobStatDBCT& window, std::string words) {
  StateOf(window).lastWrite = State::Outcome{std::move(words), std::chrono::system_clock::now()};
}

}  // namespace mobstat::persist
