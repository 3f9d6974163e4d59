/*
 * Runs the start argument parser on short argument lists and checks the action, folder and message
 * it hands back, then checks the sizes of the program icon. Each parser test gets its own
 * temporary folder, filled before the test body runs and deleted after it. The parser cases go
 * through one helper, which puts the program name in front and supplies the folder to fall back
 * on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "gui/program_icon.h"
#include "gui/start_arguments.h"

namespace mobstat::gui {
namespace {

using Action = StartArguments::Action;

class StartArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    ASSERT_TRUE(QDir(tmp_.path()).mkpath(QStringLiteral("data")));
    QFile file(path(QStringLiteral("mob_stat_db.txt")));
    // Opening for writing creates the file, empty; it only has to exist as something that is not a
    // folder.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }
  StartArguments parse(const QStringList& rest) const {
    // The "program" folder is never created, so getting it back for an empty list shows that the
    // fallback is not checked for existence.
    return ParseStartArguments(QStringList{QStringLiteral("quarn-mobstat")} + rest,
                               path(QStringLiteral("program")));
  }

  QTemporaryDir tmp_;
};

TEST_F(StartArgumentsTest, FolderOfTheOriginalData) {
  const QString data = path(QStringLiteral("data"));
  EXPECT_EQ(parse({}).dataFolder, path(QStringLiteral("program")));
  EXPECT_EQ(parse({data}).dataFolder, data);
  // "--" ends the options, so what follows is taken as the folder.
  EXPECT_EQ(parse({QStringLiteral("--"), data}).dataFolder, data);
  // A relative folder is taken from the current folder, and kept absolute for the window.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(tmp_.path()));
  const StartArguments relative = parse({QStringLiteral("data")});
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before the temporary folder is deleted.
  QDir::setCurrent(before);
  EXPECT_EQ(relative.action, Action::Run);
  EXPECT_EQ(relative.dataFolder, data);
}

TEST_F(StartArgumentsTest, RefusedArgumentsSayWhy) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString why;
  };
  // The two-folder case names one existing folder twice: the count alone is refused, even when
  // both paths agree.
  const Case cases[] = {
      {"missing folder",
       {path(QStringLiteral("nowhere"))},
       QStringLiteral("フォルダが見つかりません: ") + path(QStringLiteral("nowhere"))},
      {"a file, not a folder",
       {path(QStringLiteral("mob_stat_db.txt"))},
       QStringLiteral("フォルダではありません: ") + path(QStringLiteral("mob_stat_db.txt"))},
      {"two folders",
       {path(QStringLiteral("data")), path(QStringLiteral("data"))},
       QStringLiteral("フォルダは一つだけ指定できます")},
      {"unknown long option",
       {QStringLiteral("--folder=x")},
       QStringLiteral("不明なオプションです: --folder")},
      {"unknown short option", {QStringLiteral("-x")}, QStringLiteral("不明なオプションです: -x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StartArguments parsed = parse(c.arguments);
    EXPECT_EQ(parsed.action, Action::Refuse);
    EXPECT_TRUE(parsed.dataFolder.isEmpty());
    // Only the start is compared, so text may follow the reason; the next check requires that text
    // to mention --help.
    EXPECT_TRUE(parsed.message.startsWith(QStringLiteral("quarn-mobstat: ") + c.why))
        << parsed.message.toStdString();
    EXPECT_TRUE(parsed.message.contains(QStringLiteral("--help"))) << parsed.message.toStdString();
  }
}

TEST_F(StartArgumentsTest, HelpAndVersion) {
  for (const QStringList& arguments :
       {QStringList{QStringLiteral("-h")}, QStringList{QStringLiteral("--help")},
        // Help still answers beside an argument that would be refused.
        QStringList{QStringLiteral("--bogus"), QStringLiteral("--help")}}) {
    const StartArguments help = parse(arguments);
    EXPECT_EQ(help.action, Action::ShowHelp);
    EXPECT_TRUE(
        help.message.startsWith(QStringLiteral("使い方: quarn-mobstat [オプション] [フォルダ]")));
    EXPECT_TRUE(help.message.contains(QStringLiteral("mob_stat_db.txt")));
  }
  for (const char* option : {"-v", "--version"}) {
    const StartArguments version = parse({QString::fromLatin1(option)});
    EXPECT_EQ(version.action, Action::ShowVersion);
    // Compared whole, final newline included, so a new version number must be entered here too.
    EXPECT_EQ(version.message, QStringLiteral("quarn-mobstat 1.1.29\n"));
  }
}

TEST(ProgramIcon, HasEveryRenderedSize) {
  const QList<QSize> sizes = ProgramIcon().availableSizes();
  // Further sizes do not fail the test; a missing one is named in the output.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

}  // namespace
}  // namespace mobstat::gui
