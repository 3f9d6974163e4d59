// Values and names are seen whole: a box, a drop-down list or a list entry too narrow for its
// text shows it whole as its tooltip, a value wider than its box scrolls inside it, and a page
// without an edit row shows no leftover entries in the edit pane's selectors.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolTip>

#include "gui/whole_text_tips.h"
#include "gui_window.h"

namespace mobstat::testing {
namespace {

const std::string kEditFile = "edit/mob_stat_db.txt";
const QString kLongName = QStringLiteral("とても長い名前のモンスター・第一形態・覚醒版・極");

std::vector<std::string> Monsters() {
  return {HeaderLine(), Record("1001", kLongName.toStdString(), {"50", "123456789"}),
          Record("1002", "ニイ", WithCodes("1", "2", "66", "1")),
          Record("1003", "サン", WithCodes("1", "2", "66", "1"))};
}

// The tooltip the widget shows when the mouse rests at `pos` (a list: in its viewport).
QString TooltipAt(QWidget* widget, QPoint pos) {
  QWidget* target = widget;
  if (auto* list = qobject_cast<QListView*>(widget)) target = list->viewport();
  QHelpEvent event(QEvent::ToolTip, pos, target->mapToGlobal(pos));
  QApplication::sendEvent(target, &event);
  const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  // Hidden before the next one is asked for, so a tooltip left standing is not read twice.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  return text;
}

QString TooltipOf(QWidget* widget) {
  return TooltipAt(widget, widget->rect().center());
}

TEST(WholeText, EveryBoxAndEntryTooNarrowShowsItsTextWholeAsItsTooltip) {
  GuiWindow w(Monsters());
  ASSERT_TRUE(w.started());
  // The original pane: the name and the 9-digit HP, cut, and a short value, not.
  EXPECT_EQ(TooltipOf(w.qt<QWidget>("Text2N")), kLongName);
  EXPECT_EQ(TooltipOf(w.qt<QWidget>("Text2(2)")), QStringLiteral("123456789"));
  EXPECT_EQ(TooltipOf(w.qt<QWidget>("Text2(1)")), QString());
  // The name list: the long entry, not the short one.
  auto* list = w.qt<QListView>("List2N");
  const auto entry = [&](int row) {
    return list->visualRect(list->model()->index(row, 0)).intersected(list->viewport()->rect());
  };
  EXPECT_EQ(TooltipAt(list, entry(1).center()), kLongName);
  EXPECT_EQ(TooltipAt(list, entry(2).center()), QString());

  // The edit pane, where a difference mark's own tooltip follows the whole text.
  w.dir.writeLines(kEditFile, {HeaderLine(), Record("1001", kLongName.toStdString() + "改",
                                                    {"50", "123456789"})});
  w.dialogs.setNextFileName(w.dir.file(kEditFile));
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  QWidget* editName = w.qt<QWidget>("Text1N");
  ASSERT_FALSE(editName->toolTip().isEmpty()) << "the name differs: it is marked";
  EXPECT_EQ(TooltipOf(editName), kLongName + QStringLiteral("改\n") + editName->toolTip());
  EXPECT_EQ(TooltipOf(w.qt<QWidget>("Text1(2)")), QStringLiteral("123456789"));
  // A box with a mark alone shows the mark.
  w.retype("Text1(1)", QStringLiteral("7"));
  QWidget* level = w.qt<QWidget>("Text1(1)");
  EXPECT_EQ(TooltipOf(level), level->toolTip());
  EXPECT_FALSE(level->toolTip().isEmpty());
}

TEST(WholeText, AValueWiderThanItsBoxScrollsInsideIt) {
  GuiWindow w(Monsters());
  ASSERT_TRUE(w.started());
  auto* hp = w.qt<QLineEdit>("Text2(2)");
  const int width = hp->width();
  EXPECT_EQ(hp->text(), QStringLiteral("123456789"));
  EXPECT_NE(gui::CutTextAt(*hp, {}), QString());
  // Locked, it still takes the caret from a click; End brings its last digit into view.
  QTest::mouseClick(hp, Qt::LeftButton);
  ASSERT_TRUE(hp->hasFocus());
  QTest::keyClick(hp, Qt::Key_End);
  EXPECT_EQ(hp->cursorPosition(), 9);
  hp->repaint();  // the box scrolls to its caret as it draws
  EXPECT_TRUE(
      hp->contentsRect().contains(hp->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
  EXPECT_EQ(hp->width(), width) << "the box keeps its width";
  EXPECT_EQ(hp->text(), QStringLiteral("123456789"));
}

TEST(WholeText, APageWithoutAnEditRowShowsNoLeftoverSelectorEntries) {
  GuiWindow w(Monsters());
  ASSERT_TRUE(w.started());
  w.dir.writeLines(kEditFile,
                   {HeaderLine(), Record("1002", "ニイ", WithCodes("1", "2", "66", "1"))});
  w.dialogs.setNextFileName(w.dir.file(kEditFile));
  w.press(QKeySequence(QStringLiteral("Ctrl+O")));
  const char* selectors[] = {"Combo1SC", "Combo1RA", "Combo1EL"};
  const auto shown = [&] {
    QStringList texts;
    for (const char* name : selectors) texts << w.qt<QComboBox>(name)->currentText();
    return texts;
  };
  w.retype("Text0", QStringLiteral("2"));
  ASSERT_TRUE(w.model().Combo1SC->enabled());
  const QStringList paired = shown();
  EXPECT_EQ(paired.last(), QStringLiteral("聖３"));
  for (const char* page : {"3", "1"}) {
    SCOPED_TRACE(page);
    w.retype("Text0", QString::fromLatin1(page));
    ASSERT_FALSE(w.model().Combo1SC->enabled()) << "no edit row on this page";
    EXPECT_EQ(shown(), QStringList({QString(), QString(), QString()}));
  }
  w.retype("Text0", QStringLiteral("2"));
  EXPECT_EQ(shown(), paired);
}

}  // namespace
}  // namespace mobstat::testing
