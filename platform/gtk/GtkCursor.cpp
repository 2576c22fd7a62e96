#include "platform/gtk/GtkCursor.h"

#include "platform/gui/Cursor.h"

GdkCursorType CursorShapeOf(HCURSOR cursor) {
  if (!cursor) return GDK_BLANK_CURSOR;
  switch (SystemCursorId(cursor)) {
    case 32513: return GDK_XTERM;
    case 32514:
    case 32650: return GDK_WATCH;
    case 32515: return GDK_CROSSHAIR;
    case 32642: return GDK_BOTTOM_RIGHT_CORNER;
    case 32643: return GDK_BOTTOM_LEFT_CORNER;
    case 32644: return GDK_SB_H_DOUBLE_ARROW;
    case 32645: return GDK_SB_V_DOUBLE_ARROW;
    case 32646: return GDK_FLEUR;
    case 32648: return GDK_X_CURSOR;
    case 32649: return GDK_HAND2;
  }
  return GDK_LEFT_PTR;
}
