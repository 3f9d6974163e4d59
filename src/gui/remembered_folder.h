#pragma once
// The folder of the original data that the last start read, kept in the platform's settings
// store (a file under the user's configuration folder, the registry on Windows), so that a start
// without a folder, as from the desktop menu, finds it again. It is the program's one setting.

#include <QString>
#include <memory>

class QSettings;

namespace mobstat::gui {

class RememberedFolder {
 public:
  // The platform's settings store of this user.
  RememberedFolder();
  // A settings file of its own (INI format).
  explicit RememberedFolder(const QString& settingsFile);
  ~RememberedFolder();

  // The folder remembered, or "" when none is.
  QString folder() const;
  void remember(const QString& folder);
  // Where it is kept, as the user would look for it.
  QString location() const;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace mobstat::gui
