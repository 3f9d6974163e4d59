#include "gui/console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#endif

namespace mobstat::gui {

bool ReachConsole() {
#ifdef Q_OS_WIN
  static const bool reached = [] {
    // Redirected to a file or a pipe: the streams are there already.
    if (GetStdHandle(STD_ERROR_HANDLE) != nullptr && GetStdHandle(STD_OUTPUT_HANDLE) != nullptr)
      return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    return std::freopen("CONOUT$", "w", stdout) != nullptr &&
           std::freopen("CONOUT$", "w", stderr) != nullptr;
  }();
  return reached;
#else
  return true;
#endif
}

}  // namespace mobstat::gui
