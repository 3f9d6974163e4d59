#pragma once
// The folder for the single-instance lock and socket: one that only this user can write, so that
// no other user can stop the program from starting or answer in its place.

#include <QString>

namespace mobstat::gui {

// Where the lock and socket live, or why there is no such place.
struct InstanceFolder {
  InstanceFolder() = default;
  // A folder chosen by the caller (tests), taken as it is.
  InstanceFolder(QString folder) : path(std::move(folder)) {}  // NOLINT: implicit on purpose
  InstanceFolder(QString folder, QString why) : path(std::move(folder)), problem(std::move(why)) {}

  QString path;     // "": the program runs alone
  QString problem;  // why it runs alone, in words for the user; "" when nothing is wrong
};

// The user's runtime folder (XDG_RUNTIME_DIR) when it is safe, else the folder
// "quarn-mobstat-<uid>" in the temporary folder, made with mode 0700 when missing. A folder is
// safe when it is a real folder (no link), the user's own, and closed to everyone else (mode 0700;
// on Windows any folder, since the temporary folder is the user's own there).
// No path when neither is; the problem then tells what is wrong with the second.
InstanceFolder PrivateRuntimeFolder();

// Whether `path` is a safe folder as above.
bool IsPrivateFolder(const QString& path);

// The words for a folder that cannot hold the lock: what is wrong with `path`, `error` the
// number its making failed with.
QString FolderProblemText(const QString& path, int error);

}  // namespace mobstat::gui
