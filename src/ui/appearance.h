#pragma once
// How a widget looks, as the window's definition gives it: what the binding draws.

#include <cstdint>
#include <optional>
#include <string>

namespace mobstat::ui {

struct Color {
  enum class Kind { Rgb, SystemMenuText, SystemAppWorkspace };
  Kind kind = Kind::Rgb;
  std::uint32_t rgb = 0;  // 0xRRGGBB when kind is Rgb

  static Color Rgb(std::uint32_t value) { return {Kind::Rgb, value}; }
  static Color MenuText() { return {Kind::SystemMenuText, 0}; }
  static Color AppWorkspace() { return {Kind::SystemAppWorkspace, 0}; }
  bool operator==(const Color&) const = default;
};

enum class Align { Left, Right, Center };

struct Appearance {
  std::string container;  // name of the frame, menu or window that holds the widget
  int x = 0, y = 0, width = 0, height = 0;  // twips, inside the container
  std::optional<Color> background;          // none: the kind's default
  std::optional<Color> foreground;
  double fontPoints = 9.75;
  bool bold = true;
  Align align = Align::Left;
  // Drawn with no entry while disabled, whatever its selected index: a selector of a pane that
  // shows no row then shows no leftover entry either.
  bool emptyWhileDisabled = false;
};

}  // namespace mobstat::ui
