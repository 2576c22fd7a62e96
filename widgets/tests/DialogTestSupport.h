#pragma once
// What the dialog tests share: an owner window on the headless screen, a
// click on a dialog's control, and the scripted person of the platform's
// dialog tests.
#include "platform/gui/Input.h"
#include "platform/mfc/CWnd.h"
#include "platform/mfc/tests/DialogScript.h"

namespace dialogtest {

class OwnerWnd : public CWnd {
 public:
  explicit OwnerWnd(const CRect& rect = CRect(100, 100, 700, 500)) {
    CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.Width(), rect.Height(), nullptr,
             nullptr);
    SetActiveWindow();
  }
  CPoint Centre() const {
    CRect r;
    GetWindowRect(&r);
    return r.CenterPoint();
  }
};

inline CRect WindowRect(HWND hwnd) {
  CRect r;
  ::GetWindowRect(hwnd, &r);
  return r;
}

inline CRect ClientRect(HWND hwnd) {
  CRect r;
  ::GetClientRect(hwnd, &r);
  return r;
}

// Clicks a control of the dialog with the mouse.
inline void ClickControl(HWND dialog, int id) {
  const CRect r = WindowRect(::GetDlgItem(dialog, id));
  InjectMouse(WM_LBUTTONDOWN, r.CenterPoint());
  InjectMouse(WM_LBUTTONUP, r.CenterPoint());
}

}  // namespace dialogtest
