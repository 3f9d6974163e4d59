#pragma once
// The last-resort trap around one user action: a failure that reaches it shows the "不明なエラー"
// box and the program goes on.

#include <new>

#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/user_actions.h"

namespace mobstat::ui {

template <class F>
ActionResult Run(QuarnMobStatDBCT& window, F&& action) {
  if (!window.isOpen()) return ActionResult::Ignored;
  try {
    action();
  } catch (const Failure& failure) {
    if (window.isOpen()) ShowUnknownError(window, failure, Icon::Error);
  } catch (const std::bad_alloc&) {
    if (window.isOpen()) ShowUnknownError(window, Failure(errnum::kOutOfMemory), Icon::Error);
  }
  return ActionResult::Done;
}

}  // namespace mobstat::ui
