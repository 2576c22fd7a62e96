/*
 * Paints a small triangle marker through a memory DC and turns a left press on it into a message
 * posted to the parent window.
 */
#include "widgets/menu/SmartMenuWnd.h"

#include "platform/gui/MouseTracking.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"

LRESULT SmartMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      Qn::UI::MemDC memory(&dc, client, RGB(170, 170, 170));
      Qn::UI::MemDC::DrawTriangle(&memory, client, 1, RGB(0, 0, 85));
      return 1;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE: {
      // Windows drops a tracking request once it has reported, so each move renews it; the hover
      // time is 1 ms.
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
      ::TrackMouseEvent(&track);
      break;
    }
    case WM_LBUTTONDOWN:
      if (HWND parent = ::GetParent(m_hWnd)) ::PostMessage(parent, WM_SMARTMENU_CLICKED, 0, 0);
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
