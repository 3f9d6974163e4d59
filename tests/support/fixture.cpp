/*
 * Turns UTF-8 record lines into database files in a throwaway folder and starts the main window on
 * that folder. Lines pass through the code page 932 encoder and are then written as raw bytes, so
 * a test can also write malformed content directly. Files are written before the window starts,
 * and a dialog's answer is queued in the host before the click that needs it.
 */
#include "support/fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "app/startup.h"
#include "db/cp932.h"
#include "ui/user_actions.h"

namespace mobstat::testing {

ScratchDir::ScratchDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("mobstat-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // With an error code a failed removal leaves the folder behind; an exception leaving a
  // destructor would end the whole test run.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ScratchDir::writeLines(const std::string& name, const std::vector<std::string>& lines) const {
  std::string bytes;
  for (const std::string& line : lines) bytes += db::cp932::Encode(line) + "\r\n";
  writeBytes(name, bytes);
}

void ScratchDir::writeBytes(const std::string& name, const std::string& bytes) const {
  std::filesystem::create_directories((path_ / name).parent_path());
  // Binary mode keeps CR LF as given; text mode on Windows would write CR CR LF.
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
}

std::string ScratchDir::readBytes(const std::string& name) const {
  // A missing file gives an empty string, the same as an empty file.
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Record(const std::string& id, const std::string& name,
                   const std::vector<std::string>& rest) {
  std::string line = id + ",Link" + id + ",\"" + name + "\"";
  for (std::size_t i = 0; i < 26; ++i) line += "," + (i < rest.size() ? rest[i] : "1");
  return line;
}

std::vector<std::string> WithCodes(const std::string& size, const std::string& race,
                                   const std::string& element, const std::string& mode) {
  // Index i lands in column i + 4, so 18 to 21 fill columns 22 to 25.
  std::vector<std::string> rest(26, "1");
  rest[18] = size;  // column 22 is the 19th of the 26 after the display name
  rest[19] = race;
  rest[20] = element;
  rest[21] = mode;
  return rest;
}

std::string HeaderLine() {
  return "ID,LinkName,\"Name\",LV,HP,SP,EXP,JEXP,Range1,ATK1,ATK2,DEF,MDEF,STR,AGI,VIT,INT,DEX,"
         "LUK,Range2,Range3,Scale,Race,Element,Mode,Speed,aDelay,aMotion,dMotion";
}

std::unique_ptr<StartedWindow> Start(const ScratchDir& dir) {
  // The host gets its final address before the window is started on it, and as the earlier member
  // it outlives the window.
  auto started = std::make_unique<StartedWindow>();
  started->window = app::StartMainWindow(started->host, dir.path().string());
  return started;
}

std::unique_ptr<StartedWindow> StartWithSameEdit(const ScratchDir& dir,
                                                 const std::vector<std::string>& lines) {
  dir.writeLines("mob_stat_db.txt", lines);
  dir.writeLines("edit/mob_stat_db.txt", lines);
  auto started = Start(dir);
  started->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::Click(*started->window, *started->window->munFileOpen);
  return started;
}

}  // namespace mobstat::testing
