// The desktop program: the window on the original data beside the executable.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "gui/desktop.h"
#include "gui/main_view.h"

namespace {
// The program's icon, drawn here so the program needs no resource files: the original pane's
// yellow on blue.
QIcon ProgramIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(0x00, 0x00, 0xFF));
  QPainter painter(&pixmap);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(26);
  painter.setFont(font);
  painter.setPen(QColor(0xFF, 0xFF, 0x00));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Q"));
  return QIcon(pixmap);
}
}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(ProgramIcon());
  const QString programDir = QCoreApplication::applicationDirPath();
  // The dialogs start in the home folder, not beside the program, where the first open would
  // offer the original data itself as the file to edit.
  mobstat::gui::QtDialogs dialogs(QDir::homePath());
  mobstat::gui::Desktop desktop(dialogs);
  // A hand-over or a failure box closed the window: the program ends unseen.
  if (!desktop.start(programDir.toStdString())) return 0;
  desktop.view()->showCentred();
  return app.exec();
}
