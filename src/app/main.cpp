// The desktop program: the window on the original data beside the executable.

#include <QApplication>
#include <QDir>

#include "gui/desktop.h"
#include "gui/main_view.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString programDir = QCoreApplication::applicationDirPath();
  // The dialogs start in the home folder, not beside the program, where the first open would
  // offer the original data itself as the file to edit.
  mobstat::gui::QtDialogs dialogs(QDir::homePath());
  mobstat::gui::Desktop desktop(dialogs);
  // A hand-over or a failure box closed the window: the program ends unseen.
  if (!desktop.start(programDir.toStdString())) return 0;
  desktop.view()->showCentred();
  return app.exec();
}
