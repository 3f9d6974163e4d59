/*
 * Keeps one folder path in a QSettings store, either the user's own or a given INI file. The
 * constructor picks the store, and the methods then work the same on both.
 */
#include "gui/remembered_folder.h"

#include <QDir>
#include <QSettings>

namespace mobstat::gui {

namespace {
const QString kOrganization = QStringLiteral("quarn");
const QString kApplication = QStringLiteral("quarn-mobstat");
const QString kKey = QStringLiteral("originalDataFolder");
}  // namespace

RememberedFolder::RememberedFolder()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kOrganization, kApplication)) {}

RememberedFolder::RememberedFolder(const QString& settingsFile)
    : settings_(std::make_unique<QSettings>(settingsFile, QSettings::IniFormat)) {}

RememberedFolder::~RememberedFolder() = default;

// A missing key gives an invalid value, whose toString() is the empty string.
QString RememberedFolder::folder() const {
  return settings_->value(kKey).toString();
}

void RememberedFolder::remember(const QString& folder) {
  // An unchanged folder is not stored again, which spares the write to disk that sync() would
  // bring.
  if (settings_->value(kKey).toString() == folder) return;
  settings_->setValue(kKey, folder);
  // Written now: the program may end by a signal, never running the destructor.
  settings_->sync();
}

QString RememberedFolder::location() const {
  return QDir::toNativeSeparators(settings_->fileName());
}

}  // namespace mobstat::gui
