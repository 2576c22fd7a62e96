#pragma once
// The in-place label editors of the tree and list views: an "Edit" child
// subclassed so that Enter ends the edit, Escape cancels it and losing the
// focus ends it, each through the control's own end function.
#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

namespace labeleditor {

// Ends the control's running edit; does nothing when none runs.
using EndEdit = bool (*)(HWND control, bool cancel);

// Makes the editor over the label (at least 80 pixels wide within the
// control's client area) with the text selected; null when it cannot be
// made. The control gives it the focus once it knows it as its editor, so
// the editor's focus notification finds it.
HWND Create(HWND control, RECT label, const CString& text, HFONT font, EndEdit end);
// Gives the editor its own procedure back and destroys it.
void Destroy(HWND edit);

}  // namespace labeleditor
