#include "gui/widget_sync.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "gui/item_list_view.h"
#include "gui/look.h"
#include "ui/widget_model.h"

namespace mobstat::gui {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// A locked box can still be selected and copied from with the mouse, but Tab passes it by.
void SyncFocusPolicy(QWidget& widget, Qt::FocusPolicy policy) {
  if (widget.focusPolicy() != policy) widget.setFocusPolicy(policy);
}

void SyncList(const ui::ListBox& model, ItemListView& list, ShownItems& shown) {
  if (shown.revision != model.revision()) {
    list.showItems();
    shown.revision = model.revision();
  }
  const int want = model.selectedIndex();
  QItemSelectionModel& selection = *list.selectionModel();
  const QModelIndexList selected = selection.selectedIndexes();
  if (list.currentIndex().row() != want || selected.size() != (want >= 0 ? 1 : 0) ||
      (want >= 0 && selected[0].row() != want))
    selection.setCurrentIndex(list.itemModel().index(want), QItemSelectionModel::ClearAndSelect);
}

void SyncCombo(const ui::ComboBox& model, QComboBox& combo, ShownItems& shown) {
  if (shown.revision != model.revision()) {
    static_cast<ItemListModel*>(combo.model())->showItems();
    shown.revision = model.revision();
  }
  const int index =
      model.look().emptyWhileDisabled && !model.enabled() ? -1 : model.selectedIndex();
  if (combo.currentIndex() != index) combo.setCurrentIndex(index);
  SyncFocusPolicy(combo, model.locked() ? Qt::ClickFocus : Qt::WheelFocus);
}

void SyncTextBox(const ui::TextBox& model, QLineEdit& edit) {
  // The model alone limits what the user enters, and the program's own text shows whole: the
  // Qt box must cut neither.
  const int maxLength = std::max<int>(32767, static_cast<int>(model.text().size()));
  if (edit.maxLength() < maxLength) edit.setMaxLength(maxLength);
  if (edit.isReadOnly() != model.locked()) edit.setReadOnly(model.locked());
  SyncFocusPolicy(edit, model.locked() ? Qt::ClickFocus : Qt::StrongFocus);
  const QString text = Q(model.text());
  if (edit.text() != text) {
    edit.setText(text);
    // A value wider than its box shows its beginning, where a number's leading digits are; the
    // box being typed in keeps its caret.
    if (!edit.hasFocus()) edit.setCursorPosition(0);
  }
}

void SyncCheckBox(const ui::CheckBox& model, QCheckBox& box) {
  box.setText(Q(model.caption()));
  const Qt::CheckState state = model.value() == 1   ? Qt::Checked
                               : model.value() == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked;
  if (box.checkState() != state) box.setCheckState(state);
}

void SyncContent(const ui::Widget& model, QWidget& widget, ShownItems& shown) {
  switch (model.kind()) {
    case ui::Kind::Frame:
      static_cast<QGroupBox&>(widget).setTitle(Q(static_cast<const ui::Frame&>(model).caption()));
      break;
    case ui::Kind::Label:
      static_cast<QLabel&>(widget).setText(Q(static_cast<const ui::Label&>(model).caption()));
      break;
    case ui::Kind::TextBox:
      SyncTextBox(static_cast<const ui::TextBox&>(model), static_cast<QLineEdit&>(widget));
      break;
    case ui::Kind::ListBox:
      SyncList(static_cast<const ui::ListBox&>(model), static_cast<ItemListView&>(widget), shown);
      break;
    case ui::Kind::ComboBox:
      SyncCombo(static_cast<const ui::ComboBox&>(model), static_cast<QComboBox&>(widget), shown);
      break;
    case ui::Kind::CheckBox:
      SyncCheckBox(static_cast<const ui::CheckBox&>(model), static_cast<QCheckBox&>(widget));
      break;
    case ui::Kind::Button:
      static_cast<QPushButton&>(widget).setText(Q(static_cast<const ui::Button&>(model).caption()));
      break;
    default:
      break;
  }
}

}  // namespace

void SyncWidget(const ui::Widget& model, QWidget& widget, ShownItems& shown) {
  if (widget.isHidden() == model.visible()) widget.setVisible(model.visible());
  // Its own state, not the one it inherits from a disabled container.
  if (widget.testAttribute(Qt::WA_ForceDisabled) == model.enabled())
    widget.setEnabled(model.enabled());
  if (model.shown()) SyncContent(model, widget, shown);
}

void SyncAction(const ui::MenuItem& model, QAction& action) {
  action.setVisible(model.visible());
  action.setEnabled(model.enabled());
  if (model.isSeparator()) return;
  action.setText(Q(model.caption()));
  // Any item the model marks shows its mark, even one not made checkable up front.
  if (model.checked() && !action.isCheckable()) action.setCheckable(true);
  if (action.isCheckable()) action.setChecked(model.checked());
}

void SyncMark(const ui::Widget& model, QWidget& widget, const std::string* tooltip) {
  static const char* const kMarked = "differsFromOriginal";
  const QString tip = tooltip ? Q(*tooltip) : QString();
  if (widget.toolTip() != tip) widget.setToolTip(tip);
  const bool marked = tooltip != nullptr;
  if (widget.property(kMarked).toBool() == marked) return;
  widget.setProperty(kMarked, marked);
  // Back to the palette the look gives, then the mark's background over it.
  widget.setPalette(QPalette());
  ApplyLook(widget, model.look());
  if (!marked) return;
  QPalette palette = widget.palette();
  const QColor pale(0xFF, 0xF0, 0xB0);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
      palette.setColor(group, role, pale);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

}  // namespace mobstat::gui
