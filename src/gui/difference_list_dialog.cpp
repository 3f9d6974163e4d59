/*
 * Shows the differences as a sortable table from which the user can go to a page or save the list
 * as CSV. The model never moves the lines themselves: it keeps a list of indexes into them, and
 * sorting rearranges only that. Display, page choice and export all read through those indexes, so
 * they agree with the order on screen. Choosing a line stores its page and closes the dialog,
 * while an export leaves it open.
 */
#include "gui/difference_list_dialog.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <numeric>
#include <string_view>

#include "db/failure.h"
#include "differences/differences.h"
#include "gui/dialogs.h"
#include "gui/look.h"

namespace mobstat::gui {

namespace {

using differences::kListColumnCount;
using differences::ListColumn;

// The enumerators' values serve directly as Qt column numbers, so the order of ListColumn is the
// order of the columns in the table.
constexpr int kPage = static_cast<int>(ListColumn::Page);
constexpr int kId = static_cast<int>(ListColumn::Id);
constexpr int kName = static_cast<int>(ListColumn::Name);
constexpr int kDifference = static_cast<int>(ListColumn::Difference);

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// The lines in the order shown; the binding keeps no state of the window, only this view's
// order of the lines the window gave it.
class DifferenceListModel : public QAbstractTableModel {
 public:
  // Keeps a reference to `rows`, not a copy: the caller's vector must outlive the model and keep
  // its size. The order starts as 0, 1, 2 and so on, the order given.
  explicit DifferenceListModel(const std::vector<ui::DifferenceListRow>& rows, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), order_(rows.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
  }

  // Maps a row on screen to its line: with order_ {2, 0, 1}, view row 0 is rows_[2]. The index is
  // not checked here, so callers pass only rows below rowCount().
  const ui::DifferenceListRow& line(int viewRow) const {
    return rows_[order_[static_cast<std::size_t>(viewRow)]];
  }
  // Copies of the lines in their present order, for the CSV.
  std::vector<ui::DifferenceListRow> shown() const {
    std::vector<ui::DifferenceListRow> lines;
    lines.reserve(order_.size());
    for (std::size_t i : order_) lines.push_back(rows_[i]);
    return lines;
  }

  int rowCount(const QModelIndex& parent) const override {
    // In a table model only the invisible root has rows; a valid parent is a cell, and cells have
    // no children.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kListColumnCount;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const ui::DifferenceListRow& row = line(index.row());
    if (role == Qt::TextAlignmentRole)
      return index.column() == kPage || index.column() == kDifference
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // The tooltip repeats the cell's text, so a value cut short by a narrow column can still be
    // read in full.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (index.column() < 0 || index.column() >= kListColumnCount) return {};
    return Q(differences::ListCell(row, static_cast<ListColumn>(index.column())));
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= kListColumnCount) return {};
    const std::string_view title = differences::ListColumnTitle(static_cast<ListColumn>(section));
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
  }

  void sort(int column, Qt::SortOrder order) override {
    if (column < 0 || column >= kListColumnCount) return;
    // The two layout signals must enclose the reordering: they tell the view that its rows have
    // changed places and need to be drawn again.
    emit layoutAboutToBeChanged();
    differences::SortDifferenceList(rows_, order_, static_cast<ListColumn>(column),
                                    order == Qt::AscendingOrder);
    emit layoutChanged();
  }

 private:
  const std::vector<ui::DifferenceListRow>& rows_;
  std::vector<std::size_t> order_;
};

DifferenceListDialog::DifferenceListDialog(QWidget* parent,
                                           const std::vector<ui::DifferenceListRow>& rows,
                                           Dialogs& dialogs)
    : QDialog(parent),
      dialogs_(dialogs),
      model_(new DifferenceListModel(rows, this)),
      table_(new QTableView(this)) {
  setWindowTitle(QStringLiteral("相違一覧"));
  auto* summary = new QLabel(Q(differences::DifferenceListSummary(rows)), this);

  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->setAlternatingRowColors(true);
  table_->verticalHeader()->hide();
  // Fixed sizes: measuring thousands of lines would cost more than the list itself.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Widths are counted in full-width characters, so they grow with the font: at 13 pixels a
  // character the name column gets 14 * 13 = 182 pixels and the dialog opens at 676 by 390.
  const int em = table_->fontMetrics().horizontalAdvance(QStringLiteral("漢"));
  for (const auto& [column, width] : {std::pair{kPage, 5}, {kId, 6}, {kName, 14}, {kDifference, 9}})
    table_->setColumnWidth(column, em * width);
  // Sorting is enabled before the indicator is set, because only then does a change of the
  // indicator reach the model's sort(). The list therefore opens in ascending page order.
  table_->setSortingEnabled(true);
  table_->horizontalHeader()->setSortIndicator(kPage, Qt::AscendingOrder);
  // `activated` covers Enter as well as the platform's mouse gesture, usually a double click.
  connect(table_, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) { choose(index.row()); });

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* csv =
      buttons->addButton(QStringLiteral("CSVで保存..."), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
  csv->setObjectName(QStringLiteral("exportCsv"));
  // Enter belongs to the table, where it goes to the page.
  for (QPushButton* b : {csv, close}) {
    // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter could then
    // press one of them.
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  connect(csv, &QPushButton::clicked, this, [this] { exportCsv(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(em * 52, em * 30);
  // Done after the sort, so the line selected is the first one shown and the keyboard works at
  // once. An empty list selects nothing.
  if (model_->rowCount({}) > 0) table_->selectRow(0);
  table_->setFocus();
}

DifferenceListDialog::~DifferenceListDialog() = default;

void DifferenceListDialog::choose(int viewRow) {
  // line() does not check its index, so the range is tested first.
  if (viewRow < 0 || viewRow >= model_->rowCount({})) return;
  const ui::DifferenceListRow& row = model_->line(viewRow);
  if (row.page <= 0) return;  // an edit row that no page shows
  // Stored before accept(), which ends exec(); the caller reads the page straight afterwards.
  chosen_ = row.page;
  accept();
}

void DifferenceListDialog::exportCsv() {
  ui::FileDialogRequest request;
  request.mode = ui::FileDialogRequest::Mode::Save;
  request.filter = {{"CSVファイル(*.csv)", "*.csv"}};
  request.file = "相違一覧.csv";
  // Both checks are asked of the file dialog because saveCsv() writes to the path it is given
  // without a question of its own.
  request.overwritePrompt = true;
  request.pathMustExist = true;
  const std::string path = dialogs_.showFileDialog(this, request);
  // An empty path is a cancel: nothing is written and no message appears.
  if (!path.empty()) saveCsv(Q(path));
}

// Returns whether the file was written. A Failure is reported in a box and ends here as false,
// with the list still open for another try; other exceptions pass through to the caller.
bool DifferenceListDialog::saveCsv(const QString& path) {
  try {
    differences::SaveDifferenceListCsv(path.toStdString(), model_->shown());
    return true;
  } catch (const Failure&) {
    ui::MessageRequest request;
    request.title = "CSV保存エラー";
    request.text = "相違一覧を保存出来ませんでした\r\n" + path.toStdString();
    request.icon = ui::Icon::Warning;
    dialogs_.showMessage(this, request);
    return false;
  }
}

}  // namespace mobstat::gui
