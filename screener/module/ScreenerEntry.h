#pragma once
// The Screener library's entry points: a host that routes menu commands asks
// CheckOp whether a command is the module's and calls Activate to open the
// command's frame as a child of its own window. Plain C functions with
// default visibility, so a host may also find them by name.
#include "platform/gui/WinDef.h"

class CWnd;

extern "C" {

// 1 for the export command (10353) and the screening command (10354), 0 for
// every other value.
int CheckOp(unsigned command);

// Creates the command's frame (ExportFrame for 10353, FilterFrame for 10354)
// titled "基金->" and the command's menu text, as child `childId` of the
// parent, with an empty rectangle: the host sizes it. Returns the frame's
// window handle, pointer-sized; the frame object is deleted when that window
// is destroyed. Returns 0, leaving nothing behind, for a null parent, a
// parent without a window, another command, a command the menu model has no
// item for, or a failed creation.
INT_PTR Activate(CWnd* parent, int childId, int command);

}
