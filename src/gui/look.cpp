#include "gui/look.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QListView>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QWidget>
#include <cmath>

namespace mobstat::gui {

int Twips::px(int twips) const {
  return static_cast<int>(std::lround(twips * scale_));
}

QRect Twips::rect(int x, int y, int width, int height) const {
  const int left = px(x), top = px(y);
  return QRect(left, top, px(x + width) - left, px(y + height) - top);
}

QString JapaneseFamily() {
  static const QString family = [] {
    // Windows without MS PGothic (it is an optional feature outside Japan) has Meiryo UI or Yu
    // Gothic UI; Linux has the IPA fonts.
    const QStringList wanted = {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                QStringLiteral("Meiryo UI"),       QStringLiteral("Yu Gothic UI"),
                                QStringLiteral("IPAPGothic"),      QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("IPAGothic")};
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : wanted)
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    return QApplication::font().family();
  }();
  return family;
}

QFont FontOf(const ui::Appearance& look) {
  QFont font(JapaneseFamily());
  font.setPointSizeF(look.fontPoints);
  font.setBold(look.bold);
  return font;
}

QColor ColorOf(const ui::Color& color) {
  switch (color.kind) {
    case ui::Color::Kind::SystemMenuText:
      return QApplication::palette().color(QPalette::WindowText);
    case ui::Color::Kind::SystemAppWorkspace:
      return QColor(0xAB, 0xAB, 0xAB);
    case ui::Color::Kind::Rgb:
      break;
  }
  return QColor::fromRgb(color.rgb);
}

namespace {

void SetRoles(QPalette& palette, std::initializer_list<QPalette::ColorGroup> groups,
              std::initializer_list<QPalette::ColorRole> roles, const QColor& color) {
  for (QPalette::ColorGroup group : groups)
    for (QPalette::ColorRole role : roles) palette.setColor(group, role, color);
}

}  // namespace

void ApplyLook(QWidget& widget, const ui::Appearance& look) {
  widget.setFont(FontOf(look));
  if (!look.background && !look.foreground) return;
  QPalette palette = widget.palette();
  if (look.background) {
    SetRoles(palette, {QPalette::Active, QPalette::Inactive, QPalette::Disabled},
             {QPalette::Base, QPalette::Window, QPalette::Button}, ColorOf(*look.background));
    widget.setAutoFillBackground(true);
  }
  if (look.foreground) {
    const auto roles = {QPalette::Text, QPalette::WindowText, QPalette::ButtonText};
    const QColor color = ColorOf(*look.foreground);
    SetRoles(palette, {QPalette::Active, QPalette::Inactive}, roles, color);
    if (look.background && look.background->kind == ui::Color::Kind::Rgb)
      SetRoles(palette, {QPalette::Disabled}, roles, color);
  }
  widget.setPalette(palette);
}

namespace {

QString ComboStyleSheet(const ui::Appearance& look) {
  // The lists are as narrow as their longest entry: a slim arrow leaves the text its room.
  QString sheet = QStringLiteral(
      "QComboBox { padding: 0px 0px 0px 2px; }"
      "QComboBox::drop-down { width: 11px; }");
  if (!look.background || !look.foreground) return sheet;
  // A border of its own makes the style draw the box flat in the look's colours, not as a
  // shaded button; the frame takes the text's colour while the box has the focus.
  return sheet + QStringLiteral(
                     "QComboBox { background: %1; color: %2; border: 1px solid #808080; }"
                     "QComboBox:focus { border: 1px solid %2; }"
                     // The open list in the same colours, its current entry inverted.
                     "QComboBox QAbstractItemView { background: %1; color: %2;"
                     " selection-background-color: %2; selection-color: %1; }")
                     .arg(ColorOf(*look.background).name(), ColorOf(*look.foreground).name());
}

}  // namespace

void ApplyComboLook(QComboBox& combo, const ui::Appearance& look) {
  combo.setStyleSheet(ComboStyleSheet(look));
  // A plain list, as on Windows. The style's menu-like list leaves room for a check mark that
  // the open list is not widened for, and cuts the entries short.
  combo.setItemDelegate(new QStyledItemDelegate(&combo));
  // One line each in the same font: laid out without asking every one of many thousand Mob IDs
  // for its size, which would double the time the list takes to open.
  if (auto* list = qobject_cast<QListView*>(combo.view())) list->setUniformItemSizes(true);
}

}  // namespace mobstat::gui
