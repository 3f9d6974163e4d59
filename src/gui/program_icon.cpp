/*
 * Builds the program's icon from the compiled-in resources, adding one PNG named after the desktop
 * entry for each size folder found.
 */
#include "gui/program_icon.h"

#include <QDirIterator>

namespace mobstat::gui {

QString DesktopEntryName() {
  return QStringLiteral(MOBSTAT_APP_ID);
}

QIcon ProgramIcon() {
  QIcon icon;
  QDirIterator sizes(QStringLiteral(":/hicolor"), QDir::Dirs | QDir::NoDotAndDotDot);
  while (sizes.hasNext())
    icon.addFile(sizes.next() + QStringLiteral("/apps/") + DesktopEntryName() +
                 QStringLiteral(".png"));
  return icon;
}

}  // namespace mobstat::gui
