#pragma once
// Input for the list, pop-up and tree tests: the application's message pump
// and the thread loop's, a key pressed and released, and a client point on
// the screen.
#include "platform/gui/Input.h"
#include "platform/mfc/CWnd.h"

namespace pumptest {

// Delivers every queued message, each first offered to the windows'
// pre-translation as the application's own pump does.
inline void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// Delivers every queued message, each first offered to the pre-translation of
// its window and the window's parents up to its top-level window, as the
// thread's loop does.
inline void PumpUpToRoot() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.hwnd && CWnd::WalkPreTranslateTree(::GetAncestor(msg.hwnd, GA_ROOT), &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

inline void Key(UINT vk) {
  InjectKey(WM_KEYDOWN, vk);
  InjectKey(WM_KEYUP, vk);
  Pump();
}

inline CPoint ScreenPoint(const CWnd& wnd, int x, int y) {
  CPoint pt(x, y);
  wnd.ClientToScreen(&pt);
  return pt;
}

}  // namespace pumptest
