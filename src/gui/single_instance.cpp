#include "gui/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QTimer>
#include <QWidget>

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

}  // namespace

SingleInstance::SingleInstance(InstanceFolder folder) : problem_(std::move(folder.problem)) {
  if (folder.path.isEmpty()) return;
  const QDir dir(folder.path);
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
  else if (lock_ && problem_.isEmpty())
    problem_ = QStringLiteral("二重起動を確かめるためのファイル %1 を作成できません。")
                   .arg(QDir::toNativeSeparators(lock_->fileName()));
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
      if (problem_.isEmpty())
        problem_ = QStringLiteral("二重起動を確かめるための %1 で待ち受けできません（%2）。")
                       .arg(QDir::toNativeSeparators(socketPath_), server->errorString());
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

void SingleInstance::makeRoom() {
  clients_.remove_if([](const QPointer<QLocalSocket>& client) { return client.isNull(); });
  while (clients_.size() >= static_cast<std::size_t>(kMaxClients)) {
    QPointer<QLocalSocket> idlest = clients_.front();
    clients_.pop_front();
    if (idlest) Drop(idlest);
  }
}

void SingleInstance::serve(QLocalSocket* socket) {
  makeRoom();
  clients_.push_back(socket);
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  // Qt stops reading from the connection when its buffer is full, so a request without a line
  // end cannot grow without bound.
  socket->setReadBufferSize(kMaxRequestBytes);
  QTimer::singleShot(kClientTimeoutMs, socket, [socket] { Drop(socket); });
  auto* idle = new QTimer(socket);
  idle->setSingleShot(true);
  connect(idle, &QTimer::timeout, socket, [socket] { Drop(socket); });
  idle->start(kIdleTimeoutMs);
  auto requests = std::make_shared<int>(0);
  connect(socket, &QLocalSocket::readyRead, socket, [this, socket, idle, requests] {
    while (socket->canReadLine()) {
      if (++*requests > kMaxRequestsPerClient) {
        Drop(socket);
        return;
      }
      idle->start(kIdleTimeoutMs);
      // The one that spoke last is the last to make room for a newcomer.
      clients_.remove(QPointer<QLocalSocket>(socket));
      clients_.push_back(socket);
      const QString request = QString::fromUtf8(socket->readLine(kMaxRequestBytes)).chopped(1);
      socket->write(answer(request).toUtf8() + '\n');
    }
    if (socket->bytesAvailable() >= kMaxRequestBytes) Drop(socket);
  });
}

QString SingleInstance::answer(const QString& request) {
  if (!window_) return QStringLiteral("0");
  if (request.startsWith(QStringLiteral("folder "))) {
    const QString folder =
        QString::fromUtf8(QByteArray::fromPercentEncoding(request.mid(7).toUtf8()));
    // After the answer: the user is told in a box, and the second start must not wait for it.
    if (onFolderNamed_)
      QTimer::singleShot(0, window_, [told = onFolderNamed_, folder] { told(folder); });
    return QStringLiteral("ok");
  }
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
  const QDeadlineTimer deadline(kAnswerWaitMs);
  // A connection the running instance dropped unanswered (it had no room, or this one came too
  // late) is made again while there is time: the running instance drops idle clients, so room
  // comes within kIdleTimeoutMs.
  while (!deadline.hasExpired()) {
    if (!client_) {
      client_ = std::make_unique<QLocalSocket>();
      client_->connectToServer(socketPath_);
      if (!client_->waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        client_.reset();
        return QString();
      }
    }
    client_->write(request.toUtf8() + '\n');
    client_->flush();
    while (!client_->canReadLine() && client_->state() == QLocalSocket::ConnectedState &&
           !deadline.hasExpired())
      client_->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    if (client_->canReadLine())
      return QString::fromUtf8(client_->readLine(kMaxRequestBytes)).chopped(1);
    client_.reset();
  }
  return QString();
}

}  // namespace mobstat::gui
