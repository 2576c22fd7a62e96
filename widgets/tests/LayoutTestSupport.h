#pragma once
// Pieces of the layout-window tests: child panes, mouse input at client points
// of a window, and a window's picture once its painting has settled.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "PaneWnd.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"

// Rectangles print as their edges in failures.
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace layouttest {

using menutest::Pump;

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
