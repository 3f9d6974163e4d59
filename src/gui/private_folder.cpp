#include "gui/private_folder.h"

#include <QDir>

#include "db/file_layer.h"

namespace mobstat::gui {

bool IsPrivateFolder(const QString& path) {
  return db::files::IsPrivateFolder(path.toStdString());
}

QString PrivateRuntimeFolder(QString* why) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
    return runtime;
  const QString own =
      QDir(QDir::tempPath())
          .filePath(QStringLiteral("quarn-mobstat-") + QString::number(db::files::UserId()));
  if (db::files::MakePrivateFolder(own.toStdString()) != 0) {
    if (why) *why = own;
    return QString();
  }
  return own;
}

}  // namespace mobstat::gui
