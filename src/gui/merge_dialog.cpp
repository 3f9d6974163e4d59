/*
 * Lays out the figures of a merge request, a table of its conflicts and the lists of added and
 * removed monsters, and gathers the user's choices. The model keeps one chosen side per conflict:
 * a tick in a cell arrives through setData(), the buttons go through chooseSelected() and
 * chooseAll(), and answer() reads the sides back. Selecting alike lines changes no side by itself,
 * it widens what chooseSelected() then acts on. The model refers to the request's conflicts
 * without copying them, so the request must outlive the dialog and its conflicts must stay
 * unchanged.
 */
#include "gui/merge_dialog.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace mobstat::gui {

namespace {

// kTitles lists its captions in this order, and the dataChanged() ranges run from kOriginal to
// kEdit, so kOriginal must stay before kEdit. kColumnCount must stay last, as it serves as the
// number of columns.
enum ColumnIndex { kPage, kId, kName, kLabel, kBase, kOriginal, kEdit, kColumnCount };

const char* const kTitles[kColumnCount] = {"ページ",       "Mob ID",     "表示名", "項目",
                                           "旧オリジナル", "オリジナル", "編集"};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The conflicts in the window's order and the side chosen for each; the オリジナル and 編集
// cells carry a check mark for the chosen side, and ticking one chooses it.
class MergeConflictModel : public QAbstractTableModel {
 public:
  // Each conflict starts on the edit's side, so one that the user never touches is answered with
  // Edit. sides_ gets its size here and keeps it; entry i belongs to conflict i.
  MergeConflictModel(const std::vector<ui::MergeConflict>& conflicts, QObject* parent)
      : QAbstractTableModel(parent),
        conflicts_(conflicts),
        sides_(conflicts.size(), ui::MergeSide::Edit) {}

  const std::vector<ui::MergeSide>& sides() const { return sides_; }
  const ui::MergeConflict& conflict(int row) const {
    return conflicts_[static_cast<std::size_t>(row)];
  }
  // `row` must be a valid row, nothing here checks it. Both cells are reported as changed, since
  // marking one side also takes the mark and the bold font off the other.
  void choose(int row, ui::MergeSide side) {
    sides_[static_cast<std::size_t>(row)] = side;
    emit dataChanged(index(row, kOriginal), index(row, kEdit));
  }
  void chooseAll(ui::MergeSide side) {
    std::fill(sides_.begin(), sides_.end(), side);
    // Without conflicts the last row would be -1 and its index invalid, so nothing is emitted.
    if (!sides_.empty()) emit dataChanged(index(0, kOriginal), index(rowCount({}) - 1, kEdit));
  }

  int rowCount(const QModelIndex& parent) const override {
    // A valid parent is a cell of the table, and cells have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(conflicts_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kColumnCount;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == kOriginal || index.column() == kEdit) flags |= Qt::ItemIsUserCheckable;
    return flags;
  }

  // For a row on the Edit side, the 編集 cell is checked and bold, the オリジナル cell is unchecked and
  // in the disabled colour, and the other cells have no check state. The first switch answers the
  // roles of appearance; the two text roles leave it and go on to the second.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const ui::MergeConflict& c = conflict(index.row());
    const ui::MergeSide side = sides_[static_cast<std::size_t>(index.row())];
    const bool choice = index.column() == kOriginal || index.column() == kEdit;
    const bool chosen = (index.column() == kOriginal && side == ui::MergeSide::Original) ||
                        (index.column() == kEdit && side == ui::MergeSide::Edit);
    switch (role) {
      case Qt::CheckStateRole:
        // An invalid value, unlike Unchecked, makes the view draw no check box at all.
        if (!choice) return {};
        return chosen ? Qt::Checked : Qt::Unchecked;
      case Qt::FontRole:
        if (chosen) {
          QFont bold;
          bold.setBold(true);
          return bold;
        }
        return {};
      case Qt::ForegroundRole:
        if ((choice && !chosen) || (index.column() == kBase && !c.base))
          return QPalette().color(QPalette::Disabled, QPalette::Text);
        return {};
      case Qt::TextAlignmentRole:
        return index.column() == kPage ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
      case Qt::DisplayRole:
      case Qt::ToolTipRole:
        break;
      default:
        return {};
    }
    switch (index.column()) {
      case kPage:
        return c.page;
      case kId:
        return Q(c.id);
      case kName:
        return Q(c.name);
      case kLabel:
        return Q(c.label);
      case kBase:
        // A base that is present but empty shows as an empty cell; the placeholder and its tooltip
        // stand for a missing one.
        if (c.base) return Q(*c.base);
        return role == Qt::ToolTipRole ? QStringLiteral("旧オリジナルに無いモンスターです")
                                       : QStringLiteral("（無し）");
      case kOriginal:
        return Q(c.original);
      case kEdit:
        return Q(c.edit);
      default:
        return {};
    }
  }

  // The original wins when `original` and `ticked` are equal: ticking オリジナル (true, true) or
  // unticking 編集 (false, false) gives Original, the two mixed cases give Edit. choose() sends the
  // change signal, so none is emitted here.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || !index.isValid()) return false;
    const bool ticked = value.toInt() == Qt::Checked;
    const bool original = index.column() == kOriginal;
    if (!original && index.column() != kEdit) return false;
    // Two sides, one chosen: unticking one chooses the other.
    choose(index.row(), original == ticked ? ui::MergeSide::Original : ui::MergeSide::Edit);
    return true;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= kColumnCount) return {};
    return QString::fromUtf8(kTitles[section]);
  }

 private:
  const std::vector<ui::MergeConflict>& conflicts_;
  std::vector<ui::MergeSide> sides_;
};

namespace {

// Page 3 puts "ページ 3" before the ID and the name; a page of 0 or less is left out of the line.
QListWidget* MonsterList(const std::vector<ui::MergeMonster>& monsters, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  for (const ui::MergeMonster& m : monsters) {
    QString line = Q(m.id) + QStringLiteral("　") + Q(m.name);
    if (m.page > 0) line = QStringLiteral("ページ %1　").arg(m.page) + line;
    list->addItem(line);
  }
  return list;
}

// The layout installs itself on the box, so callers reach it through layout() and may cast it to
// QVBoxLayout.
QGroupBox* Group(const QString& title, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  new QVBoxLayout(box);
  return box;
}

QPushButton* Button(const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  // A push button in a dialog is auto-default: with the focus on it, Enter would press it and not
  // 取り込む.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

MergeDialog::MergeDialog(QWidget* parent, const ui::MergeRequest& request)
    : QDialog(parent),
      model_(new MergeConflictModel(request.conflicts, this)),
      table_(new QTableView(this)),
      drop_(new QCheckBox(QStringLiteral("編集データからも削除する"), this)) {
  setWindowTitle(QStringLiteral("更新を取り込む"));
  // The width of one full-width character. Column widths, gaps and the dialog's size are multiples
  // of it, so they follow the font.
  const int em = fontMetrics().horizontalAdvance(QStringLiteral("漢"));

  auto* counts = new QGridLayout;
  const std::pair<const char*, std::size_t> figures[] = {
      {"オリジナルの変更を取り込む項目", request.taken},
      {"編集の変更をそのまま残す項目", request.kept},
      {"両方で変更され競合する項目", request.conflicts.size()},
      {"オリジナルから追加するモンスター", request.added.size()},
      {"オリジナルで削除されたモンスター", request.removedUpstream.size()},
      {"編集データで削除済みのモンスター", request.removedInEdit.size()},
  };
  // Two columns of three figures, each a caption and its count, kept together on the left.
  int at = 0;
  for (const auto& [caption, count] : figures) {
    // The fifth figure has at = 4: row 1, caption in grid column 3, count in column 4. The first
    // three figures use columns 0 and 1, which leaves column 2 as the gap between the blocks.
    const int row = at % 3, column = (at / 3) * 3;
    counts->addWidget(new QLabel(QString::fromUtf8(caption) + QStringLiteral(":"), this), row,
                      column);
    auto* figure = new QLabel(QStringLiteral("%1件").arg(count), this);
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    counts->addWidget(figure, row, column + 1);
    ++at;
  }
  for (const int column : {1, 4}) counts->setColumnMinimumWidth(column, em * 4);
  counts->setColumnMinimumWidth(2, em * 3);
  // Column 5 holds nothing; it takes the spare width, which would otherwise pull the figures
  // apart.
  counts->setColumnStretch(5, 1);

  QGroupBox* conflictBox = Group(
      QStringLiteral("競合（%1件）: 採用する値に印を付けて下さい").arg(request.conflicts.size()),
      this);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // This stops text editors from opening. A click on a check box still works, as the delegate
  // handles it and calls setData() itself.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  // Fixed sizes: measuring thousands of lines would cost more than the table itself.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->horizontalHeader()->setStretchLastSection(true);
  // kEdit has no width here because the last section stretches over what is left.
  for (const auto& [column, width] :
       {std::pair{kPage, 4}, {kId, 5}, {kName, 12}, {kLabel, 7}, {kBase, 8}, {kOriginal, 9}})
    table_->setColumnWidth(column, em * width);
  conflictBox->layout()->addWidget(table_);

  auto* choices = new QHBoxLayout;
  QPushButton* sameMonster = Button("同じモンスターを選択", this);
  QPushButton* sameColumn = Button("同じ項目を選択", this);
  QPushButton* selectedEdit = Button("選択に編集を採用", this);
  QPushButton* selectedOriginal = Button("選択にオリジナルを採用", this);
  QPushButton* allEdit = Button("すべて編集を採用", this);
  QPushButton* allOriginal = Button("すべてオリジナルを採用", this);
  for (QPushButton* b :
       {sameMonster, sameColumn, selectedEdit, selectedOriginal, allEdit, allOriginal}) {
    b->setEnabled(!request.conflicts.empty());
    choices->addWidget(b);
  }
  // The positions count the spacers too: the first goes in after two buttons, at 2, and the second
  // after two buttons, that spacer and two more, at 5. This order of calls matters, as inserting
  // at 5 first would move the later gap.
  choices->insertSpacing(2, em);
  choices->insertSpacing(5, em);
  choices->addStretch();
  // QLayout itself has no addLayout(), hence the cast; it holds because Group() gives the box a
  // QVBoxLayout.
  static_cast<QVBoxLayout*>(conflictBox->layout())->addLayout(choices);
  connect(sameMonster, &QPushButton::clicked, this, [this] { selectSameMonster(); });
  connect(sameColumn, &QPushButton::clicked, this, [this] { selectSameColumn(); });
  connect(selectedEdit, &QPushButton::clicked, this,
          [this] { chooseSelected(ui::MergeSide::Edit); });
  connect(selectedOriginal, &QPushButton::clicked, this,
          [this] { chooseSelected(ui::MergeSide::Original); });
  connect(allEdit, &QPushButton::clicked, this, [this] { chooseAll(ui::MergeSide::Edit); });
  connect(allOriginal, &QPushButton::clicked, this, [this] { chooseAll(ui::MergeSide::Original); });

  auto* lists = new QHBoxLayout;
  QGroupBox* added =
      Group(QStringLiteral("追加されるモンスター（%1件）").arg(request.added.size()), this);
  added->layout()->addWidget(MonsterList(request.added, added));
  QGroupBox* removedUpstream = Group(QStringLiteral("オリジナルで削除されたモンスター（%1件）")
                                         .arg(request.removedUpstream.size()),
                                     this);
  removedUpstream->layout()->addWidget(MonsterList(request.removedUpstream, removedUpstream));
  // Adding it to the box's layout also makes the box its parent in place of the dialog.
  removedUpstream->layout()->addWidget(drop_);
  drop_->setChecked(false);
  // With nothing removed upstream the box stays unticked and cannot be ticked, so answer() then
  // reports no dropping.
  drop_->setEnabled(!request.removedUpstream.empty());
  QGroupBox* removedInEdit = Group(QStringLiteral("編集データで削除済み・取り込まない（%1件）")
                                       .arg(request.removedInEdit.size()),
                                   this);
  removedInEdit->layout()->addWidget(MonsterList(request.removedInEdit, removedInEdit));
  for (QGroupBox* box : {added, removedUpstream, removedInEdit}) lists->addWidget(box, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton(QStringLiteral("取り込む"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  apply->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(counts);
  layout->addWidget(conflictBox, 3);
  layout->addLayout(lists, 1);
  layout->addWidget(buttons);
  resize(em * 60, em * 38);
  // This also sets the current line, which the buttons for selecting alike lines start from.
  if (!request.conflicts.empty()) table_->selectRow(0);
  table_->setFocus();
}

MergeDialog::~MergeDialog() = default;

// The sides stand in the order of the request's conflicts, with untouched ones included as Edit.
ui::MergeAnswer MergeDialog::answer() const {
  return {model_->sides(), drop_->isChecked()};
}

void MergeDialog::chooseSelected(ui::MergeSide side) {
  // selectedRows() gives one index per fully selected line, which SelectRows ensures, so a line is
  // not handled once per cell. choose() leaves the selection as it is, so the list stays valid
  // during the loop.
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    model_->choose(index.row(), side);
}

void MergeDialog::chooseAll(ui::MergeSide side) {
  model_->chooseAll(side);
}

namespace {

// Adds to the selection every line for which `same` holds against the current line.
template <class Same>
void SelectAlike(QTableView& table, const MergeConflictModel& model, Same same) {
  // The current line is the one with the keyboard cursor, which need not be selected. Without one
  // there is nothing to compare with, and the selection stays as it was.
  const QModelIndex current = table.currentIndex();
  if (!current.isValid()) return;
  const ui::MergeConflict& here = model.conflict(current.row());
  QItemSelection selection;
  // The current line matches itself, so it joins the selection too. Each match is added as a range
  // over the full width, because selectedRows() skips lines that are selected in part.
  for (int row = 0; row < model.rowCount({}); ++row)
    if (same(here, model.conflict(row)))
      selection.select(model.index(row, 0), model.index(row, kColumnCount - 1));
  table.selectionModel()->select(selection, QItemSelectionModel::Select);
}

}  // namespace

// Monsters are told apart by page, not by the ID or name shown: conflicts with equal IDs on pages
// 3 and 4 are not taken as alike.
void MergeDialog::selectSameMonster() {
  SelectAlike(*table_, *model_, [](const ui::MergeConflict& a, const ui::MergeConflict& b) {
    return a.page == b.page;
  });
}

// `column` is a field of the conflict, not a ColumnIndex of this table.
void MergeDialog::selectSameColumn() {
  SelectAlike(*table_, *model_, [](const ui::MergeConflict& a, const ui::MergeConflict& b) {
    return a.column == b.column;
  });
}

}  // namespace mobstat::gui
