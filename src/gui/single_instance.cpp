#include "gui/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "gui/private_folder.h"

namespace mobstat::gui {

namespace {
constexpr int kAnswerWaitMs = 5000;        // the running instance may still be loading its data
constexpr int kProbeWaitMs = 1000;         // a live instance listens from its first moments
constexpr int kMaxRequestsPerClient = 16;  // a second start asks four

// Ends a connection of the server at once; the socket goes with it.
void Drop(QLocalSocket* socket) {
  socket->abort();
  socket->deleteLater();
}

void Note(const QString& text) {
  std::fprintf(stderr, "quarn-mobstat: %s\n", text.toLocal8Bit().constData());
}
}  // namespace

QString SingleInstance::DefaultFolder() {
  QString refused;
  const QString folder = PrivateRuntimeFolder(&refused);
  if (folder.isEmpty())
    Note(QStringLiteral(
             "フォルダ %1 は他のユーザーも書き込めるため、二重起動の確認をせずに起動します")
             .arg(refused));
  return folder;
}

SingleInstance::SingleInstance(QString folder) {
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  socketPath_ = dir.filePath(QStringLiteral("quarn-mobstat.socket"));
  lock_ = std::make_unique<QLockFile>(dir.filePath(QStringLiteral("quarn-mobstat.lock")));
  // A live instance may run for days; only a dead owner makes the lock stale.
  lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

bool SingleInstance::acquire() {
  if (primary_) return true;
  if (lock_ && !lock_->tryLock(0)) {
    // A lock that cannot be written at all must not keep the program from running.
    if (lock_->error() == QLockFile::LockFailedError) {
      // A crash can leave a lock whose owner cannot be checked (an empty file, another host's
      // name): it counts as held only while an instance answers on its server.
      if (instanceAnswers()) return false;
      lock_->removeStaleLockFile();
      if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError) return false;
    }
  }
  primary_ = true;
  if (lock_ && lock_->isLocked())
    listen();
  else if (lock_)
    Note(QStringLiteral("%1 を作れないため、二重起動の確認をせずに起動します")
             .arg(lock_->fileName()));
  return true;
}

void SingleInstance::listen() {
  auto server = std::make_unique<QLocalServer>(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  server->setMaxPendingConnections(kMaxClients);
  if (!server->listen(socketPath_)) {
    // A socket left by a crash; we hold the lock, so no live instance listens on it.
    QLocalServer::removeServer(socketPath_);
    if (!server->listen(socketPath_)) {
      Note(QStringLiteral("%1 で待ち受け出来ないため、二重起動の確認をせずに起動します (%2)")
               .arg(socketPath_, server->errorString()));
      return;
    }
  }
  server_ = server.release();
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) serve(socket);
  });
}

bool SingleInstance::instanceAnswers() const {
  QLocalSocket probe;
  probe.connectToServer(socketPath_);
  return probe.waitForConnected(kProbeWaitMs);
}

void SingleInstance::serve(QLocalSocket* socket) {
  if (clients_ >= kMaxClients) {
    Drop(socket);
    return;
  }
  ++clients_;
  connect(socket, &QObject::destroyed, this, [this] { --clients_; });
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // Qt stops reading from the connection when its buffer is full, so a request without a line
  // end cannot grow without bound.
  socket->setReadBufferSize(kMaxRequestBytes);
  QTimer::singleShot(kClientTimeoutMs, socket, [socket] { Drop(socket); });
  auto requests = std::make_shared<int>(0);
  connect(socket, &QLocalSocket::readyRead, socket, [this, socket, requests] {
    while (socket->canReadLine()) {
      if (++*requests > kMaxRequestsPerClient) {
        Drop(socket);
        return;
      }
      const QString request = QString::fromUtf8(socket->readLine(kMaxRequestBytes)).chopped(1);
      socket->write(answer(request).toUtf8() + '\n');
    }
    if (socket->bytesAvailable() >= kMaxRequestBytes) Drop(socket);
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
  if (socketPath_.isEmpty()) return QString();
  if (!client_) {
    client_ = std::make_unique<QLocalSocket>();
    client_->connectToServer(socketPath_);
    if (!client_->waitForConnected(kAnswerWaitMs)) {
      client_.reset();
      return QString();
    }
  }
  client_->write(request.toUtf8() + '\n');
  client_->flush();
  while (!client_->canReadLine())
    if (!client_->waitForReadyRead(kAnswerWaitMs)) return QString();
  return QString::fromUtf8(client_->readLine(kMaxRequestBytes)).chopped(1);
}

}  // namespace mobstat::gui
