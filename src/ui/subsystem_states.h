#pragma once
// What the subsystems keep between their handlers' runs (readings, indexes, what a last run
// left). The window owns it for its whole life but knows none of it: each subsystem declares its
// state in its own folder and adds it when it attaches its handlers, so a reader finds a
// handler's memory beside the handler.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace mobstat::ui {

class SubsystemStates {
 public:
  SubsystemStates() = default;
  SubsystemStates(const SubsystemStates&) = delete;
  SubsystemStates& operator=(const SubsystemStates&) = delete;

  // Makes the one State of this window; a second one is a programming error.
  template <class State>
  State& add() {
    const std::size_t slot = SlotOf<State>();
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    if (slots_[slot]) throw std::logic_error("subsystem state added twice");
    auto held = std::make_unique<Held<State>>();
    State& state = held->state;
    slots_[slot] = std::move(held);
    return state;
  }

  // The State added; using one that its subsystem never added is a programming error. Handlers
  // that run dozens of times a page call this: it is an index, not a search.
  template <class State>
  State& get() {
    const std::size_t slot = SlotOf<State>();
    if (slot >= slots_.size() || !slots_[slot])
      throw std::logic_error("subsystem state used before its subsystem attached it");
    return static_cast<Held<State>&>(*slots_[slot]).state;
  }

 private:
  struct Base {
    virtual ~Base() = default;
  };
  template <class State>
  struct Held final : Base {
    State state;
  };

  // Each State type has one slot number in the program, the same for every window.
  static std::size_t NextSlot();
  template <class State>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  std::vector<std::unique_ptr<Base>> slots_;
};

}  // namespace mobstat::ui
