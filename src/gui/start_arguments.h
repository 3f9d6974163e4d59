#pragma once
// The desktop program's command line: an optional folder that holds the original data, --help
// and --version. Its texts are Japanese like the rest of the program.

#include <QString>
#include <QStringList>
#include <optional>

namespace mobstat::gui {

struct StartArguments {
  enum class Action { Run, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Run;
  // The folder the original data is read from, absolute: the one named, else the program's.
  QString dataFolder;
  // The help or version text for standard output, or for standard error why the arguments are
  // refused.
  QString message;
  // Whether the command line named the folder.
  bool folderNamed = false;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first. Without a
// folder argument the original data is read from `programFolder`.
StartArguments ParseStartArguments(const QStringList& arguments, const QString& programFolder);

// Prints the message where it belongs; the program's exit status.
int PrintAnswer(const StartArguments& arguments);

// Help and version answer before the application object exists, so that they work where no
// display can be opened: the exit status when the arguments ask for either, else nothing.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv);

}  // namespace mobstat::gui
