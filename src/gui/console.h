#pragma once
// Where the desktop program's few texts for a terminal go.

namespace mobstat::gui {

// Whether standard output and error reach someone. A Windows window program starts without
// them: they are joined to the console of the program that started it (a command prompt),
// when it has one. Elsewhere always true.
bool ReachConsole();

}  // namespace mobstat::gui
