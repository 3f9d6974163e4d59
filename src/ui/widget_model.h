#pragma once
// The widget model (src/ui: the window as a model, with no toolkit; src/gui draws it with Qt):
// every widget of the window as an in-memory object with the state its kind has and its handler.
// Setters apply the event rules at once: a handler runs synchronously, nested, before the setter
// returns, and only when the value really changes.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/failure.h"
#include "db/letter_case.h"
#include "ui/appearance.h"
#include "ui/prefix_index.h"

namespace mobstat::ui {

enum class Kind {
  Window,
  Frame,
  Label,
  TextBox,
  ListBox,
  ComboBox,
  CheckBox,
  Button,
  Menu,
  MenuItem,
  Slider,
};
std::string_view KindName(Kind kind);

using Handler = std::function<void()>;

// The event a widget runs its handler on: a text or caption that changed, a click (a new
// selection, a new check box value, a button or menu item clicked), or the user's pick of an
// item in a drop-down list (each pick, also of the item already selected; never a selection
// made by code).
enum class Event { Change, Click, Pick };
inline constexpr std::array<Event, 3> kEvents = {Event::Change, Event::Click, Event::Pick};
std::string_view EventName(Event on);

// A widget's handler with the name the binding table and the trace show it by.
struct Binding {
  std::string handler;  // "browse::PageDisplay"
  Handler run;
};

class Widget;

// Told of every handler run, before the handler runs; depth 1 is a run no handler caused.
using HandlerObserver =
    std::function<void(const Widget& widget, Event on, std::string_view handler, int depth)>;
// Told of every change of a value that can run a handler (a text, a caption, a selection, a check
// box value), after the value changed and before its handler runs, whether it has one or not.
using ChangeObserver = std::function<void(const Widget& widget)>;

// Runs handlers and bounds their nesting: a chain that would recurse without end fails with
// number 28 instead of overflowing the stack.
class HandlerRunner {
 public:
  static constexpr int kMaxDepth = 64;
  void run(const Widget& widget, Event on);
  int depth() const { return depth_; }
  // None by default; the runner then only tests that it is empty.
  void setObserver(HandlerObserver observer) { observer_ = std::move(observer); }
  void setChangeObserver(ChangeObserver observer) { changeObserver_ = std::move(observer); }

 private:
  int depth_ = 0;
  HandlerObserver observer_;
  ChangeObserver changeObserver_;
};

class Widget {
 public:
  Widget(HandlerRunner& runner, std::string name, Kind kind, Appearance look = {});
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  const Appearance& look() const { return look_; }
  Widget* container() const { return container_; }
  void setContainer(Widget* container) { container_ = container; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  // Visible itself and in every container up to the window.
  bool shown() const;
  // Takes the user's input: enabled and shown, and so is every container.
  bool takesInput() const;

  // Whether this kind of widget runs a handler on the event.
  bool hasEvent(Event on) const;
  // The handler bound to the event, if any.
  const std::optional<Binding>& binding(Event on) const {
    return bindings_[static_cast<std::size_t>(on)];
  }

 protected:
  void fire(Event on) { runner_.run(*this, on); }
  HandlerRunner& runner_;

 private:
  friend void Bind(Widget& widget, Event on, std::string handler, Handler run);
  std::string name_;
  Kind kind_;
  Appearance look_;
  Widget* container_ = nullptr;
  bool enabled_ = true;
  bool visible_ = true;
  std::array<std::optional<Binding>, kEvents.size()> bindings_;
};

// Attaches the handler named `handler` to the widget's event. A widget takes one handler per
// event, and only for the events its kind has; anything else is a programming error
// (std::logic_error).
void Bind(Widget& widget, Event on, std::string handler, Handler run);

class Frame : public Widget {
 public:
  Frame(HandlerRunner& r, std::string name, Appearance look, std::string caption);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  std::string caption_;
};

class Label : public Widget {
 public:
  Label(HandlerRunner& r, std::string name, Appearance look, std::string caption);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string_view caption);  // runs its change handler when it changes
  // Counts the changes of the caption.
  std::uint64_t revision() const { return revision_; }

 private:
  std::string caption_;
  std::uint64_t revision_ = 0;
};

class TextBox : public Widget {
 public:
  TextBox(HandlerRunner& r, std::string name, Appearance look, std::optional<int> maxLength);
  const std::string& text() const { return text_; }
  // Kept whole, whatever the maximum length: the program's own values are never cut. Runs the
  // change handler when the text changes.
  void setText(std::string_view text);
  // Counts the changes of the text: what was worked out from it holds while the count stands.
  std::uint64_t revision() const { return revision_; }
  // How many characters (not bytes) the user may enter; text set by code may be longer.
  std::optional<int> maxLength() const { return maxLength_; }
  void setMaxLength(std::optional<int> maxLength) { maxLength_ = maxLength; }
  bool locked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }
  // The user may only enter characters that code page 932 can hold.
  bool cp932Only() const { return cp932Only_; }
  void setCp932Only(bool only) { cp932Only_ = only; }

 private:
  std::string text_;
  std::uint64_t revision_ = 0;
  std::optional<int> maxLength_;
  bool locked_ = false;
  bool cp932Only_ = false;
};

// Items and a selection: the common part of list boxes and drop-down lists.
class ItemList : public Widget {
 public:
  using Widget::Widget;
  int count() const { return static_cast<int>(items_.size()); }
  // Position -1 gives the empty text; any other position outside the items fails with 9.
  const std::string& item(int index) const;
  const std::vector<std::string>& items() const { return items_; }
  void addItem(std::string text);
  // Makes room for `count` items, so that a list filled item by item does not move them all
  // each time it grows. Changes no item.
  void reserve(std::size_t count) { items_.reserve(count); }
  void insertItem(int index, std::string text);  // 0..count, else failure 5
  void removeItem(int index);                    // 0..count-1, else failure 5
  void clear();
  int selectedIndex() const { return selected_; }
  // -1..count-1, else failure 380; runs the click handler when the index changes.
  void setSelectedIndex(int index);
  // Counts the changes of the items, so that what is derived from them knows when to renew.
  std::uint64_t revision() const { return revision_; }

 protected:
  void itemsEdited(bool onlyAppended) {
    ++revision_;
    itemsChanged(onlyAppended);
  }
  virtual void itemsChanged(bool onlyAppended) { (void)onlyAppended; }
  std::vector<std::string> items_;

 private:
  int selected_ = -1;
  std::uint64_t revision_ = 0;
};

class ListBox : public ItemList {
 public:
  ListBox(HandlerRunner& r, std::string name, Appearance look);
  // Select by text: the first item whose whole text equals `text`. A text that no item equals
  // leaves the selection as it is.
  void setText(std::string_view text);
  // The first item from the top that begins with `text`, letter case ignored, or -1. Selects
  // nothing. Answered from an index kept with the items, not by scanning them.
  int findPrefix(std::string_view text) const;

 protected:
  void itemsChanged(bool onlyAppended) override;

 private:
  // Brings the index up to the items: items appended since it was built are looked at one by
  // one while they are few, and the index is built afresh once they are not.
  void refreshIndex() const;
  mutable PrefixIndex index_;
  mutable bool indexStale_ = true;
  // A page display asks the same find many times over; the last answer is kept until the
  // items change.
  mutable std::string lastPrefix_;
  mutable int lastPrefixFound_ = -2;  // -2: none kept
};

class ComboBox : public ItemList {
 public:
  ComboBox(HandlerRunner& r, std::string name, Appearance look);
  // Replaces item `index`, or appends when it equals the count; else failure 5.
  void setItemText(int index, std::string text);
  bool locked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }
  // The user picked the selected item: runs the pick handler.
  void picked() { fire(Event::Pick); }

 private:
  bool locked_ = false;
};

class CheckBox : public Widget {
 public:
  CheckBox(HandlerRunner& r, std::string name, Appearance look, std::string caption);
  const std::string& caption() const { return caption_; }
  int value() const { return value_; }
  // 0 unchecked, 1 checked, 2 grey, else failure 380; runs the click handler when it changes.
  void setValue(int value);

 private:
  std::string caption_;
  int value_ = 0;
};

class Button : public Widget {
 public:
  Button(HandlerRunner& r, std::string name, Appearance look, std::string caption);
  const std::string& caption() const { return caption_; }
  // Runs the click handler as an ordinary call, whatever the enabled state.
  void click() { fire(Event::Click); }

 private:
  std::string caption_;
};

// A top-level menu, or an item that opens a submenu, or a plain item, or a separator ("-").
class MenuItem : public Widget {
 public:
  MenuItem(HandlerRunner& r, std::string name, Kind kind, std::string container,
           std::string caption, std::string shortcut);
  const std::string& caption() const { return caption_; }
  // Runs no handler: an item's caption may name what it would do ("元に戻す: 更新 (1003)").
  void setCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& shortcut() const { return shortcut_; }  // "Ctrl+O", or empty
  // A second key for the same item, which the menu does not show ("Ctrl+Shift+Z"), or empty.
  const std::string& alsoShortcut() const { return alsoShortcut_; }
  void setAlsoShortcut(std::string shortcut) { alsoShortcut_ = std::move(shortcut); }
  bool isSeparator() const { return caption_ == "-"; }
  bool checked() const { return checked_; }
  void setChecked(bool checked) { checked_ = checked; }
  void click() { fire(Event::Click); }

 private:
  std::string caption_;
  std::string shortcut_;
  std::string alsoShortcut_;
  bool checked_ = false;
};

class Slider : public Widget {
 public:
  Slider(HandlerRunner& r, std::string name, Appearance look);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void setMaximum(int maximum) { maximum_ = maximum; }
  int value() const { return value_; }
  void setValue(int value);  // outside minimum..maximum: failure 380

 private:
  int minimum_ = 0;
  int maximum_ = 10;
  int value_ = 0;
};

// Letter case folded for the prefix find: ASCII letters and their full-width forms.
using db::FoldCase;
// Number of characters of a UTF-8 text.
int CharacterCount(std::string_view utf8);
// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, int count);

}  // namespace mobstat::ui
