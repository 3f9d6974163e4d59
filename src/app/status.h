#pragma once
// What the window's status bar shows, as texts of the model: the binding draws them and keeps
// none of its own.

#include <string>

#include "ui/main_window.h"

namespace mobstat::app {

struct StatusTexts {
  std::string editFile;  // the edit file's whole path, "" before any open
  std::string unsaved;  // "未保存の変更あり" while the edit data holds changes no save wrote
  std::string lastWrite;  // the last command that wrote a file, and when: "保存しました 12:03"
};

StatusTexts StatusOf(ui::QuarnMobStatDBCT& window);

}  // namespace mobstat::app
