/*
 * Creates the mark hidden and without size, and fills it with m_color on each paint.
 */
#include "widgets/controls/DropMarkWnd.h"

#include "platform/mfc/CDC.h"

BOOL DropMarkWnd::Create(CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, u"", WS_CHILD | WS_CLIPSIBLINGS | WS_DISABLED, CRect(), parent, id);
}

LRESULT DropMarkWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      CDC* dc = BeginPaint(&ps);
      CRect client;
      GetClientRect(&client);
      dc->FillSolidRect(&client, m_color);
      EndPaint(&ps);
      return 0;
    }
    // Painting fills the whole client area, so there is nothing to erase.
    case WM_ERASEBKGND: return TRUE;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
