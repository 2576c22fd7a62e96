#pragma once
// Pieces of the menu tests: an owner window that records the notifications
// it is posted, mouse clicks at screen points, and message pumping.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CWnd.h"
#include "widgets/menu/MenuWndBase.h"

namespace menutest {

struct Note {
  UINT message;
  WPARAM wParam;
  bool operator==(const Note& o) const { return message == o.message && wParam == o.wParam; }
};

inline void PrintTo(const Note& n, std::ostream* os) { *os << "{" << n.message << ", " << n.wParam << "}"; }

// A top-level window (or a child of parent) that records WM_COMMAND and
// WM_MENU_CLOSED, and any extra message a test names.
class RecorderWnd : public CWnd {
 public:
  explicit RecorderWnd(const CRect& rect, CWnd* parent = nullptr, UINT extra = 0) : m_extra(extra) {
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    CreateEx(0, MenuWndBase::WindowClass(), nullptr, style, rect.left, rect.top, rect.Width(), rect.Height(),
             parent ? parent->m_hWnd : nullptr, nullptr);
  }
  std::vector<Note> notes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == WM_MENU_CLOSED || (m_extra && message == m_extra))
      notes.push_back({message, wParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  UINT m_extra;
};

inline void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

inline void MoveTo(POINT screen) {
  InjectMouse(WM_MOUSEMOVE, screen);
  Pump();
}

inline void Click(POINT screen) {
  InjectMouse(WM_MOUSEMOVE, screen);
  InjectMouse(WM_LBUTTONDOWN, screen);
  InjectMouse(WM_LBUTTONUP, screen);
  Pump();
}

}  // namespace menutest
