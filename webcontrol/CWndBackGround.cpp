/*
 * Lets the control paint the cover's background; the 1 reports the erase as done.
 */
#include "webcontrol/CWndBackGround.h"

#include "webcontrol/QNWebBrowserUCtrl.h"

LRESULT CWndBackGround::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_ERASEBKGND) return CWnd::WindowProc(message, wParam, lParam);
  m_control.PaintBackground(m_hWnd, reinterpret_cast<HDC>(wParam));
  return 1;
}
