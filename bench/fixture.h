#pragma once
// Shared by the benchmarks: generated databases in a temporary folder, and the headless window
// driven through the user actions, as the driver drives it.

#include <memory>
#include <string>

#include "ui/main_window.h"
#include "ui/scripted_host.h"

namespace mobstat::bench {

// An original database of `count` monsters (Mob IDs from 1000) as "mob_stat_db.txt" in
// `programDir`, and an edit file of the same monsters in another order.
struct Databases {
  int count = 0;
  std::string programDir;
  std::string original;
  std::string edit;
};

// Made by the generator on first use, once per process; the folder goes when the process ends.
const Databases& Generated(int count);

// A fresh copy of the edit file under its own name, for a benchmark that saves over it.
std::string ScratchCopyOfEdit(int count, const std::string& name);

// Makes the databases with the generator into `programDir` (and its "edit" folder).
void Generate(int count, const std::string& programDir);

// The host outlives the window, which keeps a reference to it.
struct Session {
  ui::ScriptedHost host;
  std::unique_ptr<ui::QuarnMobStatDBCT> window;
};

// Starts the window on the original database; throws std::runtime_error when it did not open.
std::unique_ptr<Session> Start(const std::string& programDir);
// Ctrl+O with `path` chosen in the dialog; throws when the edit Mob IDs were not listed.
void OpenEdit(Session& s, const std::string& path);
// Ctrl+T answered Yes.
void RewriteAll(Session& s);
// Ctrl+W.
void Save(Session& s);
// Throws std::runtime_error with `what` unless `ok`.
void Expect(bool ok, const std::string& what);

// Peak resident set of this process so far, in KiB.
long PeakKib();

}  // namespace mobstat::bench
