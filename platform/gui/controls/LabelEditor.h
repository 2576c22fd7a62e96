#pragma once
// The in-place label editors of the tree and list views: an "Edit" child
// subclassed so that Enter ends the edit, Escape cancels it and losing the
// focus ends it, each through the control's own end function.
#include "platform/gui/WinDef.h"

namespace labeleditor {

// Ends the control's running edit; does nothing when none runs.
using EndEdit = bool (*)(HWND control, bool cancel);

// Subclasses the editor (a child of the control).
void Subclass(HWND edit, EndEdit end);
// Gives the editor its own procedure back and destroys it.
void Destroy(HWND edit);

}  // namespace labeleditor
