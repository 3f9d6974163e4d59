// Loaded into the program with QT_PLUGIN_PATH=<build>/test-plugins and
// QT_QPA_GENERIC_PLUGINS=mobstat-window-probe. Prints each window the program shows, one line
// each on standard output, and answers it as a user would:
//   "message <title> | <text>"   a message box; Return answers it
//   "folder dialog <title>"      a file or folder dialog; Escape cancels it
//   "window <title>"             any other window, then "icon <sizes>" of the program's icon
//                                (or "icon none"); Ctrl+Q is pressed in it
// When kGiveUpMs pass without a new window, it prints "timed out" and ends the program with 3.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 30000;

void Print(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
  std::fflush(stdout);
}

QString IconSizes(const QIcon& icon) {
  QStringList sizes;
  for (const QSize& size : icon.availableSizes()) sizes << QString::number(size.width());
  return sizes.isEmpty() ? QStringLiteral("none") : sizes.join(QLatin1Char(','));
}

class WindowProbe : public QObject {
 public:
  WindowProbe() {
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, &WindowProbe::look);
    timer_.start(kPollMs);
  }

 private:
  void look() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
      if (!window->isVisible() || seen_.contains(window)) continue;
      seen_.append(window);
      clock_.restart();
      // Answer from the event loop, once the window has taken the focus.
      QTimer::singleShot(kPollMs, window, [window] { answer(window); });
      return;
    }
    if (clock_.elapsed() > kGiveUpMs) {
      Print(QStringLiteral("timed out"));
      std::exit(3);
    }
  }

  static void answer(QWidget* window) {
    window->activateWindow();
    // Offscreen windows are activated at once; a slow window manager gets its time.
    (void)QTest::qWaitForWindowActive(window, 2000);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      Print(QStringLiteral("message ") + box->windowTitle() + QStringLiteral(" | ") + box->text());
      QTest::keyClick(target, Qt::Key_Return);
      return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
      Print(QStringLiteral("folder dialog ") + dialog->windowTitle());
      dialog->reject();
      return;
    }
    Print(QStringLiteral("window ") + window->windowTitle());
    Print(QStringLiteral("icon ") + IconSizes(QApplication::windowIcon()));
    QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
  }

  QTimer timer_;
  QElapsedTimer clock_;
  QList<QPointer<QWidget>> seen_;
};

}  // namespace

class WindowProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")

 public:
  QObject* create(const QString&, const QString&) override { return new WindowProbe; }
};

#include "window_probe.moc"
