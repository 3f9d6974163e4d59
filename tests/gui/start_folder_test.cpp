// Starting without a folder, as the desktop menu does: the original data is found beside the
// program, in the folder the last start read, or in the folder the user chooses; a folder that
// worked is remembered; a second start naming another folder is told in the running window.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>

#include "gui/remembered_folder.h"
#include "gui/start_folder.h"
#include "gui_window.h"

namespace mobstat::testing {
namespace {

QString Q(const ScratchDir& dir, const char* sub = nullptr) {
  QString path = QString::fromStdString(dir.path().string());
  return sub ? QDir(path).filePath(QString::fromLatin1(sub)) : path;
}

class StartFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"program", "kept", "chosen", "empty"})
      ASSERT_TRUE(QDir().mkpath(Q(dir, sub)));
    dir.writeLines("kept/mob_stat_db.txt", FiveMonsters());
    dir.writeLines("chosen/mob_stat_db.txt", FiveMonsters());
  }
  gui::StartArguments arguments(const char* named = nullptr) const {
    gui::StartArguments a;
    a.dataFolder = named ? Q(dir, named) : Q(dir, "program");
    a.folderNamed = named != nullptr;
    return a;
  }

  ScratchDir dir;
  ScratchDir instance;
  ScriptedDialogs dialogs;
  // A settings file of the test's own, never the user's.
  gui::RememberedFolder remembered{Q(dir, "settings.ini")};
};

TEST_F(StartFolder, TheProgramsFolderThenTheRememberedOneThenTheUsersChoice) {
  // Beside the program: nothing is asked.
  dir.writeLines("program/mob_stat_db.txt", FiveMonsters());
  remembered.remember(Q(dir, "kept"));
  EXPECT_EQ(gui::FindOriginalFolder(Q(dir, "program"), remembered, dialogs), Q(dir, "program"));
  EXPECT_TRUE(dialogs.folderDialogs.empty());
  // Not there: the folder remembered.
  EXPECT_EQ(gui::FindOriginalFolder(Q(dir, "empty"), remembered, dialogs), Q(dir, "kept"));
  EXPECT_TRUE(dialogs.folderDialogs.empty());
  // Nowhere: the user is asked, from the folder remembered, again while a choice lacks the file.
  remembered.remember(Q(dir, "empty"));
  dialogs.setNextFolder(Q(dir, "program/.."));
  dialogs.setNextFolder(Q(dir, "chosen"));
  EXPECT_EQ(gui::FindOriginalFolder(Q(dir, "empty"), remembered, dialogs), Q(dir, "chosen"));
  ASSERT_EQ(dialogs.folderDialogs.size(), 2u);
  EXPECT_EQ(dialogs.folderDialogs[0].first,
            QStringLiteral("原本データ mob_stat_db.txt のあるフォルダを選んでください"));
  EXPECT_EQ(dialogs.folderDialogs[0].second, Q(dir, "empty"));
  EXPECT_EQ(dialogs.folderDialogs[1].second, Q(dir)) << "asked again where the user was";
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            QDir::toNativeSeparators(Q(dir)).toStdString() +
                " に mob_stat_db.txt がありません\r\n原本データのあるフォルダを選んでください");
  // A cancel: the program's folder, whose start then fails as it always did.
  EXPECT_EQ(gui::FindOriginalFolder(Q(dir, "empty"), remembered, dialogs), Q(dir, "empty"));
}

TEST_F(StartFolder, AFolderThatWorkedIsRememberedForTheNextStart) {
  {
    gui::Desktop desktop(dialogs, InstanceFolderOf(instance));
    ASSERT_TRUE(desktop.run(arguments("kept"), remembered));
  }
  EXPECT_EQ(remembered.folder(), Q(dir, "kept"));
  // Started without a folder, with no data beside the program: the folder of the last start.
  {
    gui::Desktop desktop(dialogs, InstanceFolderOf(instance));
    ASSERT_TRUE(desktop.run(arguments(), remembered));
    EXPECT_EQ(desktop.window()->programDir(), Q(dir, "kept").toStdString());
  }
  EXPECT_TRUE(dialogs.folderDialogs.empty());
  // A folder whose data cannot be read does not replace it.
  dir.writeBytes("chosen/mob_stat_db.txt", "1001,a\r\n");
  {
    gui::Desktop desktop(dialogs, InstanceFolderOf(instance));
    EXPECT_FALSE(desktop.run(arguments("chosen"), remembered));
  }
  EXPECT_EQ(remembered.folder(), Q(dir, "kept"));
}

TEST_F(StartFolder, ACancelledChoiceEndsWithTheBoxOfAMissingFile) {
  gui::Desktop desktop(dialogs, InstanceFolderOf(instance));
  EXPECT_FALSE(desktop.run(arguments(), remembered));
  EXPECT_EQ(dialogs.folderDialogs.size(), 1u);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "プログラム起動に必要なデータベースファイルが見つかりません");
  EXPECT_EQ(remembered.folder(), QString());
}

// Qt's own folder dialog speaks Japanese.
TEST_F(StartFolder, TheFolderDialogIsInJapanese) {
  // A window closed by an earlier test asked the application to quit, and every modal loop
  // returns at once until the application's own loop has run.
  QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
  QStringList seen;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !seen.isEmpty()) return;
    for (const auto label :
         {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::Accept, QFileDialog::Reject})
      seen << dialog->labelText(label);
    seen << dialog->windowTitle() << QString::number(dialog->fileMode() == QFileDialog::Directory);
    QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
  });
  answerer.start(10);
  gui::QtDialogs real(Q(dir));
  EXPECT_EQ(real.chooseFolder(nullptr, QStringLiteral("選んでください"), Q(dir)), QString());
  EXPECT_EQ(seen, QStringList({QStringLiteral("フォルダの場所:"), QStringLiteral("フォルダ名:"),
                               QStringLiteral("選択"), QStringLiteral("キャンセル"),
                               QStringLiteral("選んでください"), QStringLiteral("1")}));
}

// A second start of the real program naming another folder is told in the running window, which
// it raises; one naming the same folder, or none, only raises it.
TEST_F(StartFolder, ASecondStartOnAnotherFolderIsToldInTheRunningWindow) {
  GuiWindow running;
  ASSERT_TRUE(running.started());
  // The running window's scratch folder is its private runtime folder, as the second start sees.
  ASSERT_EQ(::chmod(running.dir.path().c_str(), 0700), 0);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Q(running.dir));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(dir, "config"));
  const auto secondStart = [&](const QStringList& folder) {
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(MOBSTAT_PROGRAM), folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitCode(), 0);
    QTest::qWait(50);  // the running window tells after answering
  };
  secondStart({Q(dir, "kept")});
  ASSERT_EQ(running.dialogs.messages.size(), 1u);
  const ui::MessageRequest& told = running.dialogs.messages[0];
  EXPECT_EQ(told.title, "２重起動");
  EXPECT_EQ(told.icon, ui::Icon::Information);
  EXPECT_EQ(told.text, "このプログラムは既に起動しています\r\n原本データのフォルダ: " +
                           running.dir.path().string() + "\r\nフォルダ " +
                           Q(dir, "kept").toStdString() +
                           " で使うには、\r\nこのウィンドウを閉じてから起動し直してください");
  secondStart({Q(running.dir) + QStringLiteral("/.")});
  secondStart({});
  EXPECT_EQ(running.dialogs.messages.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(Q(dir, "config"))) << "a second start remembers nothing";
}

}  // namespace
}  // namespace mobstat::testing
