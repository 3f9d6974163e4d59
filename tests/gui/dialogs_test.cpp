#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "gui/checked_file_dialog.h"
#include "gui/dialogs.h"
#include "gui/translation.h"
#include "ui/messages.h"

namespace mobstat::gui {
namespace {

QStringList ButtonTexts(const QMessageBox& box) {
  QStringList texts;
  for (const QAbstractButton* button : box.buttons()) texts << button->text();
  texts.sort();
  return texts;
}

TEST(Dialogs, MessageBoxHasTheRequestedIconButtonsAndTitle) {
  struct Case {
    ui::MessageRequest request;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QString title;
  };
  // Japanese whether or not Qt's translation is installed.
  const QStringList ok = {QStringLiteral("OK")};
  QStringList yesNo = {QStringLiteral("はい"), QStringLiteral("いいえ")};
  yesNo.sort();
  const Case cases[] = {
      {{"重要", "一行目\r\n二行目", ui::Icon::Information, ui::Buttons::Ok},
       QMessageBox::Information,
       QMessageBox::Ok,
       QStringLiteral("重要")},
      {{std::nullopt, "追加しますか", ui::Icon::Information, ui::Buttons::YesNo},
       QMessageBox::Information,
       QMessageBox::Yes | QMessageBox::No,
       QString::fromLatin1(ui::kApplicationTitle)},
      {{"エラー", "x", ui::Icon::Error, ui::Buttons::Ok},
       QMessageBox::Critical,
       QMessageBox::Ok,
       QStringLiteral("エラー")},
      {{"注意", "x", ui::Icon::Warning, ui::Buttons::Ok},
       QMessageBox::Warning,
       QMessageBox::Ok,
       QStringLiteral("注意")},
      {{"無し", "x", ui::Icon::None, ui::Buttons::Ok},
       QMessageBox::NoIcon,
       QMessageBox::Ok,
       QStringLiteral("無し")},
  };
  for (const Case& c : cases) {
    const auto box = MessageBoxFor(nullptr, c.request);
    EXPECT_EQ(box->icon(), c.icon) << c.request.text;
    EXPECT_EQ(box->standardButtons(), c.buttons) << c.request.text;
    EXPECT_EQ(box->windowTitle(), c.title) << c.request.text;
    EXPECT_EQ(ButtonTexts(*box), c.buttons == QMessageBox::Ok ? ok : yesNo) << c.request.text;
  }
  const auto lines = MessageBoxFor(nullptr, cases[0].request);
  EXPECT_EQ(lines->text(), QStringLiteral("一行目\n二行目"));
  // Enter answers Yes, except where Yes would destroy something.
  ui::MessageRequest question{"題", "x", ui::Icon::Warning, ui::Buttons::YesNo};
  const auto yes = MessageBoxFor(nullptr, question);
  EXPECT_EQ(yes->defaultButton(), static_cast<QPushButton*>(yes->button(QMessageBox::Yes)));
  question.noIsDefault = true;
  const auto no = MessageBoxFor(nullptr, question);
  EXPECT_EQ(no->defaultButton(), static_cast<QPushButton*>(no->button(QMessageBox::No)));
}

// Japanese may wrap between any two characters: each line of the program's text stays whole,
// unless it is wider than the screen allows.
TEST(Dialogs, MessageBoxKeepsEachLineOnOneLine) {
  const std::string question = ui::Lines(
      {"現在更新中のデータがあり、まだデータ保存していない場合その更新結果は全て破棄されます",
       "またこのデータの最終行が改行のみの行ではない場合",
       "データ形式が崩れ読み込みが出来なくなりますので前もって確認しておいて下さい"});
  const std::string tooWide(400, 'W');
  struct Case {
    std::string text;
    int lines;  // as shown; 0: wrapped to fit the screen
  };
  const Case cases[] = {{question, 3}, {"短い", 1}, {tooWide, 0}};
  for (const Case& c : cases) {
    const auto box =
        MessageBoxFor(nullptr, {"題", c.text, ui::Icon::Information, ui::Buttons::YesNo});
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    const int lineHeight = QFontMetrics(label->font()).lineSpacing();
    if (c.lines > 0) {
      EXPECT_LT(label->heightForWidth(label->width()), (c.lines + 1) * lineHeight) << c.text;
    } else {
      EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
      EXPECT_GT(label->height(), 2 * lineHeight);
    }
    box->hide();
  }
}

TEST(Dialogs, TheOverwriteQuestionNamesTheFileAndKeepsItByDefault) {
  const auto box = OverwriteQuestion(nullptr, QStringLiteral("mob_stat_db.txt"));
  EXPECT_EQ(box->text(), QStringLiteral("mob_stat_db.txt は既に存在します。\n上書きしますか？"));
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->defaultButton(), static_cast<QPushButton*>(box->button(QMessageBox::No)));
  EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("はい"));
}

// The real save dialog over an existing file: the question comes first, No keeps the dialog
// open, Yes takes the file. Each dialog is answered as it comes up.
TEST(Dialogs, SavingOverAFileAsksFirst) {
  QTemporaryDir here;
  const QString existing = QDir(here.path()).filePath(QStringLiteral("mob_stat_db.txt"));
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ui::FileDialogRequest request;
  request.mode = ui::FileDialogRequest::Mode::Save;
  request.filter = {{"QuarnZivirudIdaduvUvivevuzFile(*.txt)", "*.txt"}};
  request.file = existing.toStdString();
  request.overwritePrompt = true;
  request.pathMustExist = true;

  for (const bool replace : {false, true}) {
    QStringList seen;  // what came up, in order
    // Each answer is queued, so that a box it brings up is answered in turn.
    QWidget* answered = nullptr;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == answered) return;
      answered = modal;
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        seen << dialog->windowTitle() + "/" + dialog->labelText(QFileDialog::Accept);
        // First the proposed, existing file; the second time round, cancel.
        QMetaObject::invokeMethod(dialog, seen.size() == 1 ? "accept" : "reject",
                                  Qt::QueuedConnection);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Asked over the dialog, which stays open for another choice.
        const QWidget* over = box->parentWidget();
        seen << box->text() + (over && over->isVisible() ? "/over" : "");
        QMetaObject::invokeMethod(box->button(replace ? QMessageBox::Yes : QMessageBox::No),
                                  "click", Qt::QueuedConnection);
        // After Yes the dialog closes; until it has, it is no new dialog to answer.
        if (replace) answered = box->parentWidget();
      }
    });
    answerer.start(10);
    QtDialogs dialogs(here.path());
    const std::string chosen = dialogs.showFileDialog(nullptr, request);
    answerer.stop();
    const QString asked =
        QStringLiteral("mob_stat_db.txt は既に存在します。\n上書きしますか？/over");
    const QString saveDialog = QStringLiteral("名前を付けて保存/保存");
    if (replace) {
      EXPECT_EQ(chosen, existing.toStdString());
      EXPECT_EQ(seen, QStringList({saveDialog, asked}));
    } else {
      EXPECT_EQ(chosen, "");
      EXPECT_EQ(seen, QStringList({saveDialog, asked, saveDialog}));
    }
  }
}

// The Debian package that the set-up script installs carries it.
TEST(Dialogs, QtsOwnTextsComeInJapanese) {
  QTranslator* translator = InstallJapaneseTranslation(*QCoreApplication::instance());
  ASSERT_TRUE(translator);
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  QCoreApplication::removeTranslator(translator);
  delete translator;
  QLocale::setDefault(QLocale::system());
}

TEST(Dialogs, FilterEntriesPairDescriptionAndPattern) {
  ui::FileDialogRequest request;
  request.filter = {{"QuarnZivirudIdaduvUvivevuzFile(*.txt)", "mob_stat_db.txt"}, {"All", "*.*"}};
  EXPECT_EQ(NameFilters(request),
            QStringLiteral("QuarnZivirudIdaduvUvivevuzFile(*.txt) (mob_stat_db.txt);;All (*.*)"));
}

TEST(Dialogs, ProposedFileFallsBackToTheFolderLastUsed) {
  QTemporaryDir here;
  const QString folder = here.path();
  const QString existing = QDir(folder).filePath(QStringLiteral("mob_stat_db.txt"));
  struct Case {
    std::string proposed;
    QString expected;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Quarn\\database\\mob_stat_db.txt", existing},
      {"/no/such/folder/mob_stat_db.txt", existing},
      {existing.toStdString(), existing},
      {"mob_stat_db.txt", existing},
      {"", folder},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedFile(c.proposed, folder), c.expected) << c.proposed;
}

TEST(Dialogs, ThePlacesListShowsItsEntriesWhole) {
  // The Japanese names are longer than the English ones.
  QTranslator* translator = InstallJapaneseTranslation(*QCoreApplication::instance());
  CheckedFileDialog dialog(nullptr, true, true);
  dialog.show();
  // A user's earlier dialog may have left the divider far to the left (Qt keeps it).
  auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
  ASSERT_NE(splitter, nullptr);
  splitter->setSizes({40, 700});
  QApplication::processEvents();
  auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
  ASSERT_NE(sidebar, nullptr);
  ASSERT_GT(sidebar->model()->rowCount(), 0);
  const QFontMetrics metrics(sidebar->font());
  for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
    const QModelIndex index = sidebar->model()->index(row, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect item = sidebar->visualRect(index);
    // The text's own width fits beside the icon in what the list shows.
    EXPECT_LE(sidebar->iconSize().width() + metrics.horizontalAdvance(text) + 8,
              std::min(item.width(), sidebar->viewport()->width()))
        << text.toStdString();
  }
  if (translator) QCoreApplication::removeTranslator(translator);
  delete translator;
  QLocale::setDefault(QLocale::system());
}

}  // namespace
}  // namespace mobstat::gui
