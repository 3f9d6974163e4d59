#pragma once
// Where a start without a folder on its command line (as from the desktop menu) reads the
// original data from.

#include <QString>

namespace mobstat::gui {

class Dialogs;
class RememberedFolder;

// Whether `folder` holds the original data file "mob_stat_db.txt".
bool HoldsOriginalData(const QString& folder);

// The program's own folder when it holds the original data; else the remembered folder when it
// does; else the folder the user chooses in a folder dialog, asked again while a chosen one
// lacks the file. A cancel gives the program's folder, whose start then fails with the box of a
// missing file.
QString FindOriginalFolder(const QString& programFolder, const RememberedFolder& remembered,
                           Dialogs& dialogs);

}  // namespace mobstat::gui
