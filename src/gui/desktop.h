#pragma once
// The desktop program put together: the single-instance guard, the Qt host, the window over it
// and the view that draws it.

#include <QString>
#include <memory>
#include <string>

#include "gui/dialogs.h"
#include "gui/qt_host.h"
#include "gui/remembered_folder.h"
#include "gui/single_instance.h"
#include "gui/start_arguments.h"
#include "ui/main_window.h"

namespace mobstat::gui {

class MainView;

class Desktop {
 public:
  // `instanceFolder` holds the single-instance lock and socket (none: runs alone).
  explicit Desktop(Dialogs& dialogs, InstanceFolder instanceFolder = PrivateRuntimeFolder());
  ~Desktop();

  // Starts the window on the program folder and builds its view; false when the load closed
  // the window (hand-over or a failure box), and then there is no view. Why the window cannot
  // answer a second start, if it cannot, is told in a box once the event loop runs.
  bool start(const std::string& programDir);

  // The desktop program's start: hands over to a running instance first, then and telling it the
  // folder named, if one was; otherwise reads the original data from the folder named, else
  // from the one FindOriginalFolder gives, and remembers a folder that worked.
  bool run(const StartArguments& arguments, RememberedFolder& remembered);

  ui::QuarnMobStatDBCT* window() { return window_.get(); }
  MainView* view() { return view_.get(); }

 private:
  void tellInstanceProblem();
  void tellOfFolderNamed(const QString& folder);

  Dialogs& dialogs_;
  SingleInstance instance_;
  QtHost host_;
  std::unique_ptr<ui::QuarnMobStatDBCT> window_;
  std::unique_ptr<MainView> view_;
};

}  // namespace mobstat::gui
