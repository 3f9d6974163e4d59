#pragma once
// A focus cue that shows on the window's own colours, where the style's is too faint: the
// check boxes on their grey frame and the blue list.

class QCheckBox;
class QListView;

namespace mobstat::gui {

// A dark frame around the focused box and its caption.
void AddFocusCue(QCheckBox& box);
// The selected entry drawn in the highlight colour only while the list has the focus, grey
// otherwise.
void AddFocusCue(QListView& list);

}  // namespace mobstat::gui
