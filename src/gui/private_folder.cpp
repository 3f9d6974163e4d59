/*
 * Picks the folder for the single-instance files and words the reason when there is none.
 * PrivateRuntimeFolder() tries the runtime folder first and makes its own only when that one fails
 * the check; FolderProblemText() then joins the path with the cause.
 */
#include "gui/private_folder.h"

#include <QDir>
#include <cerrno>

#include "db/file_layer.h"

namespace mobstat::gui {

namespace {

// What is wrong with an existing folder comes before the error number, which is looked at only for
// Missing and None.
QString Cause(db::files::FolderProblem problem, int error) {
  using P = db::files::FolderProblem;
  switch (problem) {
    case P::Link:
      return QStringLiteral("シンボリックリンクです");
    case P::NotAFolder:
      return QStringLiteral("フォルダではありません（ファイルなど）");
    case P::OtherOwner:
      return QStringLiteral("他のユーザーのフォルダです");
    case P::OpenToOthers:
      return QStringLiteral("他のユーザーにも開かれています");
    case P::Missing:
    case P::None:
      break;
  }
  switch (error) {
    case EACCES:
    case EPERM:
      return QStringLiteral("作成できません（書き込みが許可されていません）");
    case EROFS:
      return QStringLiteral("作成できません（読み取り専用です）");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("作成できません（ディスクの空きが足りません）");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("作成できません（上のフォルダが見つかりません）");
    default:
      return QStringLiteral("作成できません（エラー番号 %1）").arg(error);
  }
}

}  // namespace

bool IsPrivateFolder(const QString& path) {
  return db::files::IsPrivateFolder(path.toStdString());
}

QString FolderProblemText(const QString& path, int error) {
  // Both values go in with one arg() call, so a "%2" inside the path is not taken for a
  // placeholder.
  return QStringLiteral("二重起動を確かめるためのフォルダ %1 は%2。")
      .arg(QDir::toNativeSeparators(path),
           Cause(db::files::PrivateFolderProblem(path.toStdString()), error));
}

InstanceFolder PrivateRuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A relative path would depend on the working directory, so two starts could look in different
  // places.
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
    return runtime;
  const QString own =
      QDir(QDir::tempPath())
          .filePath(QStringLiteral("quarn-mobstat-") + QString::number(db::files::UserId()));
  if (const int error = db::files::MakePrivateFolder(own.toStdString()); error != 0)
    return {QString(), FolderProblemText(own, error)};
  return own;
}

}  // namespace mobstat::gui
