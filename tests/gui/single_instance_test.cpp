// One program per user: a second start hands over to the running one, a crashed one does not
// block the next start, and another user can neither stop the program nor answer in its place.
// The real program runs as the other instance, with a temporary folder of the test's own (and
// no runtime folder) so no running program is touched.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/startup.h"
#include "gui_window.h"

#include "gui/private_folder.h"
#include "gui/single_instance.h"

namespace mobstat::gui {
namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Saved& v : saved_) {
      v.had = qEnvironmentVariableIsSet(v.name);
      v.value = qgetenv(v.name);
    }
    qputenv("TMPDIR", tmp_.path().toLocal8Bit());
    qunsetenv("XDG_RUNTIME_DIR");
    // The programs started here remember their folder in a settings store of the test's own.
    qputenv("XDG_CONFIG_HOME", QDir(tmp_.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    // A shared temporary folder, as /tmp is: anyone may make entries in it.
    ::chmod(QFile::encodeName(tmp_.path()).constData(), 01777);
  }
  void TearDown() override {
    for (const Saved& v : saved_) {
      if (v.had)
        qputenv(v.name, v.value);
      else
        qunsetenv(v.name);
    }
  }
  // The user's own folder that the program keeps its lock and socket in here.
  QString ownFolder() const {
    return QDir(tmp_.path())
        .filePath(QStringLiteral("quarn-mobstat-") + QString::number(::geteuid()));
  }
  QString lockFile() const {
    return QDir(ownFolder()).filePath(QStringLiteral("quarn-mobstat.lock"));
  }

  struct Saved {
    const char* name;
    bool had = false;
    QByteArray value;
  };
  Saved saved_[3] = {
      {"TMPDIR", false, {}}, {"XDG_RUNTIME_DIR", false, {}}, {"XDG_CONFIG_HOME", false, {}}};
  QTemporaryDir tmp_;
};

// Another local user (nobody), in a process of its own for the length of a test: it sets up
// its attack, may listen on a socket, and tells whether anyone connected to it.
class OtherUser {
 public:
  // `attack` runs as that user and returns the listening socket or -1. Only system calls that
  // are safe after fork() may be used in it.
  explicit OtherUser(const std::function<int()>& attack) {
    int ready[2];
    int stop[2];
    if (::pipe(ready) != 0 || ::pipe(stop) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(stop[1]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(1);
      const int listening = attack();
      char ok = 'R';
      if (::write(ready[1], &ok, 1) != 1) _exit(1);
      pollfd fds[2] = {{stop[0], POLLIN, 0}, {listening, POLLIN, 0}};
      while (::poll(fds, listening >= 0 ? 2 : 1, -1) >= 0) {
        if (fds[0].revents != 0) break;
        if (fds[1].revents != 0) {
          ::close(::accept(listening, nullptr, nullptr));
          char connected = 'C';
          if (::write(ready[1], &connected, 1) != 1) break;
        }
      }
      _exit(0);
    }
    ::close(ready[1]);
    ::close(stop[0]);
    reports_ = ready[0];
    stop_ = stop[1];
    char first = 0;
    ready_ = ::read(reports_, &first, 1) == 1 && first == 'R';
  }
  ~OtherUser() {
    if (pid_ <= 0) return;
    ::close(stop_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(reports_);
  }
  bool ready() const { return ready_; }
  // Whether anyone connected to its socket so far.
  bool wasReached() const {
    pollfd fd{reports_, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0;
  }

  // For the attacks: a socket listening at `path`.
  static int Listen(const char* path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    ::unlink(path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    ::chmod(path, 0777);
    return ::listen(fd, 16) == 0 ? fd : -1;
  }
  static void Touch(const char* path) { ::close(::open(path, O_CREAT | O_WRONLY, 0666)); }

 private:
  pid_t pid_ = -1;
  int reports_ = -1;
  int stop_ = -1;
  bool ready_ = false;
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
  ASSERT_EQ(PrivateRuntimeFolder().path, ownFolder());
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

// Where the program used to keep its lock and socket: at fixed names in the shared temporary
// folder, so that another user could make the lock (and the program ended unseen at every
// start) or listen first (and second starts talked to that user's server).
TEST_F(SingleInstanceTest, AnotherUsersLockAndServerInTheSharedFolderStopNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = QDir::home().dirName();
  const QByteArray oldLock =
      QFile::encodeName(QDir(tmp_.path()).filePath("quarn-mobstat-" + user + ".lock"));
  const QByteArray oldSocket =
      QFile::encodeName(QDir(tmp_.path()).filePath("quarn-mobstat-" + user));
  OtherUser attacker([&] {
    OtherUser::Touch(oldLock.constData());
    return OtherUser::Listen(oldSocket.constData());
  });
  ASSERT_TRUE(attacker.ready());

  QProcess first;
  first.start(QStringLiteral(MOBSTAT_PROGRAM), {});
  const QString socket = QDir(ownFolder()).filePath(QStringLiteral("quarn-mobstat.socket"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QFileInfo::exists(socket) || first.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(first.state(), QProcess::Running) << "the program ended at its start";
  EXPECT_TRUE(IsPrivateFolder(ownFolder()));

  QProcess second;
  second.start(QStringLiteral(MOBSTAT_PROGRAM), {});
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running) << "the second start must hand over and end";
  EXPECT_FALSE(attacker.wasReached());
  first.kill();
  first.waitForFinished(10000);
}

// Another user made the folder the program would use, open to all, with a lock and a server in
// it: the program refuses the folder, never talks to that server, and runs alone, saying why.
TEST_F(SingleInstanceTest, AFolderAnotherUserMadeUnderTheProgramsNameIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const QByteArray folder = QFile::encodeName(ownFolder());
  const QByteArray lock = QFile::encodeName(lockFile());
  const QByteArray socket = QFile::encodeName(QDir(ownFolder()).filePath("quarn-mobstat.socket"));
  OtherUser attacker([&] {
    ::mkdir(folder.constData(), 0777);
    ::chmod(folder.constData(), 0777);
    OtherUser::Touch(lock.constData());
    return OtherUser::Listen(socket.constData());
  });
  ASSERT_TRUE(attacker.ready());
  const InstanceFolder refused = PrivateRuntimeFolder();
  EXPECT_EQ(refused.path, QString());
  EXPECT_TRUE(refused.problem.contains(QStringLiteral("他のユーザーのフォルダです")))
      << refused.problem.toStdString();

  SingleInstance alone(refused);
  EXPECT_TRUE(alone.acquire());
  EXPECT_FALSE(alone.isListening());
  EXPECT_EQ(alone.problem(), refused.problem);
  EXPECT_FALSE(attacker.wasReached());
}

// Each way the folder can be unusable is told by its own cause, in words.
TEST_F(SingleInstanceTest, AnUnusableFolderIsToldByItsCause) {
  const QString own = ownFolder();
  const QByteArray ownName = QFile::encodeName(own);
  QTemporaryDir elsewhere;
  struct Case {
    const char* name;
    std::function<void()> make;
    QString cause;
  };
  const Case cases[] = {
      {"a link", [&] { ::symlink(QFile::encodeName(elsewhere.path()).constData(), ownName); },
       QStringLiteral("シンボリックリンクです")},
      {"a file", [&] { OtherUser::Touch(ownName.constData()); },
       QStringLiteral("フォルダではありません（ファイルなど）")},
      {"open to others",
       [&] {
         ::mkdir(ownName.constData(), 0755);
         ::chmod(ownName.constData(), 0755);
       },
       QStringLiteral("他のユーザーにも開かれています")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const InstanceFolder folder = PrivateRuntimeFolder();
    EXPECT_EQ(folder.path, QString());
    EXPECT_EQ(folder.problem,
              QStringLiteral("二重起動を確かめるためのフォルダ %1 は%2。").arg(own, c.cause));
    ::unlink(ownName.constData());
    ::rmdir(ownName.constData());
  }
  // A temporary folder the user cannot write: the folder cannot be made.
  if (::geteuid() != 0) {
    ::chmod(QFile::encodeName(tmp_.path()).constData(), 0555);
    EXPECT_TRUE(PrivateRuntimeFolder().problem.contains(
        QStringLiteral("作成できません（書き込みが許可されていません）")));
    ::chmod(QFile::encodeName(tmp_.path()).constData(), 01777);
  }
}

// The user of the window is told, once, why it cannot answer second starts.
TEST_F(SingleInstanceTest, AWindowRunningAloneSaysWhyOnce) {
  testing::ScratchDir dir;
  dir.writeLines("mob_stat_db.txt", testing::FiveMonsters());
  testing::ScriptedDialogs dialogs;
  const QString why =
      QStringLiteral("二重起動を確かめるためのフォルダ /x はシンボリックリンクです。");
  Desktop desktop(dialogs, InstanceFolder(QString(), why));
  ASSERT_TRUE(desktop.start(dir.path().string()));
  desktop.view()->showCentred();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.empty(); }, 5000));
  QTest::qWait(50);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, "二重起動の確認");
  EXPECT_EQ(dialogs.messages[0].text,
            why.toStdString() + "\r\nこのため、二重起動を確かめずに起動しました。");
  EXPECT_EQ(dialogs.messages[0].icon, ui::Icon::Warning);
}

// The runtime folder is taken only as an absolute path: a relative one names another folder
// for each folder the program is started from, and instances there would miss each other.
TEST_F(SingleInstanceTest, OnlyAnAbsoluteRuntimeFolderIsTaken) {
  const QString runtime = QDir(tmp_.path()).filePath(QStringLiteral("runtime"));
  ASSERT_TRUE(QDir().mkdir(runtime));
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(tmp_.path()));
  qputenv("XDG_RUNTIME_DIR", "runtime");
  const QString fromRelative = PrivateRuntimeFolder().path;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  const QString fromAbsolute = PrivateRuntimeFolder().path;
  QDir::setCurrent(before);
  EXPECT_EQ(fromRelative, ownFolder());
  EXPECT_EQ(fromAbsolute, runtime);
}

TEST_F(SingleInstanceTest, WithoutAPrivateFolderTheProgramRunsAlone) {
  SingleInstance alone{QString()};
  EXPECT_TRUE(alone.acquire());
  EXPECT_TRUE(alone.isPrimary());
  EXPECT_FALSE(alone.isListening());
  EXPECT_EQ(alone.ask(QStringLiteral("iconic")), QString());
}

// Clients that send nothing, too much, or requests without end are dropped; the server stays up
// and answers the next second start.
TEST_F(SingleInstanceTest, AFloodOfConnectionsDoesNotTakeTheServerDown) {
  SingleInstance running;
  ASSERT_TRUE(running.acquire());
  ASSERT_TRUE(running.isListening());
  QWidget window;
  window.setWindowTitle(QString::fromStdString(app::MainCaption()));
  window.showMinimized();
  running.setWindow(&window);

  std::vector<std::unique_ptr<QLocalSocket>> flood;
  for (int i = 0; i < 3 * SingleInstance::kMaxClients; ++i) {
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(running.socketPath());
    ASSERT_TRUE(client->waitForConnected(5000));
    if (i % 3 == 1) client->write(QByteArray(64 * 1024, 'x'));  // no line end
    if (i % 3 == 2) client->write(QByteArray("iconic\n").repeated(1000));
    client->flush();
    flood.push_back(std::move(client));
  }
  const auto allDropped = [&] {
    for (const auto& client : flood)
      if (client->state() != QLocalSocket::UnconnectedState) return false;
    return true;
  };
  EXPECT_TRUE(QTest::qWaitFor(allDropped, 3 * SingleInstance::kClientTimeoutMs));

  QProcess second;
  second.start(QStringLiteral(MOBSTAT_PROGRAM), {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(window.isMinimized()) << "the second start was not answered";
}

// Idle connections below the cap, and one more beyond it, cannot keep a second start from its
// answer: the newcomer takes the place of the one idle longest, and idle ones are dropped soon.
TEST_F(SingleInstanceTest, IdleConnectionsDoNotLoseTheHandOver) {
  SingleInstance running;
  ASSERT_TRUE(running.acquire());
  ASSERT_TRUE(running.isListening());
  QWidget window;
  window.setWindowTitle(QString::fromStdString(app::MainCaption()));
  window.showMinimized();
  running.setWindow(&window);

  for (const int idle : {SingleInstance::kMaxClients - 1, SingleInstance::kMaxClients}) {
    SCOPED_TRACE(idle);
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < idle; ++i) {
      auto client = std::make_unique<QLocalSocket>();
      client->connectToServer(running.socketPath());
      ASSERT_TRUE(client->waitForConnected(5000));
      held.push_back(std::move(client));
    }
    QTest::qWait(10);  // the server takes them in

    QProcess second;
    second.start(QStringLiteral(MOBSTAT_PROGRAM), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(window.isMinimized()) << "the second start was not answered";

    const auto allDropped = [&] {
      for (const auto& client : held)
        if (client->state() != QLocalSocket::UnconnectedState) return false;
      return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(allDropped, 2 * SingleInstance::kIdleTimeoutMs));
  }
}

}  // namespace
}  // namespace mobstat::gui
