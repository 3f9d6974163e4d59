// One program per user: a second start hands over to the running one, and a crashed one does
// not block the next start. The real program runs as the other instance, with a temporary
// folder of the test's own so no running program is touched.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/startup.h"

#include "gui/single_instance.h"

namespace mobstat::gui {
namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hadTmp_ = qEnvironmentVariableIsSet("TMPDIR");
    oldTmp_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", tmp_.path().toLocal8Bit());
  }
  void TearDown() override {
    if (hadTmp_)
      qputenv("TMPDIR", oldTmp_);
    else
      qunsetenv("TMPDIR");
  }
  QString lockFile() const {
    return QDir(tmp_.path()).filePath(SingleInstance::DefaultKey() + ".lock");
  }

  QTemporaryDir tmp_;
  bool hadTmp_ = false;
  QByteArray oldTmp_;
};

TEST_F(SingleInstanceTest, ASecondStartRestoresAndRaisesTheRunningWindowAndEnds) {
  SingleInstance running;
  ASSERT_TRUE(running.acquire());
  QWidget window;
  window.setWindowTitle(QString::fromStdString(app::MainCaption()));
  window.showMinimized();
  running.setWindow(&window);
  ASSERT_TRUE(window.isMinimized());

  QProcess second;
  second.start(QStringLiteral(MOBSTAT_PROGRAM), {});
  // Our event loop answers its requests meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(running.isPrimary());
}

TEST_F(SingleInstanceTest, ALockLeftByACrashDoesNotStopTheNextStart) {
  QProcess crashed;
  crashed.start(QStringLiteral(MOBSTAT_PROGRAM), {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(lockFile()); }, 20000));
  crashed.kill();
  ASSERT_TRUE(crashed.waitForFinished(10000));
  ASSERT_TRUE(QFileInfo::exists(lockFile()));

  SingleInstance next;
  EXPECT_TRUE(next.acquire());
  SingleInstance third;
  EXPECT_FALSE(third.acquire());  // and it holds the lock now
}

TEST_F(SingleInstanceTest, ALockWhoseOwnerCannotBeCheckedCountsOnlyWhileAnInstanceAnswers) {
  // A crash right after creating the file leaves it empty; a kept temporary folder can hold
  // another host's lock. Neither owner can be looked up.
  for (const QByteArray& content :
       {QByteArray(), QByteArray("999999\nquarn-mobstat\notherhost\n")}) {
    SCOPED_TRACE(content.toStdString());
    QFile file(lockFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    {
      SingleInstance next;
      EXPECT_TRUE(next.acquire());
      SingleInstance third;
      EXPECT_FALSE(third.acquire());  // the first now answers on its server
    }
    QFile::remove(lockFile());
  }
}

}  // namespace
}  // namespace mobstat::gui
