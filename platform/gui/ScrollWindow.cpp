/*
 * Scrolls a window by moving its child windows by (dx, dy) and invalidating the area, so the
 * contents are painted again rather than copied. When a rectangle is given, the children stay
 * where they are.
 */
#include "platform/gui/ScrollWindow.h"

#include <vector>

#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowStyles.h"

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
  if (!IsWindow(hwnd)) return FALSE;
  if (!rect) {
    std::vector<HWND> children;
    // The children are listed before any is moved, since the handlers that a move runs may change
    // the sibling chain.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
    for (HWND child : children) {
      // A moved child's handler may have destroyed its siblings.
      if (!IsWindow(child) || GetParent(child) != hwnd) continue;
      RECT place;
      GetWindowRect(child, &place);
      MapWindowPoints(nullptr, hwnd, reinterpret_cast<LPPOINT>(&place), 2);
      SetWindowPos(child, nullptr, place.left + dx, place.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!IsWindow(hwnd)) return FALSE;
  }
  RECT area;
  if (rect) area = *rect;
  else GetClientRect(hwnd, &area);
  if (clip) IntersectRect(&area, &area, clip);
  InvalidateRect(hwnd, &area, TRUE);
  return TRUE;
}
