#pragma once
// Start-up and shutdown of the main window.

#include <memory>
#include <string>

#include "ui/host.h"
#include "ui/main_window.h"

namespace mobstat::app {

// "Quarn ZivirudIdaduvUvivevuz ReruzavodaVidi（編集書換機能付き）  (Version. 1.01)OP版"
std::string MainCaption();

// Attaches every subsystem's handlers to the window's widgets.
void AttachHandlers(ui::QuarnMobStatDBCT& window);

// The load procedure: caption, hand-over to a running instance, the original data, the lists and
// selectors, page 1. A failure shows one box and closes the window.
void Load(ui::QuarnMobStatDBCT& window);

// A second start named the folder `otherFolder`, not this window's: tells the user in this
// window that it already runs on its own folder, and how to start on the other.
void TellOfStartOnOtherFolder(ui::QuarnMobStatDBCT& window, const std::string& otherFolder);

// Creates the window with its handlers and runs its load procedure. The window is closed
// afterwards when the program should end (hand-over or failure). An observer, when given, is
// told of every handler run from the load procedure on, and a change observer of every change.
std::unique_ptr<ui::QuarnMobStatDBCT> StartMainWindow(ui::Host& host, std::string programDir,
                                                      ui::HandlerObserver observer = {},
                                                      ui::ChangeObserver changes = {});

// The same with the original data read from `originalFile` rather than from "mob_stat_db.txt" in
// the program folder, or from `originalBytes` when given (the bytes of that file, already read):
// for the command line, whose ORIGINAL may have any name or be a pipe.
std::unique_ptr<ui::QuarnMobStatDBCT> StartMainWindowOn(ui::Host& host,
                                                        const std::string& originalFile,
                                                        const std::string* originalBytes = nullptr);

}  // namespace mobstat::app
