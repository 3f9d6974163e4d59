#include "ui/user_actions.h"

#include <new>

#include "db/cp932.h"
#include "ui/messages.h"

namespace mobstat::ui {

namespace {

// Runs one user action with the last-resort trap around it.
template <class F>
ActionResult Run(QuarnMobStatDBCT& window, F&& action) {
  if (!window.isOpen()) return ActionResult::Ignored;
  try {
    action();
  } catch (const Failure& failure) {
    if (window.isOpen()) ShowUnknownError(window, failure.number(), Icon::Error);
  } catch (const std::bad_alloc&) {
    if (window.isOpen()) ShowUnknownError(window, errnum::kOutOfMemory, Icon::Error);
  }
  return ActionResult::Done;
}

std::string_view WithoutLastCharacter(std::string_view text) {
  const int n = CharacterCount(text);
  return FirstCharacters(text, n - 1);
}

bool FitsMaxLength(const TextBox& box, std::string_view text) {
  return !box.maxLength() || CharacterCount(text) <= *box.maxLength();
}

// The characters of `text` one by one.
template <class F>
void ForEachCharacter(std::string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    f(text.substr(i, j - i));
    i = j;
  }
}

}  // namespace

bool AcceptsTyping(const TextBox& box) {
  return box.takesInput() && !box.locked();
}

bool AcceptsCharacters(const TextBox& box, std::string_view text) {
  return !box.cp932Only() || db::cp932::CanEncode(text);
}

ActionResult TypeText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text) {
  if (!AcceptsTyping(box)) return ActionResult::Ignored;
  return Run(window, [&] {
    ForEachCharacter(text, [&](std::string_view ch) {
      // A handler may have closed the window, or locked or disabled the box, meanwhile.
      if (!window.isOpen() || !AcceptsTyping(box)) return;
      std::string next = box.text();
      next += ch;
      if (!FitsMaxLength(box, next) || !AcceptsCharacters(box, ch)) return;
      box.setText(next);
    });
  });
}

ActionResult ReplaceText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text) {
  if (!AcceptsTyping(box)) return ActionResult::Ignored;
  std::string accepted;
  ForEachCharacter(text, [&](std::string_view ch) {
    if (AcceptsCharacters(box, ch)) accepted += ch;
  });
  return Run(window, [&] { box.setText(accepted); });
}

ActionResult EditText(QuarnMobStatDBCT& window, TextBox& box, std::string_view newText) {
  if (!AcceptsTyping(box)) return ActionResult::Ignored;
  if (!FitsMaxLength(box, newText) || !AcceptsCharacters(box, newText))
    return ActionResult::Ignored;
  return Run(window, [&] { box.setText(newText); });
}

ActionResult Backspace(QuarnMobStatDBCT& window, TextBox& box, int times) {
  if (!AcceptsTyping(box)) return ActionResult::Ignored;
  return Run(window, [&] {
    for (int i = 0; i < times; ++i) {
      if (!window.isOpen() || !AcceptsTyping(box) || box.text().empty()) return;
      box.setText(std::string(WithoutLastCharacter(box.text())));
    }
  });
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
      return Run(window, [&] { box.setValue(box.value() == 1 ? 0 : 1); });
    }
    default:
      return ActionResult::Ignored;
  }
}

ActionResult PressShortcut(QuarnMobStatDBCT& window, std::string_view shortcut) {
  for (Widget* w : window.widgets()) {
    if (w->kind() != Kind::MenuItem) continue;
    auto* item = static_cast<MenuItem*>(w);
    if (item->shortcut() == shortcut) return Click(window, *item);
  }
  return ActionResult::Ignored;
}

ActionResult Choose(QuarnMobStatDBCT& window, ItemList& list, int index) {
  if (!list.takesInput()) return ActionResult::Ignored;
  if (list.kind() == Kind::ComboBox && static_cast<ComboBox&>(list).locked())
    return ActionResult::Ignored;
  if (index < 0 || index >= list.count()) return ActionResult::Ignored;
  return Run(window, [&] { list.setSelectedIndex(index); });
}

ActionResult CloseBox(QuarnMobStatDBCT& window) {
  if (!window.isOpen()) return ActionResult::Ignored;
  window.close();
  return ActionResult::Done;
}

}  // namespace mobstat::ui
