#pragma once
// Test support: a scratch program folder with database files written from UTF-8 lines, and a
// window started on it with a scripted host.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/main_window.h"
#include "ui/scripted_host.h"

namespace mobstat::testing {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes the lines, encoded in code page 932, each ended by CR LF.
  void writeLines(const std::string& name, const std::vector<std::string>& lines) const;
  void writeBytes(const std::string& name, const std::string& bytes) const;
  std::string readBytes(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// A saved line of 29 fields: id, link name, display name (quoted), then `rest` (26 values; the
// missing ones are "1").
std::string Record(const std::string& id, const std::string& name,
                   const std::vector<std::string>& rest = {});
// The rest of a record with its size, race, element and mode codes set.
std::vector<std::string> WithCodes(const std::string& size, const std::string& race,
                                   const std::string& element, const std::string& mode);
std::string HeaderLine();

struct StartedWindow {
  ui::ScriptedHost host;
  std::unique_ptr<ui::QuarnMobStatDBCT> window;
};
std::unique_ptr<StartedWindow> Start(const ScratchDir& dir);
// The same lines as the original and as the edit file "edit/mob_stat_db.txt"; the window
// started on them with that edit file opened.
std::unique_ptr<StartedWindow> StartWithSameEdit(const ScratchDir& dir,
                                                 const std::vector<std::string>& lines);

}  // namespace mobstat::testing
