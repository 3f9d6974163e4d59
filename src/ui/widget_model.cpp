/*
 * Holds the state of the widgets and runs their handlers when it changes. A setter with an event
 * tests the value, returns early if it is the same, stores it and then calls fire, which leads
 * through HandlerRunner::run to the Binding that Bind attached; a handler thus sees the new value
 * and may call further setters, nested. Edits of a list's items take another path: they go through
 * itemsEdited, which raises the revision and lets ListBox renew its prefix index, and they run no
 * handler, even where they move the selection.
 */
#include "ui/widget_model.h"

#include <algorithm>
#include <stdexcept>

namespace mobstat::ui {

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Window:
      return "window";
    case Kind::Frame:
      return "frame";
    case Kind::Label:
      return "label";
    case Kind::TextBox:
      return "textbox";
    case Kind::ListBox:
      return "listbox";
    case Kind::ComboBox:
      return "combobox";
    case Kind::CheckBox:
      return "checkbox";
    case Kind::Button:
      return "button";
    case Kind::Menu:
      return "menu";
    case Kind::MenuItem:
      return "menuitem";
    case Kind::Slider:
      return "slider";
  }
  // Reached only by a number cast to Kind that names none of its values.
  return "unknown";
}

std::string_view EventName(Event on) {
  switch (on) {
    case Event::Change:
      return "change";
    case Event::Click:
      return "click";
    case Event::Pick:
      return "pick";
  }
  return "unknown";
}

// The setter has stored its value before this runs, so a failure thrown here or in the handler
// leaves the value changed.
void HandlerRunner::run(const Widget& widget, Event on) {
  if (changeObserver_) changeObserver_(widget);
  const std::optional<Binding>& binding = widget.binding(on);
  if (!binding) return;
  // Tested before the count goes up: 64 runs may be nested, and the 65th fails.
  if (depth_ >= kMaxDepth) throw Failure(errnum::kNestingTooDeep);
  // The destructor lowers the count, so it is right again even after a handler that throws.
  struct Depth {
    int& d;
    explicit Depth(int& v) : d(v) { ++d; }
    ~Depth() { --d; }
  } guard(depth_);
  if (observer_) observer_(widget, on, binding->handler, depth_);
  binding->run();
}

Widget::Widget(HandlerRunner& runner, std::string name, Kind kind, Appearance look)
    : runner_(runner), name_(std::move(name)), kind_(kind), look_(std::move(look)) {}

// The walk ends at a widget with no container, so containers must never form a ring.
bool Widget::shown() const {
  for (const Widget* w = this; w; w = w->container_)
    if (!w->visible_) return false;
  return true;
}

// Bind refuses what this denies; fire does not ask it, and simply finds no binding.
bool Widget::hasEvent(Event on) const {
  switch (kind_) {
    case Kind::Label:
    case Kind::TextBox:
      return on == Event::Change;
    case Kind::ComboBox:
      return on == Event::Click || on == Event::Pick;
    case Kind::ListBox:
    case Kind::CheckBox:
    case Kind::Button:
    case Kind::Menu:
    case Kind::MenuItem:
      return on == Event::Click;
    case Kind::Window:
    case Kind::Frame:
    case Kind::Slider:
      break;
  }
  return false;
}

void Bind(Widget& widget, Event on, std::string handler, Handler run) {
  if (!widget.hasEvent(on))
    throw std::logic_error(widget.name() + " has no " + std::string(EventName(on)) + " event");
  // The event's number is the index, so kEvents, which gives the array its size, must list every
  // Event.
  std::optional<Binding>& slot = widget.bindings_[static_cast<std::size_t>(on)];
  if (slot)
    throw std::logic_error(widget.name() + " has a " + std::string(EventName(on)) +
                           " handler already: " + slot->handler);
  // An empty function would otherwise throw only when the event first fires, far from the binding
  // at fault.
  if (!run) throw std::logic_error(handler + " bound to " + widget.name() + " is empty");
  slot = Binding{std::move(handler), std::move(run)};
}

bool Widget::takesInput() const {
  for (const Widget* w = this; w; w = w->container_)
    if (!w->visible_ || !w->enabled_) return false;
  return true;
}

Frame::Frame(HandlerRunner& r, std::string name, Appearance look, std::string caption)
    : Widget(r, std::move(name), Kind::Frame, std::move(look)), caption_(std::move(caption)) {}

Label::Label(HandlerRunner& r, std::string name, Appearance look, std::string caption)
    : Widget(r, std::move(name), Kind::Label, std::move(look)), caption_(std::move(caption)) {}

void Label::setCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // Counted before the handler runs, so a handler that compares revisions already sees the new
  // one.
  ++revision_;
  fire(Event::Change);
}

TextBox::TextBox(HandlerRunner& r, std::string name, Appearance look, std::optional<int> maxLength)
    : Widget(r, std::move(name), Kind::TextBox, std::move(look)), maxLength_(maxLength) {}

void TextBox::setText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  ++revision_;
  fire(Event::Change);
}

const std::string& ItemList::item(int index) const {
  // Static, because a reference to it is returned. Position -1 is the selection when nothing is
  // selected, so item(selectedIndex()) needs no test.
  static const std::string kNone;
  if (index == -1) return kNone;
  if (index < 0 || index >= count()) throw Failure(errnum::kOutOfRange);
  return items_[static_cast<std::size_t>(index)];
}

void ItemList::addItem(std::string text) {
  items_.push_back(std::move(text));
  itemsEdited(true);
}

void ItemList::insertItem(int index, std::string text) {
  if (index < 0 || index > count()) throw Failure(errnum::kInvalidCall);
  items_.insert(items_.begin() + index, std::move(text));
  // The selection stays with its item, as a list box keeps it.
  if (selected_ >= index) ++selected_;
  // The count has grown by now: inserting at 3 into three items gives 3 == 4 - 1, an append, and
  // the index of a list box can stay.
  itemsEdited(index == count() - 1);
}

void ItemList::removeItem(int index) {
  if (index < 0 || index >= count()) throw Failure(errnum::kInvalidCall);
  items_.erase(items_.begin() + index);
  // With item 4 selected, removing item 2 makes the selection 3, the same item; removing item 4
  // itself leaves none selected.
  if (selected_ == index)
    selected_ = -1;
  else if (selected_ > index)
    --selected_;
  itemsEdited(false);
}

void ItemList::clear() {
  items_.clear();
  selected_ = -1;
  itemsEdited(false);
}

void ItemList::setSelectedIndex(int index) {
  // -1 is allowed and clears the selection, which counts as a change and fires Click if an item
  // was selected.
  if (index < -1 || index >= count()) throw Failure(errnum::kInvalidValue);
  if (index == selected_) return;
  selected_ = index;
  fire(Event::Click);
}

ListBox::ListBox(HandlerRunner& r, std::string name, Appearance look)
    : ItemList(r, std::move(name), Kind::ListBox, std::move(look)) {}

void ListBox::itemsChanged(bool onlyAppended) {
  // Dropped even for an append, since the new item may match a text that was not found before.
  lastPrefixFound_ = -2;
  if (!onlyAppended) indexStale_ = true;
}

namespace {
// How many appended items a find looks at one by one before the index is built afresh.
int TailLimit(int count) {
  // Grows with the list, so that a long one is not indexed again too often: 1600 items allow a
  // tail of 32 + 100 = 132.
  return 32 + count / 16;
}
}  // namespace

void ListBox::refreshIndex() const {
  // After an append the index still holds for the items it covers; any other edit may have moved
  // or changed them, so it must be rebuilt before use.
  if (indexStale_ || count() - index_.indexedCount() > TailLimit(count())) {
    index_.build(items_);
    indexStale_ = false;
  }
}

int ListBox::findPrefix(std::string_view text) const {
  std::string folded = FoldCase(text);
  // -1 is a kept answer too (nothing found), which is why -2 marks that none is kept.
  if (lastPrefixFound_ != -2 && folded == lastPrefix_) return lastPrefixFound_;
  refreshIndex();
  int found = index_.firstWithPrefix(folded);
  // Indexed items all stand before the appended tail, so a hit in the index is the first from the
  // top and the tail need not be read.
  if (found < 0) {
    for (int i = index_.indexedCount(); i < count(); ++i) {
      if (FoldCase(items_[static_cast<std::size_t>(i)]).starts_with(folded)) {
        found = i;
        break;
      }
    }
  }
  lastPrefix_ = std::move(folded);
  lastPrefixFound_ = found;
  return found;
}

void ListBox::setText(std::string_view text) {
  refreshIndex();
  // Compared as written, without folding the letter case, unlike findPrefix.
  int found = index_.firstEqual(text, items_);
  for (int i = index_.indexedCount(); found < 0 && i < count(); ++i)
    if (items_[static_cast<std::size_t>(i)] == text) found = i;
  if (found >= 0) setSelectedIndex(found);
}

ComboBox::ComboBox(HandlerRunner& r, std::string name, Appearance look)
    : ItemList(r, std::move(name), Kind::ComboBox, std::move(look)) {}

void ComboBox::setItemText(int index, std::string text) {
  if (index == count()) {
    addItem(std::move(text));
    return;
  }
  // An index equal to the count has returned above, so what passes here is 0..count-1.
  if (index < 0 || index > count()) throw Failure(errnum::kInvalidCall);
  items_[static_cast<std::size_t>(index)] = std::move(text);
  itemsEdited(false);
}

CheckBox::CheckBox(HandlerRunner& r, std::string name, Appearance look, std::string caption)
    : Widget(r, std::move(name), Kind::CheckBox, std::move(look)), caption_(std::move(caption)) {}

void CheckBox::setValue(int value) {
  if (value < 0 || value > 2) throw Failure(errnum::kInvalidValue);
  if (value == value_) return;
  value_ = value;
  fire(Event::Click);
}

Button::Button(HandlerRunner& r, std::string name, Appearance look, std::string caption)
    : Widget(r, std::move(name), Kind::Button, std::move(look)), caption_(std::move(caption)) {}

namespace {
Appearance MenuLook(std::string container) {
  Appearance look;
  look.container = std::move(container);
  return look;
}
}  // namespace

MenuItem::MenuItem(HandlerRunner& r, std::string name, Kind kind, std::string container,
                   std::string caption, std::string shortcut)
    : Widget(r, std::move(name), kind, MenuLook(std::move(container))),
      caption_(std::move(caption)),
      shortcut_(std::move(shortcut)) {}

Slider::Slider(HandlerRunner& r, std::string name, Appearance look)
    : Widget(r, std::move(name), Kind::Slider, std::move(look)) {}

void Slider::setValue(int value) {
  if (value < minimum_ || value > maximum_) throw Failure(errnum::kInvalidValue);
  // Fires nothing, as a slider has no event, so an equal value needs no early return.
  value_ = value;
}

namespace {
// UTF-8 continuation bytes have the bits 10xxxxxx: 0x81 is one, the lead byte 0xE3 is not.
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

// Counts the bytes that begin a character: "あ1" is E3 81 82 31, four bytes, and gives 2.
int CharacterCount(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Cuts just before the lead byte of the next character, so none is split: one character of "あ1" is
// its first three bytes. A negative count gives the empty text, one past the end the whole. The
// result is a view into `utf8` and must not outlive it.
std::string_view FirstCharacters(std::string_view utf8, int count) {
  if (count < 0) count = 0;
  int seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(utf8[i]))) {
      if (seen == count) return utf8.substr(0, i);
      ++seen;
    }
  }
  return utf8;
}

}  // namespace mobstat::ui
