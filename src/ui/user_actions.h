#pragma once
// What the user does, as the desktop binding and the driver both feed it into the window. An
// action on a disabled, locked or hidden widget does nothing (Ignored). A failure that reaches
// the action with no trap on its way shows the "不明なエラー" box and the program goes on.

#include <string>
#include <string_view>

#include "ui/main_window.h"

namespace mobstat::ui {

enum class ActionResult { Done, Ignored };

// One change the user makes to a text box: from character `from` on, `removed` characters give
// way to `inserted`. A key typed is an insertion at the caret, a paste one over the selection,
// a deletion one with nothing inserted.
struct TextEdit {
  int from = 0;
  int removed = 0;
  std::string inserted;
};

// The one way the user's text reaches a box, for the window and the driver alike. Of the
// inserted characters, those the file cannot hold (the edit pane's boxes) are left out and
// reported to the host (Host::textRefused); the rest are cut to the room the maximum length
// leaves (text the program set may be longer than it; the user never makes it longer). The
// box then changes once, if its text changes at all. Positions outside the text are moved to
// its nearest end.
ActionResult EnterText(QuarnMobStatDBCT& window, TextBox& box, const TextEdit& edit);

// The edit that turns `before` into `after`: their common beginning and end stay, what lies
// between is replaced. How the desktop binding tells what a key, a paste or a cut did.
TextEdit EditBetween(std::string_view before, std::string_view after);

// Driver forms of EnterText. Types text at the end of the box key by key, each character one
// edit.
ActionResult TypeText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text);
// Replaces the whole text in one edit (select all, paste).
ActionResult ReplaceText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text);
// Deletes the last character `times` times, each one edit.
ActionResult Backspace(QuarnMobStatDBCT& window, TextBox& box, int times = 1);
// Clicks a push button, a menu item or a check box (a check box toggles).
ActionResult Click(QuarnMobStatDBCT& window, Widget& widget);
// The enabled menu item with that shortcut ("Ctrl+W") runs; a disabled one does nothing.
// Ignored also when no item has the shortcut.
ActionResult PressShortcut(QuarnMobStatDBCT& window, std::string_view shortcut);
// Picks the item at `index` in a list box or drop-down list: the selection (its click handler
// when it changes), then for a drop-down list its pick handler. Ignored outside the items.
ActionResult Choose(QuarnMobStatDBCT& window, ItemList& list, int index);
// The window's close box: what MunFileQuit does (its question whether to save included), or
// closing at once where it has no handler.
ActionResult CloseBox(QuarnMobStatDBCT& window);

// Whether the user can change the box at all (enabled, shown, not locked).
bool AcceptsTyping(const TextBox& box);

}  // namespace mobstat::ui
