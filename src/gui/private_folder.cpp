#include "gui/private_folder.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace mobstat::gui {

#ifdef Q_OS_UNIX

bool IsPrivateFolder(const QString& path) {
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  // lstat: a link could point anywhere, also into another user's folder.
  return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

QString PrivateRuntimeFolder(QString* why) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
    return runtime;
  const QString own =
      QDir(QDir::tempPath())
          .filePath(QStringLiteral("quarn-mobstat-") + QString::number(::geteuid()));
  const QByteArray native = QFile::encodeName(own);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
    if (why) *why = own;
    return QString();
  }
  if (!IsPrivateFolder(own)) {
    if (why) *why = own;
    return QString();
  }
  return own;
}

#else

// The temporary folder is the user's own on Windows.
bool IsPrivateFolder(const QString& path) {
  return QDir(path).exists();
}

QString PrivateRuntimeFolder(QString* why) {
  const QString temp = QDir::tempPath();
  if (IsPrivateFolder(temp)) return temp;
  if (why) *why = temp;
  return QString();
}

#endif

}  // namespace mobstat::gui
