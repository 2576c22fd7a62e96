#pragma once
// The splitters' own cursors, drawn here and registered in the toolkit's
// module (WidgetsResourceHandle): 30980 for a bar between panes side by side
// (dragged left and right) and 30981 for a bar between stacked panes
// (dragged up and down).
#include "platform/gui/WinDef.h"

namespace Qn::UI {

constexpr UINT kCursorSideBySide = 30980;
constexpr UINT kCursorStacked = 30981;

// The toolkit's module, with the cursors registered in it on the first call.
HINSTANCE LayoutResourceHandle();

}  // namespace Qn::UI
