#include "gui/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QRegularExpression>
#include <QWidget>

namespace mobstat::gui {

namespace {
constexpr int kAnswerWaitMs = 5000;  // the running instance may still be loading its data
constexpr int kProbeWaitMs = 1000;   // a live instance listens from its first moments
}  // namespace

QString SingleInstance::DefaultKey() {
  QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  if (user.isEmpty()) user = QDir::home().dirName();
  user.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
  return QStringLiteral("quarn-mobstat-") + user;
}

SingleInstance::SingleInstance(QString key)
    : key_(std::move(key)), lock_(QDir(QDir::tempPath()).filePath(key_ + ".lock")) {
  // A live instance may run for days; only a dead owner makes the lock stale.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

bool SingleInstance::acquire() {
  if (server_) return true;
  if (!lock_.tryLock(0)) {
    // A lock that cannot be written at all must not keep the program from running.
    if (lock_.error() == QLockFile::LockFailedError) {
      // A crash can leave a lock whose owner cannot be checked (an empty file, another host's
      // name): it counts as held only while an instance answers on its server.
      if (instanceAnswers()) return false;
      lock_.removeStaleLockFile();
      if (!lock_.tryLock(0) && lock_.error() == QLockFile::LockFailedError) return false;
    }
  }
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(key_);  // left behind by a crash; we hold the lock now
  server_->listen(key_);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) serve(socket);
  });
  return true;
}

bool SingleInstance::instanceAnswers() const {
  QLocalSocket probe;
  probe.connectToServer(key_);
  return probe.waitForConnected(kProbeWaitMs);
}

void SingleInstance::serve(QLocalSocket* socket) {
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
    while (socket->canReadLine()) {
      const QString request = QString::fromUtf8(socket->readLine()).chopped(1);
      socket->write(answer(request).toUtf8() + '\n');
    }
  });
}

QString SingleInstance::answer(const QString& request) {
  if (!window_) return QStringLiteral("0");
  if (request.startsWith(QStringLiteral("find ")))
    return window_->windowTitle() == request.mid(5) ? QStringLiteral("1") : QStringLiteral("0");
  if (request == QStringLiteral("iconic"))
    return window_->isMinimized() ? QStringLiteral("1") : QStringLiteral("0");
  if (request == QStringLiteral("restore")) {
    window_->showNormal();
  } else if (request == QStringLiteral("raise")) {
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
  }
  return QStringLiteral("ok");
}

QString SingleInstance::ask(const QString& request) {
  if (!client_) {
    client_ = std::make_unique<QLocalSocket>();
    client_->connectToServer(key_);
    if (!client_->waitForConnected(kAnswerWaitMs)) {
      client_.reset();
      return QString();
    }
  }
  client_->write(request.toUtf8() + '\n');
  client_->flush();
  while (!client_->canReadLine())
    if (!client_->waitForReadyRead(kAnswerWaitMs)) return QString();
  return QString::fromUtf8(client_->readLine()).chopped(1);
}

}  // namespace mobstat::gui
