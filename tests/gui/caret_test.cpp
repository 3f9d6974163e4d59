/*
 * Checks, case by case, where the caret lands when a box shows text other than what was typed.
 */
#include <gtest/gtest.h>

#include "gui/caret.h"

namespace mobstat::gui {
namespace {

TEST(CaretAfterRewrite, KeepsItsPlaceBesideTheUnchangedText) {
  struct Case {
    const char* what;
    const char* typed;
    int caret;
    const char* shown;
    int expected;
  };
  // Unchanged text after the caret decides first: "1a2" at 2 keeps "2" behind it, giving 2 - 1 =
  // 1. Otherwise unchanged text before it does, as in "12345" at 1; with neither, the caret goes
  // to the end.
  const Case cases[] = {
      {"as typed", "123", 2, "123", 2},
      {"key refused at the end", "12a", 3, "12", 2},
      {"key refused in the middle", "1a2", 2, "12", 1},
      {"rewrite after the caret", "12345", 1, "12", 1},
      {"rewrite before the caret", " 7", 2, "7", 1},
      {"nothing in common", "32", 2, "5", 1},
      {"emptied and refilled", "", 0, "1", 1},
      {"rewrite across the caret", "1xx9", 2, "1yy9", 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaretAfterRewrite(QString::fromUtf8(c.typed), c.caret, QString::fromUtf8(c.shown)),
              c.expected)
        << c.what;
}

}  // namespace
}  // namespace mobstat::gui
