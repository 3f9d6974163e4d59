/*
 * Turns each script line into one call on the scripted host, the fault writer or the window, and
 * answers it with one JSON line. run() cuts off the first word, finds its row in the command
 * table, splits the rest by that row's signature and calls the member function; the returned
 * string is already JSON and goes out under "result". Events that the call sets off pass through
 * the same emit_ while it runs, so they come before its result. Commands that queue host replies
 * must come before the action that asks for them. User actions need an open window, looking
 * commands only a started one.
 */
#include "session.h"

#include <cerrno>
#include <exception>

#include "app/startup.h"
#include "command_line.h"
#include "comparison_dump.h"
#include "db/db_file.h"
#include "host_events.h"
#include "json.h"
#include "state_dump.h"
#include "ui/user_actions.h"

namespace mobstat::drive {

namespace {

using Args = std::vector<std::string>;

// Quoted here because run() puts a command's result into its line as it stands. Every value other
// than Done reads as "ignored", which is a result and not an error.
std::string Outcome(ui::ActionResult result) {
  return json::Quote(result == ui::ActionResult::Done ? "done" : "ignored");
}

std::string KindOf(const ui::Widget& w) {
  return std::string(ui::KindName(w.kind()));
}

}  // namespace

// One row of the command table. A handler may index its plain arguments and its text without a
// check, since splitting fails on a missing plain argument and gives an empty text when there is
// none. Optional arguments are the ones whose presence a handler must test.
struct Session::Command {
  std::string_view word;
  Signature signature;
  // Returns encoded JSON: a quoted string, an object, an array, a bool or null. A bare text
  // returned here would break the output line.
  std::string (Session::*run)(const Args&);
};

// Built at the first call and shared by all sessions, which works because the rows hold member
// pointers and no session state. A new command needs a row here and a member function of the same
// shape.
const std::vector<Session::Command>& Session::Commands() {
  static const std::vector<Command> commands = {
      {"start", {.text = true}, &Session::start},
      {"other-instance", {.plain = 1}, &Session::otherInstance},
      {"answer", {.plain = 1}, &Session::answer},
      {"file", {.text = true}, &Session::file},
      {"cancel", {}, &Session::cancel},
      {"listpage", {.plain = 1}, &Session::listpage},
      {"merge", {.plain = 1, .optional = 3}, &Session::merge},
      {"type", {.plain = 1, .text = true}, &Session::type},
      {"settext", {.plain = 1, .text = true}, &Session::settext},
      {"backspace", {.plain = 1, .optional = 1}, &Session::backspace},
      {"edit", {.plain = 3, .text = true}, &Session::edit},
      {"click", {.plain = 1}, &Session::click},
      {"key", {.plain = 1}, &Session::key},
      {"choose", {.plain = 2}, &Session::choose},
      {"close", {}, &Session::close},
      {"get", {.plain = 1}, &Session::get},
      {"window", {}, &Session::windowState},
      {"table", {.plain = 1}, &Session::table},
      {"editpath", {}, &Session::editpath},
      {"names", {}, &Session::names},
      {"diffs", {}, &Session::diffs},
      {"difflist", {.optional = 1, .text = true}, &Session::difflist},
      {"marks", {}, &Session::marks},
      {"handlers", {}, &Session::handlers},
      {"trace", {.plain = 1}, &Session::trace},
      {"inject-write-fault", {.plain = 1, .optional = 1}, &Session::injectWriteFault},
      {"inject-fsync-fault", {.plain = 1}, &Session::injectFsyncFault},
  };
  return commands;
}

// The listener keeps `this`, so the session must stay at one address for its whole life.
Session::Session(std::function<void(const std::string&)> emit) : emit_(std::move(emit)) {
  host_.listener = [this](const ui::HostEvent& event) { emit_(EventLine(event)); };
}

// The window may call back into the host while it goes away; nothing should print then.
Session::~Session() {
  // This body runs before the members are destroyed. window_ is declared after host_ and writer_
  // and so is destroyed before them; both must still exist while the window is torn down.
  host_.listener = nullptr;
  if (window_) window_->runner().setObserver(nullptr);
}

// Any error ends only this line: the script goes on with whatever state the command left. Events
// already emitted stay in the output ahead of the error line.
void Session::run(std::string_view line) {
  const CommandLine parts = SplitWord(line);
  std::string result;
  try {
    const Command* command = nullptr;
    // The words in the table are unique, so going on after a match changes nothing. The pointer
    // stays valid because the table is static.
    for (const Command& c : Commands())
      if (c.word == parts.word) command = &c;
    if (!command) {
      emit_(json::Object().add("error", json::Quote("unknown command: " + parts.word)).str());
      return;
    }
    // A wrong argument count or a bad escape throws here, before the handler has touched anything.
    const Args args = SplitArguments(parts.rest, command->signature);
    result = (this->*command->run)(args);
  } catch (const CommandError& error) {
    emit_(json::Object().add("error", json::Quote(parts.word + ": " + error.what())).str());
    return;
  } catch (const std::exception& e) {
    // The window's own code let an exception through: report it and go on, so the script's
    // later lines still show what state it left.
    emit_(json::Object()
              .add("error", json::Quote("uncaught exception: " + std::string(e.what())))
              .str());
    return;
  }
  // Added without quoting: a handler that returned "done" with its quotes gives {"result":"done"},
  // and one that returned null gives {"result":null}.
  emit_(json::Object().add("result", result).str());
}

// Tests the window and not startRan_, so a start that ran but gave no window also counts as not
// started.
ui::QuarnMobStatDBCT& Session::started() {
  if (!window_) throw CommandError("not started");
  return *window_;
}

ui::QuarnMobStatDBCT& Session::open() {
  ui::QuarnMobStatDBCT& window = started();
  if (!window.isOpen()) throw CommandError("the window is closed");
  return window;
}

// Goes through open(), so after the window has closed even a correct name is an error here, while
// `get` still finds it. Once this returns, callers may use *window_ directly.
ui::Widget& Session::widget(std::string_view name) {
  ui::Widget* w = open().find(name);
  if (!w) throw CommandError("unknown widget " + std::string(name));
  return *w;
}

ui::TextBox& Session::textBox(std::string_view name) {
  ui::Widget& w = widget(name);
  // This check is what makes the cast below valid; a new caller that needs another kind has to
  // make its own.
  if (w.kind() != ui::Kind::TextBox)
    throw CommandError(std::string(name) + " is a " + KindOf(w) + ", not a textbox");
  return static_cast<ui::TextBox&>(w);
}

std::string Session::start(const Args& args) {
  if (startRan_) throw CommandError("already started");
  if (args[0].empty()) throw CommandError("missing DIR");
  // Set before the window is made, so a start that throws or gives no window cannot be tried
  // again. The missing DIR error above comes earlier and leaves start available.
  startRan_ = true;
  // The observers go in as arguments because handlers already run during the start; installed
  // afterwards, they would miss those. The writer is attached only after the call returns.
  window_ = app::StartMainWindow(host_, args[0], traceObserver(), changeObserver());
  if (window_) window_->fileWriter = &writer_;
  // False covers both no window at all and a window that closed itself while starting.
  return json::Bool(window_ && window_->isOpen());
}

std::string Session::otherInstance(const Args& args) {
  // A start that failed also shuts this command out, since startRan_ stays set.
  if (startRan_) throw CommandError("must come before start");
  using Other = ui::ScriptedHost::OtherInstance;
  if (args[0] == "none")
    host_.setOtherInstance(Other::None);
  else if (args[0] == "normal")
    host_.setOtherInstance(Other::Normal);
  else if (args[0] == "minimised")
    host_.setOtherInstance(Other::Minimised);
  else
    throw CommandError("expected none, normal or minimised, not " + args[0]);
  return json::kNull;
}

std::string Session::answer(const Args& args) {
  if (args[0] == "yes")
    host_.queueAnswer(ui::Answer::Yes);
  else if (args[0] == "no")
    host_.queueAnswer(ui::Answer::No);
  else if (args[0] == "cancel")
    host_.queueAnswer(ui::Answer::Cancel);
  else
    throw CommandError("expected yes, no or cancel, not " + args[0]);
  return json::kNull;
}

std::string Session::file(const Args& args) {
  // The whole rest of the line is the name, so a path with spaces needs no quotes. An empty one is
  // queued too, without an error.
  host_.queueFile(args[0]);
  return json::kNull;
}

std::string Session::cancel(const Args&) {
  host_.queueCancel();
  return json::kNull;
}

std::string Session::listpage(const Args& args) {
  host_.queueListPage(ParseInteger(args[0], "PAGE"));
  return json::kNull;
}

namespace {

// The script's word "upstream" stands for MergeSide::Original, the side whose table the `table`
// command calls "original".
ui::MergeSide SideOf(const std::string& word) {
  if (word == "edit") return ui::MergeSide::Edit;
  if (word == "upstream") return ui::MergeSide::Original;
  throw CommandError("expected edit or upstream, not " + word);
}

// The table only limits merge to one to four arguments, so each form checks its own count before
// indexing. The form's word is counted: `merge apply edit drop` has three.
void ExpectCount(const Args& args, std::size_t least, std::size_t most, const char* usage) {
  if (args.size() < least || args.size() > most) throw CommandError(std::string("usage: ") + usage);
}

}  // namespace

std::string Session::merge(const Args& args) {
  if (args[0] == "apply") {
    ExpectCount(args, 2, 3, "merge apply edit|upstream [drop]");
    if (args.size() == 3 && args[2] != "drop") throw CommandError("expected drop, not " + args[2]);
    // A third argument can only be "drop" after the check above, so its presence alone is the
    // flag.
    host_.queueMergeApply(SideOf(args[1]), args.size() == 3);
  } else if (args[0] == "resolve") {
    ExpectCount(args, 4, 4, "merge resolve ID COLUMN edit|upstream");
    const int column = ParseInteger(args[2], "COLUMN");
    // Columns count from 1, as in the table: 1 and 29 pass, 0 and 30 do not. The ID is handed on
    // as text, unchecked.
    if (column < 1 || column > db::kColumnCount) throw CommandError("COLUMN must be 1 to 29");
    host_.queueMergeResolve(args[1], column, SideOf(args[3]));
  } else if (args[0] == "cancel") {
    ExpectCount(args, 1, 1, "merge cancel");
    host_.queueMergeCancel();
  } else {
    throw CommandError("expected apply, resolve or cancel, not " + args[0]);
  }
  return json::kNull;
}

std::string Session::type(const Args& args) {
  ui::TextBox& box = textBox(args[0]);
  return Outcome(ui::TypeText(*window_, box, args[1]));
}

std::string Session::settext(const Args& args) {
  ui::TextBox& box = textBox(args[0]);
  return Outcome(ui::ReplaceText(*window_, box, args[1]));
}

std::string Session::backspace(const Args& args) {
  ui::TextBox& box = textBox(args[0]);
  // `backspace Text1NS` means one press. A count of 0 is accepted and passed on.
  const int times = args.size() > 1 ? ParseInteger(args[1], "N") : 1;
  if (times < 0) throw CommandError("N must not be negative");
  return Outcome(ui::Backspace(*window_, box, times));
}

// One edit anywhere in the box, as a key typed at the caret or a paste over a selection makes
// it: the same entry point the desktop binding feeds, which type, settext and backspace use too.
std::string Session::edit(const Args& args) {
  ui::TextBox& box = textBox(args[0]);
  const int from = ParseInteger(args[1], "FROM");
  const int removed = ParseInteger(args[2], "REMOVED");
  // Only negative numbers are stopped here; a position or length past the end of the text reaches
  // EnterText as given. FROM 2, REMOVED 3 and the text ab replace three characters from position 2
  // with ab.
  if (from < 0 || removed < 0) throw CommandError("FROM and REMOVED must not be negative");
  return Outcome(ui::EnterText(*window_, box, {from, removed, args[3]}));
}

std::string Session::click(const Args& args) {
  ui::Widget& w = widget(args[0]);
  using ui::Kind;
  const Kind kind = w.kind();
  if (kind != Kind::Button && kind != Kind::MenuItem && kind != Kind::Menu &&
      kind != Kind::CheckBox)
    throw CommandError(args[0] + " is a " + KindOf(w) +
                       ", not a button, menu, menu item or check box");
  return Outcome(ui::Click(*window_, w));
}

std::string Session::key(const Args& args) {
  // Takes no widget name, so it asks for the open window itself. The shortcut's text is not
  // checked here.
  return Outcome(ui::PressShortcut(open(), args[0]));
}

std::string Session::choose(const Args& args) {
  ui::Widget& w = widget(args[0]);
  // Both kinds are cast to their common base ItemList below. The index is not checked against the
  // list's length here.
  if (w.kind() != ui::Kind::ListBox && w.kind() != ui::Kind::ComboBox)
    throw CommandError(args[0] + " is a " + KindOf(w) + ", not a listbox or combobox");
  const int index = ParseInteger(args[1], "INDEX");
  return Outcome(ui::Choose(*window_, static_cast<ui::ItemList&>(w), index));
}

std::string Session::close(const Args&) {
  return Outcome(ui::CloseBox(open()));
}

std::string Session::get(const Args& args) {
  // Uses started() and not widget(), so the state can still be read after the window closes.
  const ui::Widget* w = started().find(args[0]);
  if (!w) throw CommandError("unknown widget " + args[0]);
  return WidgetState(*w);
}

std::string Session::windowState(const Args&) {
  return WindowState(started());
}

std::string Session::table(const Args& args) {
  if (args[0] == "original") return TableRows(started().originalTable);
  if (args[0] == "edit") return TableRows(started().editTable);
  throw CommandError("expected original or edit, not " + args[0]);
}

std::string Session::editpath(const Args&) {
  // An empty path comes out as "", whereas the `window` command shows an empty file name as null.
  return json::Quote(started().editPath);
}

std::string Session::names(const Args&) {
  return WidgetNames(started());
}

std::string Session::diffs(const Args&) {
  return Differences(started());
}

std::string Session::difflist(const Args& args) {
  // Without arguments the optional word is absent and args[0] is the empty text. With `csv PATH`
  // the word takes args[0] and the path moves to args[1].
  if (args[0].empty()) return DifferenceListRows(started());
  if (args[0] != "csv") throw CommandError("expected csv PATH, not " + args[0]);
  if (args[1].empty()) throw CommandError("missing PATH");
  return DifferenceListExport(started(), args[1]);
}

std::string Session::marks(const Args&) {
  return MarkedWidgets(started());
}

std::string Session::handlers(const Args&) {
  return BindingTable(started());
}

// Reads the flag when it is called, not when a handler runs, so a changed flag has no effect until
// a new observer is installed.
ui::HandlerObserver Session::traceObserver() {
  if (!tracing_) return {};
  return [this](const ui::Widget& widget, ui::Event on, std::string_view handler, int depth) {
    emit_(HandlerLine(widget, on, handler, depth));
  };
}

ui::ChangeObserver Session::changeObserver() {
  if (!tracingChanges_) return {};
  return [this](const ui::Widget& widget) { emit_(ChangeLine(widget)); };
}

// Allowed before start too, so that the load procedure's handlers can be traced.
std::string Session::trace(const Args& args) {
  // "on" traces handlers only, "all" adds value changes and "off" stops both. An unknown word
  // throws before either flag changes.
  if (args[0] == "on" || args[0] == "all" || args[0] == "off") {
    tracing_ = args[0] != "off";
    tracingChanges_ = args[0] == "all";
  } else {
    throw CommandError("expected on, all or off, not " + args[0]);
  }
  // Before start there is no runner yet: the flags are kept, and start builds its observers from
  // them.
  if (window_) {
    window_->runner().setObserver(traceObserver());
    window_->runner().setChangeObserver(changeObserver());
  }
  return json::kNull;
}

namespace {

// The errno values the fault commands take; 0 for "none".
int FaultErrno(const std::string& name, std::string_view command) {
  // Scripts name the errors because errno numbers differ between platforms.
  static const std::pair<std::string_view, int> kNames[] = {
      {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EIO", EIO}, {"EINVAL", EINVAL}, {"none", 0}};
  for (const auto& [word, err] : kNames)
    if (word == name) return err;
  throw CommandError("expected ENOSPC, EDQUOT, EIO, EINVAL or none for " + std::string(command) +
                     ", not " + name);
}

}  // namespace

// Every write of a file's data by Save, Save As and the add command fails from now on as a full
// or broken disk makes it fail, after N bytes of it (default 0), until `none`. Allowed before
// start too, and it lasts for the rest of the run.
std::string Session::injectWriteFault(const Args& args) {
  const int err = FaultErrno(args[0], "inject-write-fault");
  int after = 0;
  if (args.size() > 1) {
    after = ParseInteger(args[1], "byte count");
    // Must come before the cast below, which would turn -1 into a huge byte count.
    if (after < 0) throw CommandError("byte count must not be negative");
  }
  // The writer belongs to the session, so a fault set before start is already in place when start
  // hands the writer to the window.
  writer_.failWrites(err, static_cast<std::size_t>(after));
  return json::kNull;
}

// Every flush of written data to disk fails from now on, until `none`.
std::string Session::injectFsyncFault(const Args& args) {
  writer_.failSyncs(FaultErrno(args[0], "inject-fsync-fault"));
  return json::kNull;
}

}  // namespace mobstat::drive
