/*
 * Converts the drop point to screen coordinates, then sends synchronously, returning once the
 * target has handled it.
 */
#include "widgets/controls/LeafDrop.h"

void SendLeafDropped(const CWnd& source, CPoint point, WPARAM data) {
  source.ClientToScreen(&point);
  if (HWND target = ::WindowFromPoint(point))
    ::SendMessage(target, WM_MENU_ITEM_DROPPED, data, MAKELPARAM(point.x, point.y));
}
