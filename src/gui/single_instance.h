#pragma once
// One running program per user: a lock file tells that an instance runs, and a local server
// beside it lets a second start reach its window. Both live in a folder only the user can write
// (PrivateRuntimeFolder); without one, and when the server cannot listen, the program runs alone
// and says so on standard error.
//
// The second start asks one request a line and reads one answer line:
//   "find <caption>" -> "1" when the running window bears that caption, else "0"
//   "iconic"         -> "1" when that window is minimised, else "0"
//   "restore", "raise" -> "ok"
// A request is at most kMaxRequestBytes long, a connection lives at most kClientTimeoutMs and
// only kMaxClients are served at once, so no client can hold or flood the server.

#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

namespace mobstat::gui {

class SingleInstance : public QObject {
 public:
  static constexpr int kMaxRequestBytes = 1024;
  static constexpr int kClientTimeoutMs = 3000;
  static constexpr int kMaxClients = 16;

  // `folder` holds the lock and the socket; "" runs alone.
  explicit SingleInstance(QString folder = DefaultFolder());
  ~SingleInstance() override;
  // PrivateRuntimeFolder(), or "" with a note on standard error.
  static QString DefaultFolder();

  // Takes the lock and starts listening; false when a live instance holds the lock. A lock or a
  // server left by a crashed instance does not count.
  bool acquire();
  bool isPrimary() const { return primary_; }
  // Whether this instance answers second starts (false when it runs alone).
  bool isListening() const { return server_ != nullptr; }
  QString socketPath() const { return socketPath_; }
  // The window the requests of a second start refer to.
  void setWindow(QWidget* window) { window_ = window; }

  // As the second start: one request to the running instance; "" when it does not answer.
  QString ask(const QString& request);

 private:
  // Whether an instance listens on the server of this folder.
  bool instanceAnswers() const;
  void listen();
  void serve(QLocalSocket* socket);
  QString answer(const QString& request);

  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  bool primary_ = false;
  QLocalServer* server_ = nullptr;
  int clients_ = 0;
  QPointer<QWidget> window_;
  std::unique_ptr<QLocalSocket> client_;
};

}  // namespace mobstat::gui
