// The window's inventory: every widget and menu item of the window's definition with its kind,
// container, place and size (twips), colours, font, caption, maximum length and initial state.

#include "db/codes.h"
#include "db/columns.h"
#include "ui/main_window.h"

namespace mobstat::ui {

namespace {

// Values are 0xRRGGBB, as Color keeps them. Yellow on blue marks the original data's widgets, as
// the legend in Label1(31) tells the user.
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kLightYellow = 0xFFFF80;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLightCyan = 0x80FFFF;

constexpr double kLabelPoints = 11.25;
constexpr double kFramePoints = 9.0;

// Leaves the rest of Appearance at its defaults: 9.75 points, bold, aligned left and no colours of
// its own. Position counts from the container's corner, in twips.
Appearance At(const char* container, int x, int y, int w, int h) {
  Appearance a;
  a.container = container;
  a.x = x;
  a.y = y;
  a.width = w;
  a.height = h;
  return a;
}

// Takes and returns the look by value, so calls can be nested around At without touching a shared
// object.
Appearance Colored(Appearance a, std::uint32_t back, std::uint32_t fore) {
  a.background = Color::Rgb(back);
  a.foreground = Color::Rgb(fore);
  return a;
}

// Changes font size and alignment only, so colours set by an inner Colored call survive.
Appearance LabelLook(Appearance a, Align align = Align::Right) {
  a.fontPoints = kLabelPoints;
  a.align = align;
  return a;
}

// Places of one column's widgets: edit box, original box, label.
struct ColumnPlace {
  // The first row, for example, puts the edit box at 3390, 840 in Frame1MAS, the original box at
  // 1680, 420 in Frame2 and the label at 2070, 870. Both boxes of columns 22 to 25 stand in
  // Frame2, which starts hidden.
  const char* editIn;
  int ex, ey, ew, eh;
  const char* origIn;
  int ox, oy, ow, oh;
  int lx, ly, lw;  // the label, in Frame1MAS, 255 high; lw 0: no label
};

// These texts must equal the names the frames are added under in buildInventory, because add looks
// a container up by name.
constexpr const char* M = "Frame1MAS";
constexpr const char* F2 = "Frame2";

// Indexed by column number - 1.
constexpr ColumnPlace kColumnPlaces[29] = {
    {M, 3390, 840, 585, 285, F2, 1680, 420, 945, 225, 2070, 870, 1245},
    {M, 3390, 540, 2145, 285, M, 5580, 540, 2145, 285, 2070, 570, 1245},
    {M, 2100, 240, 3435, 285, M, 5580, 240, 2955, 285, 30, 270, 1935},
    {M, 3390, 1140, 465, 285, M, 4500, 1140, 465, 285, 2070, 1170, 1245},
    {M, 3390, 1440, 1065, 285, M, 4500, 1440, 1065, 285, 2070, 1470, 1245},
    {M, 3390, 1740, 975, 285, M, 4500, 1740, 975, 285, 2070, 1770, 1245},
    {M, 3390, 2040, 975, 285, M, 4500, 2040, 975, 285, 2070, 2070, 1245},
    {M, 3390, 2340, 975, 285, M, 4500, 2340, 975, 285, 2070, 2370, 1245},
    {M, 3660, 2640, 345, 285, M, 4500, 2640, 345, 285, 2070, 2670, 1515},
    {M, 3660, 2940, 705, 285, M, 4500, 2940, 705, 285, 2070, 2970, 1515},
    {M, 3660, 3240, 705, 285, M, 4500, 3240, 705, 285, 2070, 3270, 1515},
    {M, 3660, 3540, 465, 285, M, 4500, 3540, 465, 285, 2070, 3570, 1515},
    {M, 3660, 3840, 465, 285, M, 4500, 3840, 465, 285, 2070, 3870, 1515},
    {M, 6900, 840, 465, 285, M, 7830, 840, 465, 285, 6180, 870, 645},
    {M, 6900, 1140, 465, 285, M, 7830, 1140, 465, 285, 5580, 1170, 1215},
    {M, 6900, 1440, 465, 285, M, 7830, 1440, 465, 285, 5580, 1470, 1245},
    {M, 6900, 1740, 465, 285, M, 7830, 1740, 465, 285, 5580, 1770, 1245},
    {M, 6900, 2040, 465, 285, M, 7830, 2040, 465, 285, 5580, 2070, 1245},
    {M, 6900, 2340, 465, 285, M, 7830, 2340, 465, 285, 5550, 2370, 1275},
    {M, 6900, 2640, 345, 285, M, 7830, 2640, 345, 285, 5340, 2670, 1485},
    {M, 6900, 2940, 345, 285, M, 7830, 2940, 345, 285, 5340, 2970, 1485},
    {F2, 90, 180, 225, 285, F2, 450, 180, 225, 285, 6120, 3270, 705},
    {F2, 90, 480, 225, 285, F2, 450, 480, 225, 285, 6300, 3570, 525},
    {F2, 90, 780, 345, 285, F2, 450, 780, 345, 285, 6270, 3870, 555},
    {F2, 870, 900, 345, 285, F2, 1260, 900, 345, 285, 0, 0, 0},
    {M, 10230, 2640, 585, 285, M, 10860, 2640, 585, 285, 8700, 2670, 1485},
    {M, 10230, 2940, 585, 285, M, 10860, 2940, 585, 285, 8700, 2970, 1485},
    {M, 10230, 3240, 585, 285, M, 10860, 3240, 585, 285, 8700, 3270, 1485},
    {M, 10230, 3540, 585, 285, M, 10860, 3540, 585, 285, 8700, 3570, 1485},
};

// The number inside "Label1(n)".
int LabelIndex(std::string_view widget) {
  // For "Label1(12)" stoi gets "12)" and stops at the bracket, giving 12. A name without a number
  // after its bracket makes it throw.
  const auto open = widget.find('(');
  return std::stoi(std::string(widget.substr(open + 1)));
}

}  // namespace

// Creates the widget, links it to its container and registers it by name and in inventory order.
// owned_ keeps it alive; the pointer returned, which buildInventory stores in the window's
// members, does not own it.
template <class W, class... Args>
W* QuarnMobStatDBCT::add(Args&&... args) {
  auto widget = std::make_unique<W>(runner_, std::forward<Args>(args)...);
  // Taken now, because `widget` is empty once it has been moved into owned_.
  W* raw = widget.get();
  // The container must have been added already. If the name is not found the widget is simply left
  // without one, with no error.
  if (Widget* container = find(raw->look().container)) raw->setContainer(container);
  byName_.emplace(raw->name(), raw);
  inventory_.push_back(raw);
  owned_.push_back(std::move(widget));
  return raw;
}

// Order matters: frames come before the widgets inside them and menus before their items, as add
// can link only to what exists. The member pointers are set along the way, so code that uses them
// has to run afterwards.
void QuarnMobStatDBCT::buildInventory() {
  // Frames.
  {
    // At 96 dpi a pixel is 15 twips, so this frame is 769 by 303 pixels.
    Appearance a = At("", 0, 0, 11535, 4545);
    a.fontPoints = kFramePoints;
    Frame1MAS = add<Frame>("Frame1MAS", a, "モンスター初期ステータスDB (mob_stat_db.txt)");
    a = At(M, 8640, 570, 2685, 1995);
    a.fontPoints = kFramePoints;
    Frame1 = add<Frame>("Frame1", a, "動作モード");
    // A fresh Appearance each time keeps one frame's settings, such as the red text here, out of
    // the next.
    a = At("", 4980, 4560, 2955, 1245);
    a.fontPoints = kFramePoints;
    a.foreground = Color::Rgb(kRed);
    Frame2 = add<Frame>("Frame2", a, "デバッグ用");
    // Hidden, but its contents are in use: the code boxes of columns 22 to 25 feed the selectors
    // and mode boxes, and Text0E holds the position.
    Frame2->setVisible(false);
  }

  // The column widgets and their labels.
  for (const db::ColumnInfo& col : db::Columns()) {
    // Column numbers start at 1 and the table at 0. A number outside 1 to 29 would read past the
    // table.
    const ColumnPlace& p = kColumnPlaces[col.number - 1];
    auto* edit = add<TextBox>(std::string(col.editWidget), At(p.editIn, p.ex, p.ey, p.ew, p.eh),
                              col.maxLength);
    const bool coded = col.number >= db::colSize && col.number <= db::colMode;
    // Edit boxes start disabled except those of the coded columns, which stand in the hidden frame
    // and are operated through selectors and check boxes.
    edit->setEnabled(coded);
    // Keeps out characters that code page 932 cannot express. The original box needs no such
    // limit, being locked.
    edit->setCp932Only(true);
    auto* orig =
        add<TextBox>(std::string(col.originalWidget),
                     Colored(At(p.origIn, p.ox, p.oy, p.ow, p.oh), kBlue, kYellow), col.maxLength);
    orig->setLocked(true);
    // Three columns have places of their own: the ID at index 0 and the two names in separate
    // members. This leaves the arrays without a gap.
    if (col.number == db::colId) {
      Text1[0] = edit;
      Text2[0] = orig;
    } else if (col.number == db::colLinkName) {
      Text1L = edit;
      Text2L = orig;
    } else if (col.number == db::colName) {
      Text1N = edit;
      Text2N = orig;
    } else {
      // The rest follow by number less 3: column 22 goes to index 19, the size code box Text1(19).
      // A number below 3 arriving here would wrap round to a huge index.
      Text1[static_cast<std::size_t>(col.number - 3)] = edit;
      Text2[static_cast<std::size_t>(col.number - 3)] = orig;
    }
    // Column 25 has width 0 and gets no label; the test comes first so that no index is sought for
    // it.
    if (p.lw > 0) {
      const int index = LabelIndex(col.labelWidget);
      Label1[static_cast<std::size_t>(index)] =
          add<Label>(std::string(col.labelWidget), LabelLook(At(M, p.lx, p.ly, p.lw, 255)),
                     std::string(col.label));
    }
  }

  // The labels that belong to no column.
  Label1[5] = add<Label>("Label1(5)", LabelLook(At(M, 4080, 870, 525, 255)), "検索");
  // Indexes 5 and 29 to 32 must stay clear of the ones the columns' label names carry, or the
  // pointer stored above would be replaced.
  Label1[29] = add<Label>("Label1(29)", LabelLook(At(M, 8670, 270, 525, 255)), "検索");
  Label1[30] = add<Label>("Label1(30)", LabelLook(At(M, 180, 3960, 1245, 255)), "ページ番号");
  Label1[31] = add<Label>(
      "Label1(31)", LabelLook(Colored(At(M, 90, 4260, 5955, 225), kBlue, kYellow), Align::Center),
      "青枠はオリジナルデータなので一切編集書換など不可能");
  Label1[32] = add<Label>(
      "Label1(32)", LabelLook(Colored(At(M, 6030, 4260, 5355, 225), kWhite, kBlack), Align::Center),
      "白枠は編集目的データなので編集書換などが可能");

  // Selectors of the coded columns.
  auto selector = [&](const char* name, int x, int y, int w, bool original) {
    // Shared by both panes: the original's selectors are coloured and locked, the edit pane's
    // start disabled and show no entry until enabled.
    Appearance a = At(M, x, y, w, 315);
    if (original) a = Colored(a, kBlue, kYellow);
    // The edit pane's selectors are disabled exactly while the pane shows no row.
    a.emptyWhileDisabled = !original;
    auto* c = add<ComboBox>(name, a);
    if (original)
      c->setLocked(true);
    else
      c->setEnabled(false);
    return c;
  };
  // The heights follow the labels of columns 22 to 24, whose tops at 3270, 3570 and 3870 lie 30
  // twips below these.
  Combo1SC = selector("Combo1SC", 6900, 3240, 585, false);
  Combo1RA = selector("Combo1RA", 6900, 3540, 795, false);
  Combo1EL = selector("Combo1EL", 6900, 3840, 885, false);
  Combo2SC = selector("Combo2SC", 7830, 3240, 585, true);
  Combo2RA = selector("Combo2RA", 7830, 3540, 795, true);
  Combo2EL = selector("Combo2EL", 7830, 3840, 885, true);

  // Mode check boxes, index 0 at the top.
  for (int k = 0; k < 7; ++k) {
    // Steps of 240 put the seventh box at 210 + 240 * 6 = 1650; it ends at 1905, inside Frame1's
    // height of 1995. A further box would not fit.
    Appearance edit = At("Frame1", 120, 210 + 240 * k, 1215, 255);
    // A system colour rather than a fixed one, so it follows the user's desktop scheme.
    edit.background = Color::AppWorkspace();
    if (k == 6) edit.foreground = Color::Rgb(kRed);
    Check1[static_cast<std::size_t>(k)] =
        add<CheckBox>(ArrayName("Check1", k), edit, std::string(db::kModeCaptions[k]));
    Check1[static_cast<std::size_t>(k)]->setEnabled(false);
  }
  for (int k = 0; k < 7; ++k) {
    // The second column starts at 1380, right of the edit boxes, which end at 120 + 1215 = 1335.
    // The last box is red in both columns.
    Appearance orig =
        Colored(At("Frame1", 1380, 210 + 240 * k, 1215, 255), kBlue, k == 6 ? kRed : kYellow);
    Check2[static_cast<std::size_t>(k)] =
        add<CheckBox>(ArrayName("Check2", k), orig, std::string(db::kModeCaptions[k]));
    Check2[static_cast<std::size_t>(k)]->setEnabled(false);
  }

  // Navigation, search and actions.
  List2N = add<ListBox>("List2N", Colored(At(M, 90, 540, 2025, 3375), kBlue, kYellow));
  Combo2ID = add<ComboBox>("Combo2ID", Colored(At(M, 5370, 840, 795, 315), kBlue, kLightYellow));
  // Takes at most four characters, unlike Text0E, which has no limit.
  Text0 = add<TextBox>("Text0", Colored(At(M, 1530, 3930, 585, 285), kWhite, kBlack), 4);
  CommandB = add<Button>("CommandB", At(M, 5100, 3690, 555, 315), "<<");
  CommandF = add<Button>("CommandF", At(M, 5700, 3690, 555, 315), ">>");
  Text1ID = add<TextBox>("Text1ID", Colored(At(M, 4680, 840, 585, 285), kGreen, kWhite), 4);
  // A name to search for can be of any length, so no maximum is given, while the ID search box
  // beside Combo2ID stops at four characters.
  Text1NS =
      add<TextBox>("Text1NS", Colored(At(M, 9300, 240, 2025, 285), kGreen, kWhite), std::nullopt);
  Command2 = add<Button>("Command2", At(M, 5370, 3240, 705, 315), "更新");
  Command1 = add<Button>("Command1", At(M, 8820, 3870, 2625, 315), "オリジナルより項目を追加");
  Command1->setEnabled(false);

  // Hidden state widgets.
  // Text0E holds the whole position: a cut one would name, and a commit overwrite, another row.
  Text0E =
      add<TextBox>("Text0E", Colored(At(F2, 810, 210, 825, 225), kWhite, kBlack), std::nullopt);
  List1L2 = add<ListBox>("List1L2", At(F2, 810, 420, 855, 240));
  List1L3 = add<ListBox>("List1L3", At(F2, 810, 660, 855, 240));
  // The colours and plain font are set by hand, as LabelLook would leave the text bold and align
  // it right.
  auto linkLabel = [&](const char* name, int y, const char* caption) {
    Appearance a = At(F2, 1710, y, 915, 225);
    a.background = Color::MenuText();
    a.foreground = Color::Rgb(kLightCyan);
    a.fontPoints = kLabelPoints;
    a.bold = false;
    return add<Label>(name, a, caption);
  };
  Label1L3 = linkLabel("Label1L3", 660, "");
  Label1L1 = linkLabel("Label1L1", 180, "Label1L");
  // Placed outside the frames, below Frame1MAS, and hidden at the start.
  Slider0 = add<Slider>("Slider0", At("", 150, 4620, 3915, 225));
  Slider0->setVisible(false);

  // Menus, left to right, items top to bottom.
  auto menu = [&](const char* name, const char* in, const char* caption) {
    // Menus and items are the same class and differ by Kind. `in` names the parent menu, and an
    // empty one makes a top-level menu.
    return add<MenuItem>(name, Kind::Menu, in, caption, "");
  };
  auto item = [&](const char* name, const char* in, const char* caption,
                  const char* shortcut = "") {
    return add<MenuItem>(name, Kind::MenuItem, in, caption, shortcut);
  };
  MunFile = menu("MunFile", "", "ファイル(&F)");
  munFileOpen = item("munFileOpen", "MunFile", "編集データベースを開く", "Ctrl+O");
  mnuFileSaveAsItem = item("mnuFileSaveAsItem", "MunFile", "名前を付けて保存(&A)", "Ctrl+A");
  MunFileSave = item("MunFileSave", "MunFile", "上書き保存(&W)", "Ctrl+W");
  // A caption of "-" is the customary mark for a separator line.
  MunFileStep1 = item("MunFileStep1", "MunFile", "-");
  MunFileQuit = item("MunFileQuit", "MunFile", "終了(&X)", "Ctrl+Q");
  mnuKinou = menu("mnuKinou", "", "機能(&K)");
  mnuRenw = item("mnuRenw", "mnuKinou", "現在の編集結果を反映させる(&S)", "Ctrl+S");
  mnuNext = item("mnuNext", "mnuKinou", "次の候補へ移動", "Ctrl+F");
  mnuBack = item("mnuBack", "mnuKinou", "前の候補へ移動", "Ctrl+D");
  mnuEdit = menu("mnuEdit", "", "編集(&E)");
  // Their captions name the step they would take back or do again (history/).
  mnuUndo = item("mnuUndo", "mnuEdit", "元に戻す", "Ctrl+Z");
  mnuRedo = item("mnuRedo", "mnuEdit", "やり直し", "Ctrl+Y");
  // Redo answers to both customary shortcuts, Ctrl+Y and this one.
  mnuRedo->setAlsoShortcut("Ctrl+Shift+Z");
  // An empty history has nothing to take back or do again, so both start disabled.
  for (MenuItem* m : {mnuUndo, mnuRedo}) m->setEnabled(false);
  mnuEditStep0 = item("mnuEditStep0", "mnuEdit", "-");
  mnuOrgPst = item("mnuOrgPst", "mnuEdit", "オリジナルからデータをペースト", "Ctrl+E");
  mnuOrgPst->setEnabled(false);
  // A menu whose parent is another menu, so it opens as a submenu of mnuEdit.
  mnuKoumokuA = menu("mnuKoumokuA", "mnuEdit", "ペーストを項目別で設定する");
  mnuChackAll = item("mnuChackAll", "mnuKoumokuA", "全てをチェックする");
  mnuChackCls = item("mnuChackCls", "mnuKoumokuA", "全てのチェックを外す");
  mnuAllConp = item("mnuAllConp", "mnuKoumokuA", "全ての行を自動で一気に書換", "Ctrl+T");
  mnuAllConp->setEnabled(false);
  MunFileStep2 = item("MunFileStep2", "mnuKoumokuA", "-");
  for (int nn = 1; nn <= 29; ++nn) {
    // `nn` is the place in the menu, not the column number; ColumnOfPasteItem translates, so the
    // items need not follow column order. Index 0 of mnuKakikae is not set here.
    const db::ColumnInfo& col = db::ColumnByNumber(db::ColumnOfPasteItem(nn));
    // The temporary strings last until this statement ends, which covers the whole call that
    // creates the item.
    mnuKakikae[static_cast<std::size_t>(nn)] = item(
        std::string(col.pasteItem).c_str(), "mnuKoumokuA", std::string(col.pasteCaption).c_str());
  }
  // The first paste item alone starts ticked.
  mnuKakikae[1]->setChecked(true);
  mnuCompare = menu("mnuCompare", "", "比較(&C)");
  mnuNextDiff = item("mnuNextDiff", "mnuCompare", "次の相違へ移動", "F3");
  mnuPrevDiff = item("mnuPrevDiff", "mnuCompare", "前の相違へ移動", "Shift+F3");
  mnuDiffList = item("mnuDiffList", "mnuCompare", "相違一覧を表示", "Ctrl+L");
  mnuMerge = item("mnuMerge", "mnuCompare", "更新を取り込む...");
  // The four comparison items start disabled, while the mnuCompare menu itself can still be
  // opened.
  for (MenuItem* m : {mnuNextDiff, mnuPrevDiff, mnuDiffList, mnuMerge}) m->setEnabled(false);
}

}  // namespace mobstat::ui
