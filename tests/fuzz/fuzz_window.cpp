// The window driven by a sequence of user actions decoded from the input, through the same entry
// points as the desktop binding and the driver. After every action:
// - no exception leaves the user-action function, and no failure that only a fault of the
//   program can cause (a refused widget value, a bad call, endless nesting) reaches a message box;
// - the handler nesting is back at 0;
// - the page widgets stand at one page, and the original pane shows its row and its codes;
// - a save that reported nothing wrote a file that reads back as the edit data.
// The original data is a fixed fixture that nothing may write; the edit files are re-created for
// every input, so Save, Save As and the add command write only this run's copies.
//
// Input format (readable, so that seeds can be written by hand): one byte picks the action, the
// bytes after it its arguments. A "digit" argument is (byte - '0') modulo the number of choices,
// so '0', '1', ... pick the first, second, ...; a text runs to the next line feed (at most 16
// characters), printable ASCII as itself, any other byte one of a few special characters.
//   t BOX TEXT     type TEXT           s BOX TEXT   replace the text
//   b BOX N        backspace N times   c TARGET     click a button, menu item or check box
//   e BOX F R TEXT one edit: from character F, R characters give way to TEXT
//   k KEY          press a shortcut    h LIST N     choose item N (one past the end is refused)
//   y / n          queue a yes / no    f FILE       queue a file for the next dialog
//   x              queue a cancel      z            dialogs report cancels as failure 32755
//   q              the close box
// Spaces and line feeds between actions are skipped; any other byte picks an action by its value.
// With MOBSTAT_FUZZ_TRACE set, each action is printed as a driver command.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/startup.h"
#include "coded/coded.h"
#include "db/cp932.h"
#include "db/db_file.h"
#include "db/failure.h"
#include "db/numbers.h"
#include "differences/differences.h"
#include "fuzz_support.h"
#include "ui/main_window.h"
#include "ui/scripted_host.h"
#include "ui/user_actions.h"
#include "written_values.h"

namespace {

namespace fs = std::filesystem;
using namespace mobstat;

[[noreturn]] void Broken(const std::string& what) {
  fuzz::Broken("fuzz_window", what);
}

// ---- Fixtures --------------------------------------------------------------------------------

std::string Header() {
  return "ID,LinkName,\"Name\",LV,HP,SP,EXP,JEXP,Range1,ATK1,ATK2,DEF,MDEF,STR,AGI,VIT,INT,DEX,"
         "LUK,Range2,Range3,Scale,Race,Element,Mode,Speed,aDelay,aMotion,dMotion\r\n";
}

// A record in code page 932: its name quoted, the size, race, element and mode codes given.
std::string Record(const std::string& id, const std::string& name, const std::string& element,
                   const std::string& mode) {
  std::string line = id + ",LINK" + id + ",\"" + name + "\"";
  for (int column = 4; column <= 21; ++column) line += "," + std::to_string(column * 3);
  line += ",1,2," + element + "," + mode + ",200,1288,288,384\r\n";
  return db::cp932::Encode(line);
}

// Each edge case once: a name in kana, a name with a comma, the Mob IDs 12 and 123 (a prefix of
// each other) and 12 twice, an element code that must be corrected, an empty mode, a full-width
// name for the case-blind search.
std::string OriginalData() {
  return Header() + Record("1001", "ポリン", "21", "131") +
         Record("12", "Fab, the Small", "1", "129") + Record("123", "Shade", "-5", "137") +
         Record("1002", "Blank Mode", "22", "") + Record("12", "Twin", "3", "1") +
         Record("1234", "ａｂｃ Wide", "40", "173");
}

// 123 stands above 12, which the page of 12 must pass over; 1002 and 1234 are missing, so
// the add command is offered; 9999 is not in the original data.
std::string GoodEdit() {
  return Header() + Record("123", "Shade", "-5", "137") + Record("1001", "ポリン改", "21", "131") +
         Record("12", "Fab, the Small", "1", "129") + Record("9999", "Extra", "2", "1");
}

std::string CutEdit() {
  return Header() + Record("1001", "ポリン", "21", "131") + "1002,CUT,\"Cut\",1,2";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("cannot write the fixture " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Fixtures {
  fuzz::ScratchFolder root{"mobstat-fuzz-window"};
  fs::path program = root.path() / "program";
  fs::path scratch = root.path() / "scratch";
  std::string original = OriginalData();
  // What the dialogs may return: the edit files, a file Save As may create, a missing file, one
  // in a missing folder, and a folder.
  std::vector<std::string> files = {
      (scratch / "edit" / "mob_stat_db.txt").string(),
      (scratch / "cut.txt").string(),
      (scratch / "empty.txt").string(),
      (scratch / "saved.txt").string(),
      (scratch / "missing.txt").string(),
      (scratch / "none" / "mob_stat_db.txt").string(),
      scratch.string(),
  };

  Fixtures() {
    fs::create_directories(program);
    WriteFile(program / "mob_stat_db.txt", original);
  }

  // The edit files as they were, for every input alike.
  void resetScratch() const {
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch / "edit");
    WriteFile(scratch / "edit" / "mob_stat_db.txt", GoodEdit());
    WriteFile(scratch / "cut.txt", CutEdit());
    WriteFile(scratch / "empty.txt", "");
  }
};

const Fixtures& GetFixtures() {
  static const Fixtures fixtures;
  return fixtures;
}

// ---- Decoding the input ----------------------------------------------------------------------

constexpr const char* kBoxes[] = {"Text0",     "Text1NS",   "Text1ID",  "Text1(0)",
                                  "Text1L",    "Text1N",    "Text1(1)", "Text1(2)",
                                  "Text1(21)", "Text1(23)", "Text0E"};
constexpr const char* kTargets[] = {
    "CommandF",          "CommandB",     "Command2",     "Command1",     "munFileOpen",
    "mnuFileSaveAsItem", "MunFileSave",  "MunFileQuit",  "mnuRenw",      "mnuNext",
    "mnuBack",           "mnuOrgPst",    "mnuChackAll",  "mnuChackCls",  "mnuAllConp",
    "mnuKakikae01",      "mnuKakikae03", "mnuKakikae05", "mnuKakikae22", "mnuKakikae24",
    "mnuKakikae25",      "Check1(0)",    "Check1(1)",    "Check1(6)",    "Check2(0)",
    "MunFile",           "MunFileStep1", "mnuNextDiff",  "mnuPrevDiff",  "mnuDiffList",
    "mnuUndo",           "mnuRedo"};
constexpr const char* kLists[] = {"List2N",   "Combo2ID", "Combo1SC", "Combo1RA",
                                  "Combo1EL", "Combo2SC", "List1L3",  "List1L2"};
constexpr const char* kKeys[] = {"Ctrl+O", "Ctrl+A",   "Ctrl+W", "Ctrl+Q", "Ctrl+S",
                                 "Ctrl+F", "Ctrl+D",   "Ctrl+E", "Ctrl+T", "Ctrl+L",
                                 "F3",     "Shift+F3", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z"};
// Characters beyond printable ASCII: line ends and a tab, kana of both widths, full-width letters
// and space, an NEC special that has two codes, and a euro sign that code page 932 lacks.
constexpr const char* kSpecials[] = {"\r", "\n", "\t", "モ", "ｱ", "Ａ", "ａ",
                                     "　", "、", "∵",  "①",  "€", "ポ"};

template <class T, std::size_t N>
constexpr int CountOf(const T (&)[N]) {
  return static_cast<int>(N);
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return pos_ < size_; }
  // The next byte; past the end, '0', so that a cut argument picks the first choice.
  std::uint8_t byte() { return more() ? data_[pos_++] : '0'; }
  int digit(int choices) { return static_cast<std::uint8_t>(byte() - '0') % choices; }
  std::string text() {
    std::string out;
    for (int n = 0; n < 16 && more(); ++n) {
      const std::uint8_t b = byte();
      if (b == '\n') break;
      if (b >= 0x20 && b < 0x7F)
        out += static_cast<char>(b);
      else
        out += kSpecials[b % CountOf(kSpecials)];
    }
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// ---- Tracing ---------------------------------------------------------------------------------

bool Tracing() {
  static const bool on = std::getenv("MOBSTAT_FUZZ_TRACE") != nullptr;
  return on;
}

// A TEXT argument of the driver, its escapes applied.
std::string DriverText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ' ':
        out += "\\s";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void Trace(const std::string& command) {
  if (Tracing()) std::fprintf(stderr, "%s\n", command.c_str());
}

// ---- The run ---------------------------------------------------------------------------------

class Run {
 public:
  explicit Run(const Fixtures& fixtures) : fixtures_(fixtures) {}

  void start() {
    Trace("start " + fixtures_.program.string());
    window_ = app::StartMainWindow(host_, fixtures_.program.string());
    if (!window_ || !window_->isOpen()) Broken("the window did not open on the fixture");
    checkAfter("start");
  }

  bool open() const { return window_->isOpen(); }

  void step(Input& in) {
    static constexpr std::string_view kOps = "tsbckhynfxzqe";
    const std::uint8_t op = in.byte();
    if (op == ' ' || op == '\n') return;
    // Any other byte still picks an action, so that every mutation does something.
    switch (kOps.find(static_cast<char>(op)) != kOps.npos ? static_cast<char>(op)
                                                          : kOps[op % kOps.size()]) {
      case 't':
        return typeText(in);
      case 's':
        return replaceText(in);
      case 'b':
        return backspace(in);
      case 'e':
        return edit(in);
      case 'c':
        return click(in);
      case 'k':
        return key(in);
      case 'h':
        return choose(in);
      case 'y':
        return answer(ui::Answer::Yes, "answer yes");
      case 'n':
        return answer(ui::Answer::No, "answer no");
      case 'f':
        return file(in);
      case 'x':
        return cancel();
      case 'z':
        return cancelsAsFailure();
      default:
        return closeBox();
    }
  }

  // Nothing the user does writes the original data.
  void checkOriginalKept() const {
    if (ReadFile(fixtures_.program / "mob_stat_db.txt") != fixtures_.original)
      Broken("the original data file was changed");
  }

 private:
  template <class W>
  W& widget(const char* name, ui::Kind kind) {
    ui::Widget* w = window_->find(name);
    if (!w || w->kind() != kind) Broken(std::string("no ") + name + " of the expected kind");
    return static_cast<W&>(*w);
  }

  ui::TextBox& box(Input& in) {
    return widget<ui::TextBox>(kBoxes[in.digit(CountOf(kBoxes))], ui::Kind::TextBox);
  }

  enum class Saves { No, ToEditPath, ToChosenFile };
  static Saves SavesBy(std::string_view name) {
    if (name == "MunFileSave" || name == "Ctrl+W") return Saves::ToEditPath;
    if (name == "mnuFileSaveAsItem" || name == "Ctrl+A") return Saves::ToChosenFile;
    return Saves::No;
  }

  // Runs one user action and checks what must hold after it.
  template <class F>
  void act(const std::string& command, F&& action, Saves saves = Saves::No) {
    Trace(command);
    const std::size_t eventsBefore = host_.events().size();
    ui::ActionResult result = ui::ActionResult::Ignored;
    try {
      result = action();
    } catch (const std::exception& e) {
      Broken(command + ": an exception left the user action: " + e.what());
    } catch (...) {
      Broken(command + ": an exception left the user action");
    }
    if (Tracing()) traceEvents(eventsBefore);
    checkMessages(command, eventsBefore);
    checkDifferenceLists(command, eventsBefore);
    if (result == ui::ActionResult::Done && saves != Saves::No)
      checkSavedFile(command, saves, eventsBefore);
    checkAfter(command);
  }

  void typeText(Input& in) {
    ui::TextBox& b = box(in);
    const std::string text = in.text();
    act("type " + b.name() + " " + DriverText(text),
        [&] { return ui::TypeText(*window_, b, text); });
  }

  void replaceText(Input& in) {
    ui::TextBox& b = box(in);
    const std::string text = in.text();
    act("settext " + b.name() + " " + DriverText(text),
        [&] { return ui::ReplaceText(*window_, b, text); });
  }

  void backspace(Input& in) {
    ui::TextBox& b = box(in);
    const int times = in.digit(6);
    act("backspace " + b.name() + " " + std::to_string(times),
        [&] { return ui::Backspace(*window_, b, times); });
  }

  // Any edit the desktop window can make: typed or pasted anywhere, over a selection or not.
  void edit(Input& in) {
    ui::TextBox& b = box(in);
    const int from = in.digit(10);
    const int removed = in.digit(4);
    const std::string text = in.text();
    act("edit " + b.name() + " " + std::to_string(from) + " " + std::to_string(removed) + " " +
            DriverText(text),
        [&] {
          return ui::EnterText(*window_, b, {from, removed, text});
        });
  }

  void click(Input& in) {
    ui::Widget* w = window_->find(kTargets[in.digit(CountOf(kTargets))]);
    if (!w) Broken("a click target is missing");
    act(
        "click " + w->name(), [&] { return ui::Click(*window_, *w); }, SavesBy(w->name()));
  }

  void key(Input& in) {
    const char* shortcut = kKeys[in.digit(CountOf(kKeys))];
    act(
        std::string("key ") + shortcut, [&] { return ui::PressShortcut(*window_, shortcut); },
        SavesBy(shortcut));
  }

  void choose(Input& in) {
    const char* name = kLists[in.digit(CountOf(kLists))];
    ui::Widget* w = window_->find(name);
    if (!w || (w->kind() != ui::Kind::ListBox && w->kind() != ui::Kind::ComboBox))
      Broken(std::string("no list ") + name);
    auto& list = static_cast<ui::ItemList&>(*w);
    const int index = in.digit(list.count() + 1);
    act("choose " + list.name() + " " + std::to_string(index),
        [&] { return ui::Choose(*window_, list, index); });
  }

  void answer(ui::Answer a, const char* command) {
    Trace(command);
    host_.queueAnswer(a);
  }

  void file(Input& in) {
    const std::string& path =
        fixtures_
            .files[static_cast<std::size_t>(in.digit(static_cast<int>(fixtures_.files.size())))];
    Trace("file " + DriverText(path));
    host_.queueFile(path);
  }

  void cancel() {
    Trace("cancel");
    host_.queueCancel();
  }

  void cancelsAsFailure() {
    Trace("# dialogs report a cancel as failure 32755 from here on");
    host_.setCancelAsFailure(true);
  }

  void closeBox() {
    act("close", [&] { return ui::CloseBox(*window_); });
  }

  void traceEvents(std::size_t from) const {
    const auto& events = host_.events();
    for (std::size_t i = from; i < events.size(); ++i) {
      if (const auto* shown = std::get_if<ui::MessageShown>(&events[i])) {
        Trace("#   box " + shown->request.title.value_or("") + ": " +
              DriverText(shown->request.text));
      } else if (const auto* dialog = std::get_if<ui::DialogShown>(&events[i])) {
        Trace("#   dialog answered " + (dialog->answer.empty() ? "cancel" : dialog->answer));
      } else if (const auto* refused = std::get_if<ui::TextRefused>(&events[i])) {
        Trace("#   refused in " + refused->widget + ": " + DriverText(refused->characters));
      } else if (const auto* list = std::get_if<ui::DifferenceListShown>(&events[i])) {
        Trace("#   list of differences, " + std::to_string(list->rows.size()) + " lines");
      } else if (std::holds_alternative<ui::WindowClosed>(events[i])) {
        Trace("#   window closed");
      }
    }
  }

  // A save that showed no box has written editTable: the file must read back as it.
  void checkSavedFile(const std::string& command, Saves saves, std::size_t from) {
    std::string target = saves == Saves::ToEditPath ? window_->editPath : "";
    const auto& events = host_.events();
    for (std::size_t i = from; i < events.size(); ++i) {
      if (std::holds_alternative<ui::MessageShown>(events[i])) return;
      if (const auto* dialog = std::get_if<ui::DialogShown>(&events[i])) target = dialog->answer;
    }
    if (target.empty()) return;
    db::MonsterTable back;
    try {
      db::ReadDatabaseFile(target, back);
    } catch (const Failure& failure) {
      Broken(command + ": the file saved does not read: failure " +
             std::to_string(failure.number()));
    }
    const db::MonsterTable& saved = window_->editTable;
    if (back.rowCount() != saved.rowCount())
      Broken(command + ": the file saved has " + std::to_string(back.rowCount()) +
             " rows, the edit data " + std::to_string(saved.rowCount()));
    for (int row = 1; row <= saved.rowCount(); ++row) {
      const std::string difference = fuzz::RowBackDifference(saved, row, back, row);
      if (!difference.empty()) Broken(command + ": the file saved: " + difference);
    }
  }

  // A failure number that only a fault of the program gives, shown in the unknown-error box.
  // 9 and 13 are also how the add command reports a page it cannot read; it closes the window
  // right after that box.
  void checkMessages(const std::string& command, std::size_t from) {
    const auto& events = host_.events();
    for (std::size_t i = from; i < events.size(); ++i) {
      const auto* shown = std::get_if<ui::MessageShown>(&events[i]);
      if (!shown || shown->request.title != "不明なエラー") continue;
      const std::string& text = shown->request.text;
      const std::size_t at = text.rfind(' ');
      const int number = at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 1);
      const bool programFault = number == errnum::kInvalidCall ||
                                number == errnum::kNestingTooDeep ||
                                number == errnum::kInvalidValue;
      const bool pageFault = number == errnum::kOutOfRange || number == errnum::kTypeMismatch;
      if (programFault || (pageFault && window_->isOpen()))
        Broken(command + ": the unknown-error box shows failure " + std::to_string(number));
    }
  }

  // A list of differences shown: each column sorts it both ways into an order of all its lines,
  // sorting by page gives back the order it came in, and its CSV holds a line for each.
  void checkDifferenceLists(const std::string& command, std::size_t from) const {
    const auto& events = host_.events();
    for (std::size_t i = from; i < events.size(); ++i) {
      const auto* shown = std::get_if<ui::DifferenceListShown>(&events[i]);
      if (!shown) continue;
      const std::vector<ui::DifferenceListRow>& rows = shown->rows;
      std::vector<std::size_t> given(rows.size());
      for (std::size_t k = 0; k < given.size(); ++k) given[k] = k;
      for (int column = 0; column < differences::kListColumnCount; ++column) {
        for (const bool ascending : {true, false}) {
          std::vector<std::size_t> order = given;
          differences::SortDifferenceList(rows, order, static_cast<differences::ListColumn>(column),
                                          ascending);
          std::vector<bool> seen(rows.size());
          for (std::size_t k : order) {
            if (k >= rows.size() || seen[k])
              Broken(command + ": sorting the list of differences lost a line");
            seen[k] = true;
          }
        }
      }
      std::vector<std::size_t> byPage = given;
      differences::SortDifferenceList(rows, byPage, differences::ListColumn::Page, true);
      if (byPage != given) Broken(command + ": the list of differences is not in page order");
      const std::string csv = differences::DifferenceListCsv(rows);
      std::size_t lines = 0;
      for (std::size_t at = csv.find("\r\n"); at != std::string::npos;
           at = csv.find("\r\n", at + 2))
        ++lines;
      if (lines < rows.size() + 1)
        Broken(command + ": the list's CSV has fewer lines than the list");
    }
  }

  void checkAfter(const std::string& command) {
    ui::QuarnMobStatDBCT& w = *window_;
    if (w.runner().depth() != 0)
      Broken(command + ": handler depth " + std::to_string(w.runner().depth()) + " after it");
    if (!w.isOpen()) return;

    // The page display leaves a text that is a number of the page as typed ("05", "5.0"), so
    // Text0 holds the page as a number, not always as its plain decimal text.
    const int page = w.Slider0->value();
    const int last = w.originalTable.rowCount() - 1;
    const std::optional<double> text = db::ReadStrict(w.Text0->text());
    const std::string state = " (Text0 \"" + w.Text0->text() + "\", Slider0 " +
                              std::to_string(page) + ", List2N " +
                              std::to_string(w.List2N->selectedIndex()) + ", Combo2ID " +
                              std::to_string(w.Combo2ID->selectedIndex()) + ")";
    if (page < 1 || page > last) Broken(command + ": the page is outside 1..last" + state);
    if (!text || static_cast<int>(std::nearbyint(*text)) != page)
      Broken(command + ": Text0 does not hold the page" + state);
    if (w.List2N->selectedIndex() != page || w.Combo2ID->selectedIndex() != page)
      Broken(command + ": the lists do not stand at the page" + state);
    // Each original box holds its value whole, whatever its maximum length; the element and
    // mode codes may have been corrected to "0" (a negative element, an empty mode).
    for (int column = 1; column <= db::kColumnCount; ++column) {
      ui::TextBox& box = w.OriginalBox(column);
      const std::string shown(w.originalTable.value(page + 1, column));
      const bool corrected = (column == 24 || column == 25) && box.text() == "0";
      if (box.text() != shown && !corrected)
        Broken(command + ": " + box.name() + " shows \"" + box.text() + "\", not its row's \"" +
               shown + "\"" + state);
    }
    checkOriginalCodesDecoded(command);
  }

  // What the blue selectors and mode boxes show, with the codes they come from.
  static std::string CodedState(const coded::Pane& pane) {
    std::string state = pane.sizeBox->text() + "," + pane.raceBox->text() + "," +
                        pane.elementBox->text() + "," + pane.modeBox->text() + " ->";
    for (const ui::ComboBox* c : {pane.sizeSelector, pane.raceSelector, pane.elementSelector})
      state += " " + std::to_string(c->selectedIndex());
    for (const ui::CheckBox* c : pane.modeBoxes) state += " " + std::to_string(c->value());
    return state;
  }

  // The blue selectors and mode boxes show what decoding the page's codes gives (a code that
  // decodes to nothing leaves them as they were): decoding once more must change nothing.
  void checkOriginalCodesDecoded(const std::string& command) {
    const coded::Pane pane = coded::OriginalPane(*window_);
    const std::string before = CodedState(pane);
    try {
      coded::DecodeSelectors(pane);
      coded::DecodeMode(pane);
    } catch (const Failure& failure) {
      Broken(command + ": decoding the original pane fails with " +
             std::to_string(failure.number()));
    }
    const std::string after = CodedState(pane);
    if (after != before)
      Broken(command + ": the original pane showed [" + before + "], its codes decode to [" +
             after + "]");
  }

  const Fixtures& fixtures_;
  ui::ScriptedHost host_;
  std::unique_ptr<ui::QuarnMobStatDBCT> window_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fixtures& fixtures = GetFixtures();
  fixtures.resetScratch();
  Input in(data, size);
  {
    Run run(fixtures);
    run.start();
    while (in.more() && run.open()) run.step(in);
    run.checkOriginalKept();
  }
  return 0;
}
