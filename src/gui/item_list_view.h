#pragma once
// A list box or drop-down list drawn straight from its model widget's items: the Qt views read
// each item's text when they draw it, so the items are not copied into Qt, and a list view
// lays its items out at one size, measured once for the widest, instead of measuring each.

#include <QAbstractListModel>
#include <QListView>
#include <QSize>
#include <functional>

namespace mobstat::ui {
class ItemList;
}  // namespace mobstat::ui

namespace mobstat::gui {

class ItemListModel : public QAbstractListModel {
 public:
  ItemListModel(const ui::ItemList& items, QObject* parent);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The model widget's items changed: the views take them afresh.
  void showItems();
  // The size every item is drawn at; an invalid size lets the delegate measure each.
  void setItemSize(QSize size) { itemSize_ = size; }
  const ui::ItemList& items() const { return items_; }

 private:
  const ui::ItemList& items_;
  int shown_ = 0;  // the count the views were last told of
  QSize itemSize_;
};

class ItemListView : public QListView {
 public:
  ItemListView(const ui::ItemList& items, QWidget* parent);
  ItemListModel& itemModel() { return *model_; }
  // Takes the model widget's items afresh and measures the widest for the size of all.
  void showItems();
  // Called with the new current row when it changes, unless the view's signals are blocked.
  void onCurrentRowChanged(std::function<void(int)> handler) { currentRowChanged_ = handler; }

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  ItemListModel* model_;
  std::function<void(int)> currentRowChanged_;
};

}  // namespace mobstat::gui
