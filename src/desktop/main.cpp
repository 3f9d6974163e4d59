// The desktop program: the window on the original data in the folder the command line names,
// else beside the executable, else in the folder the last start read it from or the user
// chooses.

#include <QApplication>
#include <QDir>

#include "gui/desktop.h"
#include "gui/main_view.h"
#include "gui/program_icon.h"
#include "gui/start_arguments.h"
#include "gui/translation.h"

int main(int argc, char* argv[]) {
  if (const auto status = mobstat::gui::AnswerHelpOrVersion(argc, argv)) return *status;
  QApplication app(argc, argv);
  mobstat::gui::InstallJapaneseTranslation(app);
  const mobstat::gui::StartArguments arguments =
      mobstat::gui::ParseStartArguments(app.arguments(), QCoreApplication::applicationDirPath());
  if (arguments.action != mobstat::gui::StartArguments::Action::Run)
    return mobstat::gui::PrintAnswer(arguments);
  QApplication::setWindowIcon(mobstat::gui::ProgramIcon());
  QGuiApplication::setDesktopFileName(mobstat::gui::DesktopEntryName());
  // The dialogs start in the home folder, not beside the program, where the first open would
  // offer the original data itself as the file to edit.
  mobstat::gui::QtDialogs dialogs(QDir::homePath());
  mobstat::gui::Desktop desktop(dialogs);
  mobstat::gui::RememberedFolder remembered;
  // A hand-over or a failure box closed the window: the program ends unseen.
  if (!desktop.run(arguments, remembered)) return 0;
  desktop.view()->showCentred();
  return app.exec();
}
