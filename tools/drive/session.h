#pragma once
// One driver run: the scripted host, the window once started, and the commands on them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "faulty_writer.h"
#include "ui/main_window.h"
#include "ui/scripted_host.h"

namespace mobstat::drive {

class Session {
 public:
  // `emit` receives every output line (events and results) as it is made.
  explicit Session(std::function<void(const std::string&)> emit);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  // Runs one script line that is neither blank nor a comment: its event lines, then its one
  // result or error line.
  void run(std::string_view line);

 private:
  struct Command;
  static const std::vector<Command>& Commands();

  // Set-up and host scripting.
  std::string start(const std::vector<std::string>& args);
  std::string otherInstance(const std::vector<std::string>& args);
  std::string answer(const std::vector<std::string>& args);
  std::string file(const std::vector<std::string>& args);
  std::string cancel(const std::vector<std::string>& args);
  std::string listpage(const std::vector<std::string>& args);
  std::string merge(const std::vector<std::string>& args);
  // What the user does.
  std::string type(const std::vector<std::string>& args);
  std::string settext(const std::vector<std::string>& args);
  std::string backspace(const std::vector<std::string>& args);
  std::string edit(const std::vector<std::string>& args);
  std::string click(const std::vector<std::string>& args);
  std::string key(const std::vector<std::string>& args);
  std::string choose(const std::vector<std::string>& args);
  std::string close(const std::vector<std::string>& args);
  // Looking.
  std::string get(const std::vector<std::string>& args);
  std::string windowState(const std::vector<std::string>& args);
  std::string table(const std::vector<std::string>& args);
  std::string editpath(const std::vector<std::string>& args);
  std::string names(const std::vector<std::string>& args);
  std::string diffs(const std::vector<std::string>& args);
  std::string difflist(const std::vector<std::string>& args);
  std::string marks(const std::vector<std::string>& args);
  std::string handlers(const std::vector<std::string>& args);
  std::string trace(const std::vector<std::string>& args);
  // Faults for tests (docs/driver.md).
  std::string injectWriteFault(const std::vector<std::string>& args);
  std::string injectFsyncFault(const std::vector<std::string>& args);

  // The window, for looking: there once started, also after it closed.
  ui::QuarnMobStatDBCT& started();
  // The window, for a user action: started and still open.
  ui::QuarnMobStatDBCT& open();
  // The widget of that name, for a user action.
  ui::Widget& widget(std::string_view name);
  ui::TextBox& textBox(std::string_view name);
  // Prints each handler run as an event line; empty while the trace is off.
  ui::HandlerObserver traceObserver();
  // Prints each value change as an event line; empty unless the trace is on for all.
  ui::ChangeObserver changeObserver();

  std::function<void(const std::string&)> emit_;
  ui::ScriptedHost host_;
  FaultyWriter writer_;
  std::unique_ptr<ui::QuarnMobStatDBCT> window_;
  bool startRan_ = false;
  bool tracing_ = false;
  bool tracingChanges_ = false;
};

}  // namespace mobstat::drive
