#include "gui/item_list_view.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QStyleOptionViewItem>
#include <unordered_map>

#include "ui/widget_model.h"

namespace mobstat::gui {

ItemListModel::ItemListModel(const ui::ItemList& items, QObject* parent)
    : QAbstractListModel(parent), items_(items) {}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_;
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  // The items may change in an action before the views are told; until then a row past them
  // shows nothing.
  if (!index.isValid() || index.row() >= items_.count()) return QVariant();
  if (role == Qt::DisplayRole) return QString::fromStdString(items_.item(index.row()));
  if (role == Qt::SizeHintRole && itemSize_.isValid()) return itemSize_;
  return QVariant();
}

void ItemListModel::showItems() {
  beginResetModel();
  shown_ = items_.count();
  endResetModel();
}

ItemListView::ItemListView(const ui::ItemList& items, QWidget* parent)
    : QListView(parent), model_(new ItemListModel(items, this)) {
  setModel(model_);
  setUniformItemSizes(true);
}

namespace {

// The width the font gives a text, from each character's advance: what shaping gives for the
// plain texts of a list, without shaping each of them.
class Advances {
 public:
  explicit Advances(const QFontMetrics& metrics) : metrics_(metrics) {}
  int of(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
      if (c.isSurrogate()) return metrics_.horizontalAdvance(text);
      auto [it, added] = advance_.try_emplace(c.unicode(), 0);
      if (added) it->second = metrics_.horizontalAdvance(c);
      width += it->second;
    }
    return width;
  }

 private:
  const QFontMetrics& metrics_;
  std::unordered_map<char16_t, int> advance_;
};

}  // namespace

void ItemListView::showItems() {
  model_->setItemSize(QSize());
  model_->showItems();
  const int count = model_->rowCount();
  if (count == 0) return;
  const QFontMetrics metrics = fontMetrics();
  Advances advances(metrics);
  int widest = 0;
  int widestWidth = -1;
  for (int row = 0; row < count; ++row) {
    const int width = advances.of(QString::fromStdString(model_->items().item(row)));
    if (width > widestWidth) {
      widestWidth = width;
      widest = row;
    }
  }
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  model_->setItemSize(itemDelegate()->sizeHint(option, model_->index(widest)));
}

void ItemListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (currentRowChanged_ && !signalsBlocked()) currentRowChanged_(current.row());
}

}  // namespace mobstat::gui
