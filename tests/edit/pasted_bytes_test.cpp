// A value pasted from the original and committed is the original's value: where the original
// file held bytes that code page 932 does not decode, the edit file gets those bytes, not the
// replacement characters they are shown as.

#include <gtest/gtest.h>

#include "db/columns.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::HeaderLine;
using testing::Record;

// A display name of bytes no code page 932 character has: 0x81 0x20 and 0xFF.
const std::string kOddName = "X\x81\x20\xFFY";

std::string WithName(const std::string& line, const std::string& name) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.find('"', open + 1);
  return line.substr(0, open + 1) + name + line.substr(close);
}

struct Case {
  const char* what;
  const char* shortcut;  // the paste of the page's row, or the rewrite of all rows
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

class PastedBytes : public ::testing::TestWithParam<Case> {};

TEST_P(PastedBytes, TheEditFileGetsTheOriginalsBytes) {
  testing::ScratchDir dir;
  const std::string crlf = "\r\n";
  dir.writeLines("mob_stat_db.txt", {HeaderLine()});
  const std::string header = dir.readBytes("mob_stat_db.txt");
  const std::string original = WithName(Record("1001", "名"), kOddName) + crlf;
  dir.writeBytes("mob_stat_db.txt", header + original);
  dir.writeBytes("edit/mob_stat_db.txt", header + Record("1001", "plain") + crlf);

  auto s = testing::Start(dir);
  ui::QuarnMobStatDBCT& w = *s->window;
  s->host.queueFile(dir.file("edit/mob_stat_db.txt"));
  ui::PressShortcut(w, "Ctrl+O");
  ASSERT_EQ(w.Label1L3->caption(), "1001");

  s->host.queueAnswer(ui::Answer::Yes);  // the rewrite asks first
  ui::PressShortcut(w, GetParam().shortcut);
  ui::PressShortcut(w, "Ctrl+S");
  ui::PressShortcut(w, "Ctrl+W");
  EXPECT_EQ(dir.readBytes("edit/mob_stat_db.txt"), header + original);
}

INSTANTIATE_TEST_SUITE_P(Cases, PastedBytes,
                         ::testing::Values(Case{"row paste", "Ctrl+E"},
                                           Case{"rewrite of all rows", "Ctrl+T"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.index == 0 ? "RowPaste" : "RewriteAll";
                         });

}  // namespace
}  // namespace mobstat
