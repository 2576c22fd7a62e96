#pragma once
// A child pane for the layout tests, on either backend.
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

namespace layouttest {

// A child window that paints itself in one colour.
class PaneWnd : public CWnd {
 public:
  PaneWnd(CWnd* parent, COLORREF color) : m_color(color) {
    CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent->m_hWnd, nullptr);
  }
  CRect Place() const {
    CRect r;
    GetWindowRect(&r);
    GetParent()->ScreenToClient(&r);
    return r;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) return TRUE;
    if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_color);
    return 0;
  }

 private:
  COLORREF m_color;
};

}  // namespace layouttest
