/*
 * Prepares databases by running an external generator as a child process, and drives a headless
 * window over them through keyboard shortcuts. Generated files live under one temporary folder per
 * process and are remembered by monster count, so a second request for the same count costs only a
 * map lookup. A session runs in the order Start, OpenEdit, RewriteAll, Save. Each step throws
 * std::runtime_error when its check fails, so a benchmark does not go on to time a step that did
 * not happen.
 */
#include "fixture.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/startup.h"
#include "ui/user_actions.h"

extern char** environ;

namespace mobstat::bench {

namespace fs = std::filesystem;

namespace {

std::string GeneratorPath() {
  if (const char* path = std::getenv("MOBSTAT_GEN_SAMPLE")) return path;
  return MOBSTAT_GEN_SAMPLE_PATH;
}

// Blocks until the child ends; a non-zero exit status or death by a signal both throw. posix_spawn
// does not search PATH, so args[0] has to be a path to the program.
void Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " failed");
}

// One folder for the whole process, removed when it ends.
class TempRoot {
 public:
  TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "mobstat-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempRoot() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& Root() {
  static TempRoot root;
  return root.path();
}

}  // namespace

void Generate(int count, const std::string& programDir) {
  fs::create_directories(fs::path(programDir) / "edit");
  const std::string gen = GeneratorPath();
  const std::string n = std::to_string(count);
  Run({gen, "--count", n, "--first-id", "1000", programDir + "/mob_stat_db.txt"});
  Run({gen, "--count", n, "--first-id", "1000", "--edit", "--shuffle", "7",
       programDir + "/edit/mob_stat_db.txt"});
}

const Databases& Generated(int count) {
  static std::map<int, Databases> made;
  auto it = made.find(count);
  if (it != made.end()) return it->second;
  Databases d;
  d.count = count;
  d.programDir = (Root() / std::to_string(count)).string();
  d.original = d.programDir + "/mob_stat_db.txt";
  d.edit = d.programDir + "/edit/mob_stat_db.txt";
  Generate(count, d.programDir);
  // Reached only if Generate did not throw, so a failed count is not remembered and is tried
  // again. Map nodes stay put on later inserts, so references handed out earlier remain valid.
  return made.emplace(count, d).first->second;
}

// The name must not be "edit": that is the source's own folder, and the file would be copied onto
// itself.
std::string ScratchCopyOfEdit(int count, const std::string& name) {
  const fs::path dir = Root() / std::to_string(count) / name;
  fs::create_directories(dir);
  const fs::path copy = dir / "mob_stat_db.txt";
  fs::copy_file(Generated(count).edit, copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

void Expect(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

std::unique_ptr<Session> Start(const std::string& programDir) {
  auto s = std::make_unique<Session>();
  s->window = app::StartMainWindow(s->host, programDir);
  Expect(s->window && s->window->isOpen(), "the window did not open on " + programDir);
  return s;
}

void OpenEdit(Session& s, const std::string& path) {
  s.host.queueFile(path);
  ui::PressShortcut(*s.window, "Ctrl+O");
  // Header line included, as the list holds every row read.
  Expect(s.window->List1L3->count() == s.window->editTable.rowCount() &&
             s.window->editTable.rowCount() > 1 && s.window->editPath == path,
         "the edit file was not opened: " + path);
  // Save requires an empty event list, so events left from opening would make it throw.
  s.host.clearEvents();
}

void RewriteAll(Session& s) {
  s.host.queueAnswer(ui::Answer::Yes);
  Expect(ui::PressShortcut(*s.window, "Ctrl+T") == ui::ActionResult::Done, "Ctrl+T was refused");
  s.host.clearEvents();
}

void Save(Session& s) {
  Expect(ui::PressShortcut(*s.window, "Ctrl+W") == ui::ActionResult::Done, "Ctrl+W was refused");
  Expect(s.host.events().empty(), "saving showed a message");
}

long PeakKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this in KiB; it is a high-water mark that never falls, so a later reading includes
  // earlier steps.
  return usage.ru_maxrss;
}

}  // namespace mobstat::bench
