#pragma once
// Where the caret goes when the model rewrote the text the user was typing in.

#include <QString>

namespace mobstat::gui {

// `typed` is the box's text after the user's key with the caret at `caret`; `shown` is the
// model's text that replaced it. The caret keeps its place relative to the unchanged text on its
// side of the rewrite; where the rewrite spans the caret, or nothing is unchanged, it goes to the
// end.
int CaretAfterRewrite(const QString& typed, int caret, const QString& shown);

}  // namespace mobstat::gui
