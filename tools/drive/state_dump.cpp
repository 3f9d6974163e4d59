/*
 * Builds the JSON text that the looking commands return, reading the widget model, the status
 * texts and the tables. WidgetState writes the kind and lets AddKindState append the keys that fit
 * it; the other functions walk rows, columns, widgets or events in a fixed order, so equal states
 * give equal text. Objects and arrays take values that are already encoded, so a raw text has to
 * pass through Quote exactly once, and a nested array or object is added by its str().
 */
#include "state_dump.h"

#include <optional>

#include "app/status.h"
#include "json.h"

namespace mobstat::drive {

namespace {

using json::Object;
using json::Quote;

// Tests whether a limit is set, not its value: a limit of 0 prints as 0, and only no limit prints
// as null.
std::string MaxLength(std::optional<int> maxLength) {
  return maxLength ? json::Number(*maxLength) : json::kNull;
}

// Appends to the caller's object, so list boxes and combo boxes show these two keys alike, ahead
// of their own.
void AddItems(Object& out, const ui::ItemList& list) {
  out.add("items", json::StringArray(list.items()));
  out.add("index", json::Number(list.selectedIndex()));
}

// The keys by kind. `visible` is the widget's own flag, not whether its frame shows it: a
// scenario about a hidden frame looks at the frame.
void AddKindState(Object& out, const ui::Widget& w) {
  using ui::Kind;
  // Encoded once for all the kinds, though some leave one out: list boxes, labels, frames and
  // sliders print no enabled state, menus and menu items no visible flag.
  const std::string enabled = json::Bool(w.enabled());
  const std::string visible = json::Bool(w.visible());
  // Each cast below relies on the kind matching the widget's real class. There is no default case,
  // so a compiler that checks switches over enums can point out a kind added later.
  switch (w.kind()) {
    case Kind::TextBox: {
      const auto& box = static_cast<const ui::TextBox&>(w);
      out.add("text", Quote(box.text()))
          .add("enabled", enabled)
          .add("locked", json::Bool(box.locked()))
          .add("visible", visible)
          .add("maxLength", MaxLength(box.maxLength()));
      return;
    }
    case Kind::ListBox:
      AddItems(out, static_cast<const ui::ItemList&>(w));
      out.add("visible", visible);
      return;
    case Kind::ComboBox: {
      const auto& combo = static_cast<const ui::ComboBox&>(w);
      AddItems(out, combo);
      out.add("enabled", enabled).add("locked", json::Bool(combo.locked())).add("visible", visible);
      return;
    }
    case Kind::CheckBox: {
      const auto& box = static_cast<const ui::CheckBox&>(w);
      // The caption is quoted text, but the value is a number and not true or false.
      out.add("caption", Quote(box.caption()))
          .add("value", json::Number(box.value()))
          .add("enabled", enabled)
          .add("visible", visible);
      return;
    }
    case Kind::Button:
      out.add("caption", Quote(static_cast<const ui::Button&>(w).caption()))
          .add("enabled", enabled)
          .add("visible", visible);
      return;
    case Kind::Menu:
    case Kind::MenuItem: {
      // A menu is read through the same class as a menu item, so both print the same keys.
      const auto& item = static_cast<const ui::MenuItem&>(w);
      // A missing shortcut prints as null, while an empty caption stays "".
      out.add("caption", Quote(item.caption()))
          .add("enabled", enabled)
          .add("checked", json::Bool(item.checked()))
          .add("shortcut", item.shortcut().empty() ? json::kNull : Quote(item.shortcut()));
      return;
    }
    case Kind::Label:
      out.add("caption", Quote(static_cast<const ui::Label&>(w).caption())).add("visible", visible);
      return;
    case Kind::Frame:
      out.add("caption", Quote(static_cast<const ui::Frame&>(w).caption())).add("visible", visible);
      return;
    case Kind::Slider: {
      const auto& slider = static_cast<const ui::Slider&>(w);
      out.add("value", json::Number(slider.value()))
          .add("minimum", json::Number(slider.minimum()))
          .add("maximum", json::Number(slider.maximum()))
          .add("visible", visible);
      return;
    }
    case Kind::Window:
      // The window is not in the inventory; the `window` command shows it.
      out.add("enabled", enabled).add("visible", visible);
      return;
  }
}

}  // namespace

std::string WidgetState(const ui::Widget& widget) {
  // The kind goes in first, so a reader knows which keys follow.
  Object out;
  out.add("kind", Quote(ui::KindName(widget.kind())));
  AddKindState(out, widget);
  return out.str();
}

std::string WindowState(ui::QuarnMobStatDBCT& window) {
  // What the status bar shows of the edit file; its time of the last write is left out, so that
  // scenarios stay the same from run to run.
  const app::StatusTexts status = app::StatusOf(window);
  // An empty edit file name becomes null. The unsaved status is a text, and any text in it counts
  // as true; its wording is not shown.
  return Object()
      .add("caption", Quote(window.caption()))
      .add("open", json::Bool(window.isOpen()))
      .add("editFile", status.editFile.empty() ? json::kNull : Quote(status.editFile))
      .add("unsaved", json::Bool(!status.unsaved.empty()))
      .str();
}

// Rows and columns count from 1 in the table but from 0 in the JSON arrays: row 2, column 3 is
// rows[1][2]. Every cell is a quoted text, numbers too, and a table without rows gives an empty
// array.
std::string TableRows(const db::MonsterTable& table) {
  json::Array rows;
  for (int row = 1; row <= table.rowCount(); ++row) {
    json::Array values;
    for (int column = 1; column <= db::kColumnCount; ++column)
      values.add(Quote(table.value(row, column)));
    rows.add(values.str());
  }
  return Object().add("rows", rows.str()).str();
}

// Keeps the order of widgets() and does not sort, so a change in that order changes the output.
std::string WidgetNames(const ui::QuarnMobStatDBCT& window) {
  json::Array names;
  for (const ui::Widget* w : window.widgets()) names.add(Quote(w->name()));
  return names.str();
}

std::string BindingTable(const ui::QuarnMobStatDBCT& window) {
  json::Array table;
  for (const ui::Widget* w : window.widgets()) {
    // The events are the inner loop, so a widget's handlers stand together, in the order of
    // kEvents. A widget with two bound events gives two entries.
    for (const ui::Event on : ui::kEvents) {
      const auto& binding = w->binding(on);
      // Unbound events are skipped, so a widget without handlers does not appear at all.
      if (!binding) continue;
      table.add(Object()
                    .add("widget", Quote(w->name()))
                    .add("on", Quote(ui::EventName(on)))
                    .add("handler", Quote(binding->handler))
                    .str());
    }
  }
  return table.str();
}

}  // namespace mobstat::drive
