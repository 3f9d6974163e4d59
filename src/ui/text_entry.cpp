// The user's text into a box: one rule for every key, paste and deletion, from the window and
// from the driver.

#include <algorithm>

#include "db/cp932.h"
#include "ui/action_trap.h"
#include "ui/user_actions.h"

namespace mobstat::ui {

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset of character `n` of a UTF-8 text (its size for n at or past the end).
std::size_t ByteOffset(std::string_view text, int n) {
  return FirstCharacters(text, n).size();
}

// The characters of `text` one by one.
template <class F>
void ForEachCharacter(std::string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i + 1;
    while (j < text.size() && IsContinuation(text[j])) ++j;
    f(text.substr(i, j - i));
    i = j;
  }
}

struct Accepted {
  std::string text;
  std::string refused;  // the characters the file cannot hold, in their order
};

// The inserted characters the box takes: those the file can hold, then no more than `room`.
Accepted Accept(const TextBox& box, std::string_view inserted, int room) {
  Accepted out;
  int taken = 0;
  ForEachCharacter(inserted, [&](std::string_view ch) {
    if (box.cp932Only() && !db::cp932::CanEncode(ch)) {
      out.refused += ch;
    } else if (taken < room) {
      out.text += ch;
      ++taken;
    }
  });
  return out;
}

void Enter(QuarnMobStatDBCT& window, TextBox& box, const TextEdit& edit) {
  const std::string& text = box.text();
  const int length = CharacterCount(text);
  const int from = std::clamp(edit.from, 0, length);
  const int removed = std::clamp(edit.removed, 0, length - from);
  const int kept = length - removed;
  // A value the program put in whole may be longer than the box takes from the user: it can
  // still be edited in place, up to its own length, so a typed-over digit is not lost.
  const int room = box.maxLength() ? std::max(0, std::max(*box.maxLength(), length) - kept)
                                   : static_cast<int>(edit.inserted.size());
  const Accepted accepted = Accept(box, edit.inserted, room);
  if (!accepted.refused.empty()) window.host().textRefused(box.name(), accepted.refused);
  const std::size_t begin = ByteOffset(text, from);
  const std::size_t end = ByteOffset(text, from + removed);
  std::string next = text.substr(0, begin) + accepted.text + text.substr(end);
  box.setText(next);
}

}  // namespace

ActionResult EnterText(QuarnMobStatDBCT& window, TextBox& box, const TextEdit& edit) {
  if (!AcceptsTyping(box)) return ActionResult::Ignored;
  return Run(window, [&] { Enter(window, box, edit); });
}

TextEdit EditBetween(std::string_view before, std::string_view after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  // Whole characters only: a common lead byte of two different characters is not common.
  while (prefix > 0 && prefix < before.size() && IsContinuation(before[prefix])) --prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  while (suffix > 0 && IsContinuation(before[before.size() - suffix])) --suffix;
  TextEdit edit;
  edit.from = CharacterCount(before.substr(0, prefix));
  edit.removed = CharacterCount(before.substr(prefix, before.size() - prefix - suffix));
  edit.inserted = std::string(after.substr(prefix, after.size() - prefix - suffix));
  return edit;
}

ActionResult TypeText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text) {
  if (!window.isOpen() || !AcceptsTyping(box)) return ActionResult::Ignored;
  ForEachCharacter(text, [&](std::string_view ch) {
    // A handler may have closed the window, or locked or disabled the box, meanwhile.
    if (!window.isOpen() || !AcceptsTyping(box)) return;
    EnterText(window, box, {CharacterCount(box.text()), 0, std::string(ch)});
  });
  return ActionResult::Done;
}

ActionResult ReplaceText(QuarnMobStatDBCT& window, TextBox& box, std::string_view text) {
  return EnterText(window, box, {0, CharacterCount(box.text()), std::string(text)});
}

ActionResult Backspace(QuarnMobStatDBCT& window, TextBox& box, int times) {
  if (!window.isOpen() || !AcceptsTyping(box)) return ActionResult::Ignored;
  for (int i = 0; i < times; ++i) {
    if (!window.isOpen() || !AcceptsTyping(box) || box.text().empty()) break;
    EnterText(window, box, {CharacterCount(box.text()) - 1, 1, ""});
  }
  return ActionResult::Done;
}

}  // namespace mobstat::ui
