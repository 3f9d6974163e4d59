#include "gui/caret.h"

#include <algorithm>

namespace mobstat::gui {

int CaretAfterRewrite(const QString& typed, int caret, const QString& shown) {
  if (typed == shown) return caret;
  const qsizetype shorter = std::min(typed.size(), shown.size());
  qsizetype prefix = 0;
  while (prefix < shorter && typed[prefix] == shown[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         typed[typed.size() - 1 - suffix] == shown[shown.size() - 1 - suffix])
    ++suffix;
  // Nothing in common to hold on to.
  if (prefix == 0 && suffix == 0) return static_cast<int>(shown.size());
  // The rewrite lies after the caret: the text before the caret is as typed.
  if (caret <= prefix) return caret;
  // The rewrite lies before the caret: the caret moves with the text after it.
  if (caret >= typed.size() - suffix)
    return static_cast<int>(caret + (shown.size() - typed.size()));
  return static_cast<int>(shown.size());
}

}  // namespace mobstat::gui
