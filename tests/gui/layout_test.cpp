// The window as drawn: size, caption, every widget at its place and in its font and colours.

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include "app/startup.h"
#include "gui/look.h"
#include "gui_window.h"

namespace mobstat::testing {
namespace {

gui::Twips ScreenTwips(const QWidget& widget) {
  return gui::Twips(widget.screen()->logicalDotsPerInchY());
}

TEST(Layout, WindowIsFixedWithModelCaptionAndNoMaximiseBox) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  EXPECT_EQ(w.view().windowTitle().toStdString(), app::MainCaption());
  const Qt::WindowFlags flags = w.view().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w.view().minimumSize(), w.view().maximumSize());
  const gui::Twips twips = ScreenTwips(w.view());
  EXPECT_EQ(w.view().centralWidget()->size(), QSize(twips.px(11520), twips.px(4530)));
  const QRect screen = w.view().screen()->availableGeometry();
  // Centred, but for the window frame that the platform adds around it.
  const int frame = w.view().frameGeometry().height() - w.view().height();
  EXPECT_LE((w.view().geometry().center() - screen.center()).manhattanLength(), frame + 2);
}

// Every model widget with a Qt twin: shown exactly when the model shows it, at its place, and a
// shown one lies whole inside the content area.
TEST(Layout, EveryWidgetAtItsPlaceAndWholeWhenShown) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  const gui::Twips twips = ScreenTwips(w.view());
  QWidget* client = w.view().centralWidget();
  int shown = 0;
  for (ui::Widget* model : w.model().widgets()) {
    if (model->kind() == ui::Kind::Menu || model->kind() == ui::Kind::MenuItem) continue;
    const auto* widget = w.view().findChild<QWidget*>(QString::fromStdString(model->name()));
    if (model->kind() == ui::Kind::Slider) {
      EXPECT_TRUE(!widget || !widget->isVisible()) << model->name();
      continue;
    }
    ASSERT_TRUE(widget) << model->name();
    EXPECT_EQ(widget->isVisible(), model->shown()) << model->name();
    EXPECT_EQ(widget->geometry(), twips.rect(model->look())) << model->name();
    const QFont font = widget->font();
    EXPECT_EQ(font.family(), gui::JapaneseFamily()) << model->name();
    EXPECT_DOUBLE_EQ(font.pointSizeF(), model->look().fontPoints) << model->name();
    EXPECT_EQ(font.bold(), model->look().bold) << model->name();
    if (!model->shown() || model->kind() == ui::Kind::Frame) continue;
    ++shown;
    const QRect inClient(widget->mapTo(client, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(client->rect().contains(inClient)) << model->name();
  }
  EXPECT_GT(shown, 100);
  EXPECT_FALSE(w.qt<QGroupBox>("Frame2")->isVisible());
  EXPECT_FALSE(w.qt<QLineEdit>("Text0E")->isVisible());
}

TEST(Layout, ColoursFollowTheLook) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  struct Case {
    const char* widget;
    QPalette::ColorRole role;
    QColor color;
  };
  const Case cases[] = {
      {"Text2N", QPalette::Base, QColor(0x0000FF)},
      {"Text2N", QPalette::Text, QColor(0xFFFF00)},
      {"Text1ID", QPalette::Base, QColor(0x008000)},
      {"Label1(32)", QPalette::Window, Qt::white},
      {"Check1(0)", QPalette::Window, QColor(0xABABAB)},
      {"Check2(6)", QPalette::WindowText, Qt::red},
  };
  for (const Case& c : cases)
    EXPECT_EQ(w.qt<QWidget>(c.widget)->palette().color(QPalette::Active, c.role), c.color)
        << c.widget;
  // A disabled box keeps its background. On a colour of its own (the original pane's mode boxes,
  // disabled only so that nobody clicks them) its text keeps its colour too; elsewhere it goes
  // grey.
  struct Disabled {
    const char* widget;
    QPalette::ColorRole role;
    QColor color;
  };
  const QColor grey = w.view().palette().color(QPalette::Disabled, QPalette::WindowText);
  const Disabled disabled[] = {
      {"Check2(0)", QPalette::Window, QColor(0x0000FF)},
      {"Check2(0)", QPalette::WindowText, QColor(0xFFFF00)},
      {"Check2(6)", QPalette::WindowText, Qt::red},
      {"Check1(6)", QPalette::WindowText, grey},
  };
  for (const Disabled& d : disabled) {
    ASSERT_FALSE(w.qt<QWidget>(d.widget)->isEnabled()) << d.widget;
    EXPECT_EQ(w.qt<QWidget>(d.widget)->palette().color(QPalette::Disabled, d.role), d.color)
        << d.widget;
  }
}

TEST(Layout, MenusAsTheModelDefinesThem) {
  GuiWindow w;
  ASSERT_TRUE(w.started());
  auto* open = w.qt<QAction>("munFileOpen");
  EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FALSE(w.qt<QAction>("MunFileSave")->isEnabled());
  EXPECT_EQ(w.qt<QAction>("MunFileQuit")->text(), QStringLiteral("終了(&X)"));
  EXPECT_TRUE(w.qt<QAction>("MunFileStep1")->isSeparator());
  auto* paste = w.qt<QMenu>("mnuKoumokuA");
  EXPECT_EQ(paste->menuAction()->text(), QStringLiteral("ペーストを項目別で設定する"));
  auto* first = w.qt<QAction>("mnuKakikae01");
  EXPECT_TRUE(first->isCheckable());
  EXPECT_TRUE(first->isChecked());
  EXPECT_EQ(first->parent(), paste);
  EXPECT_FALSE(w.qt<QAction>("mnuKakikae02")->isChecked());
}

}  // namespace
}  // namespace mobstat::testing
