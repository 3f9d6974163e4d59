#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include "gui/dialogs.h"

namespace mobstat::gui {
namespace {

TEST(Dialogs, MessageBoxHasTheRequestedIconButtonsAndTitle) {
  struct Case {
    ui::MessageRequest request;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QString title;
  };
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
  }
  const auto lines = MessageBoxFor(nullptr, cases[0].request);
  EXPECT_EQ(lines->text(), QStringLiteral("一行目\n二行目"));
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

}  // namespace
}  // namespace mobstat::gui
