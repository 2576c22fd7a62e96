#pragma once
// Our cursors as the desktop's.
#include <gdk/gdk.h>

#include "platform/gui/WinDef.h"

// The X cursor font's shape for a cursor (every display has them; themed
// names may be missing); a blank one for none.
GdkCursorType CursorShapeOf(HCURSOR cursor);
