/*
 * Turns what the user does into calls on the widget model. An action first tests whether its
 * target can take it and answers Ignored if not; the change itself is made inside Run, so the
 * handlers it fires run there as well. PressShortcut only finds the menu item and leaves the tests
 * and the run to Click.
 */
#include "ui/user_actions.h"

#include "ui/action_trap.h"

namespace mobstat::ui {

bool AcceptsTyping(const TextBox& box) {
  return box.takesInput() && !box.locked();
}

ActionResult Click(QuarnMobStatDBCT& window, Widget& widget) {
  if (!widget.takesInput()) return ActionResult::Ignored;
  switch (widget.kind()) {
    case Kind::Button:
      return Run(window, [&] { static_cast<Button&>(widget).click(); });
    case Kind::MenuItem: {
      auto& item = static_cast<MenuItem&>(widget);
      if (item.isSeparator()) return ActionResult::Ignored;
      return Run(window, [&] { item.click(); });
    }
    case Kind::Menu:
      return ActionResult::Done;  // opens the menu; nothing runs
    case Kind::CheckBox: {
      auto& box = static_cast<CheckBox&>(widget);
      // Only 1 goes to 0; a grey box (2) becomes checked, as an unchecked one does.
      return Run(window, [&] { box.setValue(box.value() == 1 ? 0 : 1); });
    }
    default:
      return ActionResult::Ignored;
  }
}

ActionResult PressShortcut(QuarnMobStatDBCT& window, std::string_view shortcut) {
  // The first item with the shortcut decides: if it is disabled the answer is Ignored, and no
  // later item is tried.
  for (Widget* w : window.widgets()) {
    if (w->kind() != Kind::MenuItem) continue;
    auto* item = static_cast<MenuItem*>(w);
    if (item->shortcut() == shortcut ||
        (!item->alsoShortcut().empty() && item->alsoShortcut() == shortcut))
      return Click(window, *item);
  }
  return ActionResult::Ignored;
}

ActionResult Choose(QuarnMobStatDBCT& window, ItemList& list, int index) {
  if (!list.takesInput()) return ActionResult::Ignored;
  if (list.kind() == Kind::ComboBox && static_cast<ComboBox&>(list).locked())
    return ActionResult::Ignored;
  if (index < 0 || index >= list.count()) return ActionResult::Ignored;
  // Choosing the item already selected fires no Click, since the index does not change, but a
  // drop-down list still gets its Pick.
  return Run(window, [&] {
    list.setSelectedIndex(index);
    // Its click handler may have moved the selection on; the pick is of what the user chose.
    if (window.isOpen() && list.kind() == Kind::ComboBox && list.selectedIndex() == index)
      static_cast<ComboBox&>(list).picked();
  });
}

ActionResult CloseBox(QuarnMobStatDBCT& window) {
  if (!window.isOpen()) return ActionResult::Ignored;
  // The close box does what 終了 does, its question included.
  return Run(window, [&] {
    if (window.MunFileQuit->binding(Event::Click))
      window.MunFileQuit->click();
    else
      window.close();
  });
}

}  // namespace mobstat::ui
