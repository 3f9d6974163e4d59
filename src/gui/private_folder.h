#pragma once
// The folder for the single-instance lock and socket: one that only this user can write, so that
// no other user can stop the program from starting or answer in its place.

#include <QString>

namespace mobstat::gui {

// The user's runtime folder (XDG_RUNTIME_DIR) when it is safe, else the folder
// "quarn-mobstat-<uid>" in the temporary folder, made with mode 0700 when missing. A folder is
// safe when it is a real folder (no link), the user's own, and closed to everyone else (mode 0700;
// on Windows any folder, since the temporary folder is the user's own there).
// "" when neither is; `why` then tells which folder was refused.
QString PrivateRuntimeFolder(QString* why = nullptr);

// Whether `path` is a safe folder as above.
bool IsPrivateFolder(const QString& path);

}  // namespace mobstat::gui
