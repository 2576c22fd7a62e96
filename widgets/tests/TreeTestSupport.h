#pragma once
// Pieces of the scroll-bar and tree tests: a parent window that records what
// its children tell it and answers as a test asks, and mouse input at screen
// points, delivered by the pump that stops at the top-level window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PumpSupport.h"
#include "platform/gui/Input.h"
#include "platform/mfc/CWnd.h"

namespace treetest {

struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT code;  // WM_NOTIFY's code, else 0
};

// A top-level window for the controls under test.
class ParentWnd : public CWnd {
 public:
  explicit ParentWnd(RECT rect = {100, 100, 600, 500}) {
    CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
             rect.bottom - rect.top, nullptr, nullptr);
  }
  ~ParentWnd() override { DestroyWindow(); }
  std::vector<Heard> heard;
  // Answers a message instead of the default when it returns true.
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> answer;
  std::vector<Heard> Only(UINT message, UINT code = 0) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.message == message && (code == 0 || h.code == code)) out.push_back(h);
    return out;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) return CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_COMMAND || message >= WM_USER) heard.push_back({message, wParam, lParam, 0});
    LRESULT result = 0;
    if (answer && answer(message, wParam, lParam, result)) return result;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Only what the control's own reflected handlers leave to the parent is heard.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (CWnd::OnNotify(wParam, lParam, result)) return TRUE;
    heard.push_back({WM_NOTIFY, wParam, lParam, reinterpret_cast<const NMHDR*>(lParam)->code});
    return answer && answer(WM_NOTIFY, wParam, lParam, *result);
  }
};

inline void Mouse(UINT message, POINT screen) {
  InjectMouse(message, screen);
  pumptest::PumpUpToRoot();
}

inline void Click(POINT screen) {
  Mouse(WM_MOUSEMOVE, screen);
  Mouse(WM_LBUTTONDOWN, screen);
  Mouse(WM_LBUTTONUP, screen);
}

}  // namespace treetest
