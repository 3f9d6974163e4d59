#include "gui/difference_list_dialog.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "differences/differences.h"
#include "gui/dialogs.h"
#include "gui/look.h"

namespace mobstat::gui {

namespace {

enum ColumnIndex { kPage, kId, kName, kDifference, kColumns, kColumnCount };

const char* const kTitles[kColumnCount] = {"ページ", "Mob ID", "表示名", "相違", "項目"};

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Mob IDs are whole numbers as a rule: those sort by value, before any other text.
std::optional<long long> WholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IdLess(const std::string& a, const std::string& b) {
  const auto na = WholeNumber(a), nb = WholeNumber(b);
  if (na && nb) return *na < *nb;
  if (na || nb) return na.has_value();
  return a < b;
}

// Lines without a page (edit rows no page shows) after the pages; lines without an edit row
// before those with the fewest differing columns.
int DifferenceKey(const ui::DifferenceListRow& row) {
  if (row.page == 0) return 1000;
  return row.editRow == 0 ? -1 : row.differingCount;
}

}  // namespace

// The lines in the order shown; the binding keeps no state of the window, only this view's
// order of the lines the window gave it.
class DifferenceListModel : public QAbstractTableModel {
 public:
  explicit DifferenceListModel(const std::vector<ui::DifferenceListRow>& rows, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows), order_(rows.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
  }

  const ui::DifferenceListRow& line(int viewRow) const {
    return rows_[order_[static_cast<std::size_t>(viewRow)]];
  }
  std::vector<ui::DifferenceListRow> shown() const {
    std::vector<ui::DifferenceListRow> lines;
    lines.reserve(order_.size());
    for (std::size_t i : order_) lines.push_back(rows_[i]);
    return lines;
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kColumnCount;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const ui::DifferenceListRow& row = line(index.row());
    if (role == Qt::TextAlignmentRole)
      return index.column() == kPage || index.column() == kDifference
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
      case kPage:
        return row.page > 0 ? QVariant(row.page) : QVariant(QString());
      case kId:
        return Q(row.id);
      case kName:
        return Q(row.name);
      case kDifference:
        return Q(row.difference);
      case kColumns:
        return Q(row.columns);
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= kColumnCount) return {};
    return QString::fromUtf8(kTitles[section]);
  }

  void sort(int column, Qt::SortOrder order) override {
    const auto less = [this, column](std::size_t ia, std::size_t ib) {
      const ui::DifferenceListRow& a = rows_[ia];
      const ui::DifferenceListRow& b = rows_[ib];
      switch (column) {
        case kPage:
          // The lines without a page keep their place after the pages.
          return (a.page == 0 ? INT32_MAX : a.page) < (b.page == 0 ? INT32_MAX : b.page);
        case kId:
          return IdLess(a.id, b.id);
        case kName:
          return QString::localeAwareCompare(Q(a.name), Q(b.name)) < 0;
        case kDifference:
          return DifferenceKey(a) < DifferenceKey(b);
        case kColumns:
          return a.columns < b.columns;
        default:
          return ia < ib;
      }
    };
    emit layoutAboutToBeChanged();
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
      return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
    });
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
  const auto pages = std::count_if(rows.begin(), rows.end(),
                                   [](const ui::DifferenceListRow& r) { return r.page > 0; });
  auto* summary = new QLabel(QStringLiteral("相違のあるページ: %1件　　オリジナルに無し: %2件")
                                 .arg(pages)
                                 .arg(static_cast<qsizetype>(rows.size()) - pages),
                             this);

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
  const int em = table_->fontMetrics().horizontalAdvance(QStringLiteral("漢"));
  for (const auto& [column, width] : {std::pair{kPage, 5}, {kId, 6}, {kName, 14}, {kDifference, 9}})
    table_->setColumnWidth(column, em * width);
  table_->setSortingEnabled(true);
  table_->horizontalHeader()->setSortIndicator(kPage, Qt::AscendingOrder);
  connect(table_, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) { choose(index.row()); });

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* csv =
      buttons->addButton(QStringLiteral("CSVで保存..."), QDialogButtonBox::ActionRole);
  QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
  csv->setObjectName(QStringLiteral("exportCsv"));
  // Enter belongs to the table, where it goes to the page.
  for (QPushButton* b : {csv, close}) {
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
  if (model_->rowCount({}) > 0) table_->selectRow(0);
  table_->setFocus();
}

DifferenceListDialog::~DifferenceListDialog() = default;

void DifferenceListDialog::choose(int viewRow) {
  if (viewRow < 0 || viewRow >= model_->rowCount({})) return;
  const ui::DifferenceListRow& row = model_->line(viewRow);
  if (row.page <= 0) return;  // an edit row that no page shows
  chosen_ = row.page;
  accept();
}

void DifferenceListDialog::exportCsv() {
  ui::FileDialogRequest request;
  request.mode = ui::FileDialogRequest::Mode::Save;
  request.filter = {{"CSVファイル(*.csv)", "*.csv"}};
  request.file = "相違一覧.csv";
  request.overwritePrompt = true;
  request.pathMustExist = true;
  const std::string path = dialogs_.showFileDialog(this, request);
  if (!path.empty()) saveCsv(Q(path));
}

bool DifferenceListDialog::saveCsv(const QString& path) {
  // A new file put in place only once written whole, so a failure leaves an old file as it was.
  QSaveFile file(path);
  const std::string csv = differences::DifferenceListCsv(model_->shown());
  // The mark at the start lets spreadsheet programs read the file as UTF-8.
  const bool written =
      file.open(QIODevice::WriteOnly) && file.write("\xEF\xBB\xBF", 3) == 3 &&
      file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
      file.commit();
  if (!written) {
    ui::MessageRequest request;
    request.title = "CSV保存エラー";
    request.text = "相違一覧を保存出来ませんでした\r\n" + path.toStdString();
    request.icon = ui::Icon::Warning;
    dialogs_.showMessage(this, request);
  }
  return written;
}

}  // namespace mobstat::gui
