/*
 * Puts the desktop program together and settles whether this start opens a window or hands over to
 * a running instance. run() tries for the instance lock first, then picks the data folder and
 * calls start(), which builds the window and, only if that stayed open, the view. The host and the
 * instance guard both hold a pointer to that view, so start() sets it and the destructor clears
 * it.
 */
#include "gui/desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/startup.h"
#include "gui/main_view.h"
#include "gui/start_folder.h"

namespace mobstat::gui {

Desktop::Desktop(Dialogs& dialogs, InstanceFolder instanceFolder)
    : dialogs_(dialogs), instance_(std::move(instanceFolder)), host_(dialogs, instance_) {}

Desktop::~Desktop() {
  // Members are destroyed in reverse order, the view before the host and the guard, so both drop
  // their pointer to it here.
  host_.setView(nullptr);
  instance_.setWindow(nullptr);
}

bool Desktop::start(const std::string& programDir) {
  window_ = app::StartMainWindow(host_, programDir);
  if (!window_->isOpen()) return false;
  view_ = std::make_unique<MainView>(*window_);
  host_.setView(view_.get());
  instance_.setWindow(view_.get());
  instance_.setOnFolderNamed([this](const QString& folder) { tellOfFolderNamed(folder); });
  // The view is the timer's context object: if it is destroyed before the event loop runs, the
  // call is dropped.
  if (!instance_.problem().isEmpty())
    QTimer::singleShot(0, view_.get(), [this] { tellInstanceProblem(); });
  return true;
}

bool Desktop::run(const StartArguments& arguments, RememberedFolder& remembered) {
  // A second start asks nothing: it hands over at once.
  if (!instance_.acquire()) {
    start(arguments.dataFolder.toStdString());
    // Percent-encoding keeps the request plain ASCII: a folder "/a b" is sent as "folder
    // %2Fa%20b".
    if (arguments.folderNamed)
      instance_.ask(QStringLiteral("folder ") +
                    QString::fromUtf8(arguments.dataFolder.toUtf8().toPercentEncoding()));
    return false;
  }
  const QString folder = arguments.folderNamed
                             ? arguments.dataFolder
                             : FindOriginalFolder(arguments.dataFolder, remembered, dialogs_);
  if (!start(folder.toStdString())) return false;
  remembered.remember(folder);
  return true;
}

namespace {

bool SameFolder(const QString& a, const QString& b) {
  const QFileInfo first(a);
  const QFileInfo second(b);
  // The canonical path resolves links and "..", and is empty for a path that does not exist. Only
  // then are the cleaned absolute paths compared as text.
  const QString canonical = first.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical == second.canonicalFilePath();
  return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

}  // namespace

void Desktop::tellOfFolderNamed(const QString& folder) {
  if (!window_ || !window_->isOpen()) return;
  if (SameFolder(folder, QString::fromStdString(window_->programDir()))) return;
  app::TellOfStartOnOtherFolder(*window_, QDir::toNativeSeparators(folder).toStdString());
  if (window_->isOpen()) view_->sync();
}

void Desktop::tellInstanceProblem() {
  view_->sync();
  dialogs_.showMessage(view_.get(), {"二重起動の確認",
                                     instance_.problem().toStdString() +
                                         "\r\nこのため、二重起動を確かめずに起動しました。",
                                     ui::Icon::Warning, ui::Buttons::Ok});
}

}  // namespace mobstat::gui
