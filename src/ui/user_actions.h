#pragma once
// What the user does, as the desktop binding and the driver both feed it into the window. An
// action on a disabled, locked or hidden widget does nothing (Ignored). A failure that reaches
// the action with no trap on its way shows the "不明なエラー" box and the program goes on.

#include <string_view>

#include "ui/main_window.h"

namespace mobstat::ui {

enum class ActionResult { Done, Ignored };

// Types text at the end of the box, key by key: each character is one change. Characters
// beyond the maximum length, and for the edit pane characters that code page 932 cannot hold,
// are refused as a real box refuses them.
ActionResult TypeText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text);
// Replaces the whole text in one change (select all, paste), cut to the maximum length.
ActionResult ReplaceText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text);
// One edit the user made in the box, giving its whole new text: a key typed or deleted anywhere,
// a paste, a cut. Refused (Ignored, the text stays) when the new text breaks the box's limits.
ActionResult EditText(QuarnMobStatDBCT& window, TextBox& box, std::string_view newText);
// Deletes the last character `times` times, each one change.
ActionResult Backspace(QuarnMobStatDBCT& window, TextBox& box, int times = 1);
// Clicks a push button, a menu item or a check box (a check box toggles).
ActionResult Click(QuarnMobStatDBCT& window, Widget& widget);
// The enabled menu item with that shortcut ("Ctrl+W") runs; a disabled one does nothing.
// Ignored also when no item has the shortcut.
ActionResult PressShortcut(QuarnMobStatDBCT& window, std::string_view shortcut);
// Picks the item at `index` in a list box or drop-down list; Ignored outside the items.
ActionResult Choose(QuarnMobStatDBCT& window, ItemList& list, int index);
// The window's close box.
ActionResult CloseBox(QuarnMobStatDBCT& window);

// Whether the user can change the box at all (enabled, shown, not locked).
bool AcceptsTyping(const TextBox& box);
// Whether the user may enter this text into the box (code page 932 for the edit pane).
bool AcceptsCharacters(const TextBox& box, std::string_view text);

}  // namespace mobstat::ui
