#pragma once
// One running program per user: a lock file tells that an instance runs, and a local server
// beside it lets a second start reach its window. Both live in a folder only the user can write
// (PrivateRuntimeFolder); without one, and when the server cannot listen, the program runs alone
// and problem() says why.
//
// The second start asks one request a line and reads one answer line:
//   "find <caption>" -> "1" when the running window bears that caption, else "0"
//   "iconic"         -> "1" when that window is minimised, else "0"
//   "restore", "raise" -> "ok"
//   "folder <percent-encoded path>" -> "ok"; the folder the second start was named, told to the
//                       running window (setOnFolderNamed)
// A request is at most kMaxRequestBytes long; a connection that sends no request for
// kIdleTimeoutMs is dropped, and none lives longer than kClientTimeoutMs. At most kMaxClients are
// served at once: a newcomer beyond them takes the place of the one idle longest, so that idle
// connections cannot keep a second start from its answer.

#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <list>
#include <memory>

#include "gui/private_folder.h"

class QLocalServer;
class QWidget;

namespace mobstat::gui {

class SingleInstance : public QObject {
 public:
  static constexpr int kMaxRequestBytes = 1024;
  static constexpr int kIdleTimeoutMs = 2000;
  static constexpr int kClientTimeoutMs = 3000;
  static constexpr int kMaxClients = 16;

  // The folder holds the lock and the socket; without one the program runs alone.
  explicit SingleInstance(InstanceFolder folder = PrivateRuntimeFolder());
  ~SingleInstance() override;

  // Takes the lock and starts listening; false when a live instance holds the lock. A lock or a
  // server left by a crashed instance does not count.
  bool acquire();
  bool isPrimary() const { return primary_; }
  // Whether this instance answers second starts (false when it runs alone).
  bool isListening() const { return server_ != nullptr; }
  QString socketPath() const { return socketPath_; }
  // The window the requests of a second start refer to.
  void setWindow(QWidget* window) { window_ = window; }
  // Why this instance cannot answer second starts, in words for the user; "" when it can.
  QString problem() const { return problem_; }
  // Called, from the event loop, with the folder a second start was named.
  void setOnFolderNamed(std::function<void(const QString&)> told) {
    onFolderNamed_ = std::move(told);
  }

  // As the second start: one request to the running instance; "" when it does not answer.
  QString ask(const QString& request);

 private:
  // Whether an instance listens on the server of this folder.
  bool instanceAnswers() const;
  void listen();
  void serve(QLocalSocket* socket);
  // Makes room for one more client: drops the ones idle longest beyond kMaxClients - 1.
  void makeRoom();
  QString answer(const QString& request);

  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  bool primary_ = false;
  QLocalServer* server_ = nullptr;
  // The clients served, the one that spoke last at the end.
  std::list<QPointer<QLocalSocket>> clients_;
  QPointer<QWidget> window_;
  QString problem_;
  std::function<void(const QString&)> onFolderNamed_;
  std::unique_ptr<QLocalSocket> client_;
};

}  // namespace mobstat::gui
