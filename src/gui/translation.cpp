/*
 * Loads Qt's qtbase catalogue for Japanese and hands it to the application.
 */
#include "gui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mobstat::gui {

QTranslator* InstallJapaneseTranslation(QCoreApplication& app) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  // Set before loading, so Japanese stays the default locale even when null is returned.
  QLocale::setDefault(japanese);
  auto* translator = new QTranslator(&app);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Otherwise it would stay behind as an unused child of app.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace mobstat::gui
