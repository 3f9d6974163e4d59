#include "gui/main_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>

#include "differences/differences.h"
#include "gui/caret.h"
#include "gui/focus_cue.h"
#include "gui/item_list_view.h"
#include "gui/tab_order.h"
#include "gui/whole_text_tips.h"
#include "gui/widget_sync.h"
#include "ui/user_actions.h"

namespace mobstat::gui {

namespace {

// The window's content area below the menu bar, in twips.
constexpr int kClientWidth = 11520;
constexpr int kClientHeight = 4530;

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchY() : 96.0;
}

Qt::Alignment AlignmentOf(ui::Align align) {
  switch (align) {
    case ui::Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case ui::Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

bool IsLockedCombo(const ui::Widget* model) {
  return model && model->kind() == ui::Kind::ComboBox &&
         static_cast<const ui::ComboBox*>(model)->locked();
}

// Input that would open or change a drop-down list; Tab still moves the focus on.
bool ChangesCombo(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const int key = static_cast<const QKeyEvent&>(event).key();
      return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
    default:
      return false;
  }
}

}  // namespace

MainView::MainView(ui::QuarnMobStatDBCT& window) : window_(window), twips_(LogicalDpi()) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(twips_.px(kClientWidth), twips_.px(kClientHeight));
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  auto* tips = new WholeTextTips(this);
  std::unordered_map<const ui::Widget*, QWidget*> qtOf;
  for (ui::Widget* model : window_.widgets()) {
    // Containers come before what they hold in the inventory.
    QWidget* parent = model->container() ? qtOf[model->container()] : client;
    if (!parent) continue;
    QWidget* widget = create(*model, *parent);
    if (!widget) continue;
    widget->setObjectName(QString::fromStdString(model->name()));
    widget->setGeometry(twips_.rect(model->look()));
    ApplyLook(*widget, model->look());
    qtOf[model] = widget;
    modelOf_[widget] = model;
    tips->watch(*widget);
    widgets_.push_back({model, widget, {}});
  }
  actions_ = BuildMenuBar(*menuBar(), *this, window_,
                          [this](ui::MenuItem& item) { act([&] { ui::Click(window_, item); }); });
  // Below the client area: the window grows by the bar's height, and nothing in it moves.
  status_ = new StatusLine(*statusBar());
  ApplyTabOrder(*this);
  sync();
}

QWidget* MainView::create(ui::Widget& model, QWidget& parent) {
  switch (model.kind()) {
    case ui::Kind::Frame:
      return new QGroupBox(&parent);
    case ui::Kind::Label: {
      auto* label = new QLabel(&parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(AlignmentOf(model.look().align));
      return label;
    }
    case ui::Kind::TextBox:
      return createTextBox(static_cast<ui::TextBox&>(model), parent);
    case ui::Kind::ListBox: {
      auto& items = static_cast<ui::ItemList&>(model);
      auto* list = new ItemListView(items, &parent);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      AddFocusCue(*list);
      list->onCurrentRowChanged([this, &items](int row) {
        if (row >= 0) act([&] { ui::Choose(window_, items, row); });
      });
      // Qt applies its own selection after telling of the new current row, and Ctrl+click or
      // Ctrl+Space deselect: hold the selection to the model's at every change.
      QItemSelectionModel* selection = list->selectionModel();
      connect(selection, &QItemSelectionModel::selectionChanged, this, [list, selection, &items] {
        const int want = items.selectedIndex();
        const QModelIndexList selected = selection->selectedIndexes();
        if (selected.size() == (want >= 0 ? 1 : 0) && (want < 0 || selected[0].row() == want))
          return;
        const QSignalBlocker blocker(list);
        const QSignalBlocker blockModel(selection);
        selection->clearSelection();
        if (want >= 0)
          selection->select(list->itemModel().index(want), QItemSelectionModel::Select);
        list->viewport()->update();
      });
      return list;
    }
    case ui::Kind::ComboBox: {
      auto* combo = new QComboBox(&parent);
      combo->setEditable(false);
      combo->setModel(new ItemListModel(static_cast<ui::ItemList&>(model), combo));
      ApplyComboLook(*combo, model.look());
      combo->installEventFilter(this);
      auto& items = static_cast<ui::ItemList&>(model);
      connect(combo, &QComboBox::activated, this,
              [this, &items](int index) { act([&] { ui::Choose(window_, items, index); }); });
      return combo;
    }
    case ui::Kind::CheckBox: {
      auto* box = new QCheckBox(&parent);
      AddFocusCue(*box);
      connect(box, &QCheckBox::clicked, this,
              [this, &model] { act([&] { ui::Click(window_, model); }); });
      return box;
    }
    case ui::Kind::Button: {
      auto* button = new QPushButton(&parent);
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this,
              [this, &model] { act([&] { ui::Click(window_, model); }); });
      return button;
    }
    default:
      return nullptr;  // the slider is never shown; menus are built apart
  }
}

QWidget* MainView::createTextBox(ui::TextBox& box, QWidget& parent) {
  auto* edit = new QLineEdit(&parent);
  edit->setAlignment(AlignmentOf(box.look().align));
  edit->installEventFilter(this);
  connect(edit, &QLineEdit::textEdited, this, [this, &box, edit](const QString& typed) {
    const int caret = edit->cursorPosition();
    act([&] { ui::EnterText(window_, box, ui::EditBetween(box.text(), typed.toStdString())); });
    // A refused key, or a handler that rewrote the box: the sync showed the model's text.
    if (edit->text() != typed)
      edit->setCursorPosition(CaretAfterRewrite(typed, caret, edit->text()));
  });
  return edit;
}

void MainView::showTextRefused(const std::string& name, const std::string& characters) {
  QApplication::beep();
  for (const Bound& bound : widgets_) {
    if (bound.model->name() != name) continue;
    QWidget* box = bound.widget;
    // The code points too: a character the file cannot hold often has no glyph in the
    // window's fonts either.
    const QString refused = QString::fromStdString(characters);
    QStringList codes;
    for (const char32_t c : refused.toUcs4())
      codes << QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper();
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                       QStringLiteral("保存できない文字は入力されません：「%1」(%2)")
                           .arg(refused, codes.join(QChar(u' '))),
                       box, QRect(), 5000);
    return;
  }
}

template <class Action>
void MainView::act(Action&& action) {
  action();
  if (window_.isOpen()) sync();
}

void MainView::sync() {
  setWindowTitle(QString::fromStdString(window_.caption()));
  std::unordered_map<const ui::Widget*, std::string> marks;
  for (differences::Mark& mark : differences::EditPaneMarks(window_))
    marks.emplace(mark.widget, std::move(mark.tooltip));
  for (Bound& bound : widgets_) {
    const QSignalBlocker blocker(bound.widget);
    SyncWidget(*bound.model, *bound.widget, bound.shown);
    const auto mark = marks.find(bound.model);
    SyncMark(*bound.model, *bound.widget, mark == marks.end() ? nullptr : &mark->second);
  }
  for (const auto& [item, action] : actions_) {
    const QSignalBlocker blocker(action);
    SyncAction(*item, *action);
  }
  if (status_) status_->show(app::StatusOf(window_));
}

void MainView::showCentred() {
  ensurePolished();
  layout()->activate();
  adjustSize();
  // The frame is not known before the window is shown; its few pixels are left out.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
  show();
  if (auto* page = findChild<QWidget*>(QStringLiteral("Text0"))) page->setFocus();
}

void MainView::closeEvent(QCloseEvent* event) {
  if (window_.isOpen()) act([this] { ui::CloseBox(window_); });
  // The question before closing may keep the window open.
  if (window_.isOpen()) {
    event->ignore();
    return;
  }
  event->accept();
}

bool MainView::isMenuShortcut(const QKeySequence& keys) const {
  for (const auto& [item, action] : actions_)
    if (action->shortcuts().contains(keys)) return true;
  return false;
}

namespace {

// Ctrl+Z while a text box can take back its own typing, Ctrl+Y while it can do it again: the
// box's own, before the edit data's history. Ctrl+Shift+Z is always the history's.
bool BoxKeepsKey(const QLineEdit& box, const QKeySequence& keys) {
  if (box.isReadOnly()) return false;
  if (keys == QKeySequence(Qt::CTRL | Qt::Key_Z)) return box.isUndoAvailable();
  if (keys == QKeySequence(Qt::CTRL | Qt::Key_Y)) return box.isRedoAvailable();
  return false;
}

}  // namespace

bool MainView::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    if (BoxKeepsKey(*box, keys)) {
      // An accepted override makes it a key for the box; the box then undoes or redoes here,
      // the same on every platform, and tells its edit as the user's (textEdited).
      event->accept();
      if (event->type() == QEvent::KeyPress) {
        if (keys == QKeySequence(Qt::CTRL | Qt::Key_Z))
          box->undo();
        else
          box->redo();
      }
      return true;
    }
  }
  // The menu's shortcuts win over the keys a text box would take for itself (Ctrl+A, Ctrl+E,
  // Ctrl+D, Ctrl+Z with nothing of its own to undo): left unaccepted, the override lets the
  // shortcut run.
  if (event->type() == QEvent::ShortcutOverride &&
      isMenuShortcut(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination())))
    return true;
  // A locked drop-down list looks normal but does not open or change.
  if (ChangesCombo(*event)) {
    const auto it = modelOf_.find(watched);
    if (it != modelOf_.end() && IsLockedCombo(it->second)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace mobstat::gui
