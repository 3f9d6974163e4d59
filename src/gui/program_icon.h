#pragma once
// How the desktop knows the program: its icon, in the sizes rendered from its drawing and
// compiled into the program, and the name of its desktop entry.

#include <QIcon>
#include <QString>

namespace mobstat::gui {

QIcon ProgramIcon();
// "org.quarn.mobstat", the name of the desktop entry and of the icon.
QString DesktopEntryName();

}  // namespace mobstat::gui
