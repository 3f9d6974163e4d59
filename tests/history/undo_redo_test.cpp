// Undo and redo in the window: every kind of change as one step, put back exactly (the whole table
// and the bytes a save writes), the page and panes as showing them by hand leaves them, the menu
// items, and the saved point.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/cp932.h"
#include "db/db_file.h"
#include "differences/differences.h"
#include "edit/unsaved.h"
#include "support/fixture.h"
#include "ui/user_actions.h"

namespace mobstat {
namespace {

using testing::HeaderLine;
using testing::Record;
using testing::WithCodes;

// Four monsters; the edit file differs from the original in HP and codes, and the display
// name of 1003 is bytes code page 932 does not decode, so only kept bytes write it back.
struct Files {
  testing::ScratchDir dir;
  Files() {
    std::string original, edit;
    const auto line = [](std::string& out, const std::string& utf8) {
      out += db::cp932::Encode(utf8) + "\r\n";
    };
    line(original, HeaderLine());
    line(edit, HeaderLine());
    const char* names[] = {"一", "二", "三", "四"};
    for (int k = 0; k < 4; ++k) {
      const std::string id = std::to_string(1001 + k);
      line(original, Record(id, names[k], WithCodes("1", "2", "20", "1")));
      std::vector<std::string> rest =
          WithCodes(k == 1 ? "02" : "0", "3", "21", k == 1 ? "05" : "2");
      rest[1] = std::to_string(700 + k);  // HP
      if (k == 2) {
        std::string bytes = db::cp932::Encode(Record(id, "@@", rest)) + "\r\n";
        edit += bytes.replace(bytes.find("@@"), 2, "\x81\xFF");
      } else {
        line(edit, Record(id, names[k], rest));
      }
    }
    dir.writeBytes("mob_stat_db.txt", original);
    dir.writeBytes("edit/mob_stat_db.txt", edit);
  }
  std::string editFile() const { return dir.file("edit/mob_stat_db.txt"); }
};

std::unique_ptr<testing::StartedWindow> Open(const Files& f) {
  auto s = testing::Start(f.dir);
  s->host.queueFile(f.editFile());
  ui::Click(*s->window, *s->window->munFileOpen);
  return s;
}

// What a save would write.
std::string SavedBytes(const db::MonsterTable& t) {
  std::string out;
  for (int row = 1; row <= t.rowCount(); ++row) db::AppendSavedLine(out, t, row);
  return out;
}

std::vector<std::vector<std::string>> Values(const db::MonsterTable& t) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 1; row <= t.rowCount(); ++row) {
    rows.emplace_back();
    for (int column = 1; column <= db::kColumnCount; ++column)
      rows.back().emplace_back(t.value(row, column));
  }
  return rows;
}

// Every widget's state, the marks on the edit pane and the list of differences: what the user
// sees. The history's own items are left out; they are looked at apart.
std::string Seen(ui::QuarnMobStatDBCT& w) {
  std::string s;
  for (const ui::Widget* widget : w.widgets()) {
    if (widget == w.mnuUndo || widget == w.mnuRedo) continue;
    s += widget->name() + (widget->enabled() ? "+" : "-");
    switch (widget->kind()) {
      case ui::Kind::TextBox:
        s += static_cast<const ui::TextBox*>(widget)->text();
        break;
      case ui::Kind::Label:
        s += static_cast<const ui::Label*>(widget)->caption();
        break;
      case ui::Kind::ListBox:
      case ui::Kind::ComboBox: {
        const auto* list = static_cast<const ui::ItemList*>(widget);
        s += std::to_string(list->selectedIndex()) + "/" + std::to_string(list->count());
        break;
      }
      case ui::Kind::CheckBox:
        s += std::to_string(static_cast<const ui::CheckBox*>(widget)->value());
        break;
      case ui::Kind::MenuItem:
        s += static_cast<const ui::MenuItem*>(widget)->checked() ? "v" : "";
        break;
      default:
        break;
    }
    s += "\n";
  }
  for (const differences::Mark& mark : differences::EditPaneMarks(w))
    s += "mark " + mark.widget->name() + " " + mark.tooltip + "\n";
  s += differences::DifferenceListCsv(differences::DifferenceList(w));
  return s;
}

// The page shown by hand: another page first, then this one.
std::string SeenByHand(ui::QuarnMobStatDBCT& w, int page) {
  ui::ReplaceText(w, *w.Text0, page == 1 ? "2" : "1");
  ui::ReplaceText(w, *w.Text0, std::to_string(page));
  return Seen(w);
}

struct StepCase {
  const char* name;
  int startPage;
  std::function<void(testing::StartedWindow&)> act;
  int endPage;
  const char* undoCaption;
};

TEST(UndoRedo, EachKindOfChangeIsOneStepThatRoundTripsExactly) {
  const std::vector<StepCase> cases = {
      {"a commit", 1,
       [](testing::StartedWindow& s) {
         ui::ReplaceText(*s.window, *s.window->Text1[2], "999");
         ui::PressShortcut(*s.window, "Ctrl+S");
       },
       1, "元に戻す: 更新 (1001)"},
      {"a row paste and its commit", 2,
       [](testing::StartedWindow& s) {
         ui::Click(*s.window, *s.window->mnuKakikae[5]);   // HP
         ui::Click(*s.window, *s.window->mnuKakikae[25]);  // mode code
         ui::PressShortcut(*s.window, "Ctrl+E");
         ui::PressShortcut(*s.window, "Ctrl+S");
       },
       2, "元に戻す: 更新 (1002)"},
      {"a commit over kept file bytes and a mode box", 3,
       [](testing::StartedWindow& s) {
         ui::ReplaceText(*s.window, *s.window->Text1N, "新しい名前");
         ui::Click(*s.window, *s.window->Check1[4]);
         ui::Click(*s.window, *s.window->Command2);
       },
       3, "元に戻す: 更新 (1003)"},
      {"the rewrite of all rows", 2,
       [](testing::StartedWindow& s) {
         ui::Click(*s.window, *s.window->mnuChackAll);
         s.host.queueAnswer(ui::Answer::Yes);
         ui::PressShortcut(*s.window, "Ctrl+T");
       },
       4, "元に戻す: 全ての行を自動で一気に書換"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Files f;
    auto s = Open(f);
    ui::QuarnMobStatDBCT& w = *s->window;
    ui::ReplaceText(w, *w.Text0, std::to_string(c.startPage));
    const auto valuesBefore = Values(w.editTable);
    const std::string bytesBefore = SavedBytes(w.editTable);
    EXPECT_EQ(bytesBefore, f.dir.readBytes("edit/mob_stat_db.txt"));
    EXPECT_FALSE(w.mnuUndo->enabled());
    EXPECT_EQ(w.mnuUndo->caption(), "元に戻す");

    c.act(*s);
    const auto valuesAfter = Values(w.editTable);
    const std::string bytesAfter = SavedBytes(w.editTable);
    ASSERT_NE(bytesAfter, bytesBefore);
    ASSERT_TRUE(w.mnuUndo->enabled());
    EXPECT_EQ(w.mnuUndo->caption(), c.undoCaption);
    EXPECT_FALSE(w.mnuRedo->enabled());
    EXPECT_TRUE(edit::HasUnsavedChanges(w));

    // Elsewhere, then undo: the table as before, the page the step began on, seen as by hand.
    ui::ReplaceText(w, *w.Text0, c.startPage == 4 ? "1" : "4");
    ASSERT_EQ(ui::PressShortcut(w, "Ctrl+Z"), ui::ActionResult::Done);
    EXPECT_EQ(Values(w.editTable), valuesBefore);
    EXPECT_EQ(SavedBytes(w.editTable), bytesBefore);
    EXPECT_EQ(w.Text0->text(), std::to_string(c.startPage));
    const std::string seenAfterUndo = Seen(w);
    EXPECT_EQ(seenAfterUndo, SeenByHand(w, c.startPage));
    EXPECT_FALSE(w.mnuUndo->enabled());
    EXPECT_EQ(w.mnuRedo->caption(), std::string(c.undoCaption).replace(0, 12, "やり直し"));
    EXPECT_FALSE(edit::HasUnsavedChanges(w));

    // Redo: the table as the step left it, on the page it ended on.
    ui::ReplaceText(w, *w.Text0, c.endPage == 1 ? "2" : "1");
    ASSERT_EQ(ui::PressShortcut(w, "Ctrl+Shift+Z"), ui::ActionResult::Done);
    EXPECT_EQ(Values(w.editTable), valuesAfter);
    EXPECT_EQ(SavedBytes(w.editTable), bytesAfter);
    EXPECT_EQ(w.Text0->text(), std::to_string(c.endPage));
    EXPECT_EQ(Seen(w), SeenByHand(w, c.endPage));

    // Undo once more with the page on display already, then save: the file read, byte for byte.
    ui::ReplaceText(w, *w.Text0, std::to_string(c.startPage));
    ui::Click(w, *w.mnuUndo);
    EXPECT_EQ(Seen(w), seenAfterUndo);
    ui::PressShortcut(w, "Ctrl+W");
    EXPECT_EQ(f.dir.readBytes("edit/mob_stat_db.txt"), bytesBefore);
    ui::PressShortcut(w, "Ctrl+Y");
    ui::PressShortcut(w, "Ctrl+W");
    EXPECT_EQ(f.dir.readBytes("edit/mob_stat_db.txt"), bytesAfter);

    // Away from the saved point and back: closing asks nothing.
    ui::PressShortcut(w, "Ctrl+Z");
    EXPECT_TRUE(edit::HasUnsavedChanges(w));
    ui::PressShortcut(w, "Ctrl+Y");
    EXPECT_FALSE(edit::HasUnsavedChanges(w));
    s->host.clearEvents();
    ui::CloseBox(w);
    for (const ui::HostEvent& event : s->host.events())
      EXPECT_FALSE(std::holds_alternative<ui::MessageShown>(event));
    EXPECT_FALSE(w.isOpen());
  }
}

TEST(UndoRedo, StepsInARowAndWhatDropsThem) {
  Files f;
  auto s = Open(f);
  ui::QuarnMobStatDBCT& w = *s->window;
  const auto commitHp = [&](const char* page, const char* hp) {
    ui::ReplaceText(w, *w.Text0, page);
    ui::ReplaceText(w, *w.Text1[2], hp);
    ui::PressShortcut(w, "Ctrl+S");
  };
  // Before any edit file: nothing to undo, and the keys do nothing.
  {
    auto fresh = testing::Start(f.dir);
    EXPECT_EQ(ui::PressShortcut(*fresh->window, "Ctrl+Z"), ui::ActionResult::Ignored);
  }
  // A commit that changes nothing is no step.
  ui::PressShortcut(w, "Ctrl+S");
  EXPECT_FALSE(w.mnuUndo->enabled());

  commitHp("1", "11");
  commitHp("2", "22");
  commitHp("4", "44");
  EXPECT_EQ(w.mnuUndo->caption(), "元に戻す: 更新 (1004)");
  ui::Click(w, *w.mnuUndo);
  ui::Click(w, *w.mnuUndo);
  EXPECT_EQ(w.Text0->text(), "2");
  EXPECT_EQ(w.editTable.value(3, db::colHp), "701");
  EXPECT_EQ(w.mnuUndo->caption(), "元に戻す: 更新 (1001)");
  EXPECT_EQ(w.mnuRedo->caption(), "やり直し: 更新 (1002)");

  // A commit that changes nothing keeps what can be redone; a new change drops it.
  ui::PressShortcut(w, "Ctrl+S");
  EXPECT_TRUE(w.mnuRedo->enabled());
  commitHp("3", "33");
  EXPECT_FALSE(w.mnuRedo->enabled());
  EXPECT_EQ(ui::Click(w, *w.mnuRedo), ui::ActionResult::Ignored);
  EXPECT_EQ(w.editTable.value(5, db::colHp), "703");  // 1004's commit is gone for good

  // The saved point: saved after two steps, undone past it and back.
  ui::PressShortcut(w, "Ctrl+W");
  EXPECT_FALSE(edit::HasUnsavedChanges(w));
  ui::PressShortcut(w, "Ctrl+Z");
  EXPECT_TRUE(edit::HasUnsavedChanges(w));
  ui::PressShortcut(w, "Ctrl+Y");
  EXPECT_FALSE(edit::HasUnsavedChanges(w));
  // Save As marks it too.
  ui::PressShortcut(w, "Ctrl+Z");
  s->host.queueFile(f.dir.file("other/mob_stat_db.txt"));
  std::filesystem::create_directories(f.dir.path() / "other");
  ui::PressShortcut(w, "Ctrl+A");
  EXPECT_FALSE(edit::HasUnsavedChanges(w));
  ui::PressShortcut(w, "Ctrl+Y");
  EXPECT_TRUE(edit::HasUnsavedChanges(w));

  // Opening clears it, also when the open fails; a cancelled open does not. Each open asks
  // first whether to save ("保存確認"): answered No, it goes on.
  s->host.queueAnswer(ui::Answer::No);
  s->host.queueCancel();
  ui::PressShortcut(w, "Ctrl+O");
  EXPECT_TRUE(w.mnuUndo->enabled());
  f.dir.writeBytes("broken/mob_stat_db.txt", "ID,x\r\n");
  s->host.queueAnswer(ui::Answer::No);
  s->host.queueFile(f.dir.file("broken/mob_stat_db.txt"));
  ui::PressShortcut(w, "Ctrl+O");
  EXPECT_FALSE(w.mnuUndo->enabled());
  EXPECT_FALSE(w.mnuRedo->enabled());
  EXPECT_EQ(w.mnuUndo->caption(), "元に戻す");
  EXPECT_FALSE(edit::HasUnsavedChanges(w));
}

TEST(UndoRedo, TheAddCommandSaysItClearsTheHistoryAndDoes) {
  Files f;
  // 1005 only in the original, to be added.
  f.dir.writeBytes("mob_stat_db.txt",
                   f.dir.readBytes("mob_stat_db.txt") +
                       db::cp932::Encode(Record("1005", "五", WithCodes("1", "2", "20", "1"))) +
                       "\r\n");
  auto s = Open(f);
  ui::QuarnMobStatDBCT& w = *s->window;
  const auto question = [&] {
    s->host.clearEvents();
    ui::ReplaceText(w, *w.Text0, "5");
    // With unsaved changes "保存確認" comes first: going on without saving leads to the question.
    s->host.answerFor = [](const ui::MessageRequest& r) -> std::optional<ui::Answer> {
      if (r.title == "保存確認") return ui::Answer::No;
      return std::nullopt;
    };
    s->host.queueAnswer(ui::Answer::No);
    ui::Click(w, *w.Command1);
    for (const ui::HostEvent& event : s->host.events())
      if (const auto* shown = std::get_if<ui::MessageShown>(&event))
        if (shown->request.title != "保存確認") return shown->request.text;
    return std::string();
  };
  EXPECT_EQ(question().find("元に戻す履歴"), std::string::npos);  // nothing to clear
  ui::ReplaceText(w, *w.Text0, "1");
  ui::ReplaceText(w, *w.Text1[2], "5");
  ui::PressShortcut(w, "Ctrl+S");
  EXPECT_TRUE(question().ends_with("\r\n元に戻す履歴は消去されます"));
  EXPECT_TRUE(w.mnuUndo->enabled());  // answered No: nothing changed
  s->host.queueAnswer(ui::Answer::Yes);
  ui::Click(w, *w.Command1);
  EXPECT_FALSE(w.mnuUndo->enabled());
  EXPECT_EQ(w.editTable.rowCount(), 6);
}

}  // namespace
}  // namespace mobstat
