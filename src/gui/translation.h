#pragma once
// Qt's own texts in Japanese: the standard dialogs, context menus and tooltips speak the
// window's language whatever the system's locale.

class QCoreApplication;
class QTranslator;

namespace mobstat::gui {

// Installs Qt's Japanese translation into `app` and makes Japanese the default locale. Returns
// the installed translator (owned by `app`), or null when the translation is not installed;
// the program's own dialog texts do not depend on it.
QTranslator* InstallJapaneseTranslation(QCoreApplication& app);

}  // namespace mobstat::gui
