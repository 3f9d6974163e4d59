/*
 * Settles the data folder by testing candidates with HoldsOriginalData, which looks for the file's
 * name and does not open it, and by repeating the dialog until a choice passes or is cancelled.
 */
#include "gui/start_folder.h"

#include <QDir>
#include <QFileInfo>

#include "gui/dialogs.h"
#include "gui/remembered_folder.h"

namespace mobstat::gui {

namespace {
const QString kOriginalFile = QStringLiteral("mob_stat_db.txt");
}  // namespace

bool HoldsOriginalData(const QString& folder) {
  // An empty path is ruled out first, since QDir takes it for the current directory.
  return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(kOriginalFile));
}

QString FindOriginalFolder(const QString& programFolder, const RememberedFolder& remembered,
                           Dialogs& dialogs) {
  if (HoldsOriginalData(programFolder)) return programFolder;
  const QString kept = remembered.folder();
  if (HoldsOriginalData(kept)) return kept;
  // A remembered folder that lost the file but still exists is where the dialog opens.
  QString start = !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : QDir::homePath();
  for (;;) {
    const QString chosen = dialogs.chooseFolder(
        nullptr, QStringLiteral("原本データ mob_stat_db.txt のあるフォルダを選んでください"),
        start);
    if (chosen.isEmpty()) return programFolder;
    const QString folder = QFileInfo(chosen).absoluteFilePath();
    if (HoldsOriginalData(folder)) return folder;
    dialogs.showMessage(nullptr, {"原本データのフォルダ",
                                  QDir::toNativeSeparators(folder).toStdString() +
                                      " に mob_stat_db.txt がありません\r\n"
                                      "原本データのあるフォルダを選んでください",
                                  ui::Icon::Warning, ui::Buttons::Ok});
    // The next dialog opens at the folder just turned down.
    start = folder;
  }
}

}  // namespace mobstat::gui
