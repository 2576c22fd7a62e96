#pragma once
// Pieces of the layout-window tests: readable rectangles, a plain top-level
// child panes, mouse drags at client points of a window.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"

namespace layouttest {

using menutest::Pump;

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

inline CPoint OnScreen(const CWnd& wnd, CPoint client) {
  wnd.ClientToScreen(&client);
  return client;
}

inline void Press(const CWnd& wnd, CPoint client) {
  const CPoint at = OnScreen(wnd, client);
  InjectMouse(WM_MOUSEMOVE, at);
  InjectMouse(WM_LBUTTONDOWN, at);
  Pump();
}

inline void MoveTo(const CWnd& wnd, CPoint client) {
  InjectMouse(WM_MOUSEMOVE, OnScreen(wnd, client));
  Pump();
}

inline void Release(const CWnd& wnd, CPoint client) {
  InjectMouse(WM_LBUTTONUP, OnScreen(wnd, client));
  Pump();
}

// Lets every pending paint of the window and its children happen.
inline Image Settled(CWnd& wnd) {
  Pump();
  wnd.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return CaptureClient(wnd);
}

inline bool SameClient(const Image& a, const Image& b) { return a.width == b.width && a.pixels == b.pixels; }

}  // namespace layouttest
