#pragma once
// One running program per user: a lock file in the temporary folder tells that an instance
// runs, and a local server named for the user lets a second start reach its window.
//
// The second start asks one request a line and reads one answer line:
//   "find <caption>" -> "1" when the running window bears that caption, else "0"
//   "iconic"         -> "1" when that window is minimised, else "0"
//   "restore", "raise" -> "ok"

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
  // "quarn-mobstat-<user>"
  static QString DefaultKey();
  explicit SingleInstance(QString key = DefaultKey());
  ~SingleInstance() override;

  // Takes the lock and starts listening; false when a live instance holds the lock. A lock or a
  // server left by a crashed instance does not count.
  bool acquire();
  bool isPrimary() const { return server_ != nullptr; }
  // The window the requests of a second start refer to.
  void setWindow(QWidget* window) { window_ = window; }

  // As the second start: one request to the running instance; "" when it does not answer.
  QString ask(const QString& request);

 private:
  // Whether an instance listens on the server of this key.
  bool instanceAnswers() const;
  void serve(QLocalSocket* socket);
  QString answer(const QString& request);

  QString key_;
  QLockFile lock_;
  QLocalServer* server_ = nullptr;
  QPointer<QWidget> window_;
  std::unique_ptr<QLocalSocket> client_;
};

}  // namespace mobstat::gui
