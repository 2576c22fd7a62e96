#include "platform/gui/CaptionDrag.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlSupport.h"

namespace {

struct Drag {
  HWND hwnd = nullptr;  // none while no drag runs
  POINT press{};        // screen
  POINT origin{};       // the window's top-left in its parent's client area (screen for top-level)
  HWND helper = nullptr;
};

// Drags run on the thread of the window pressed, one at a time.
Drag& CurrentDrag() {
  static Drag drag;
  return drag;
}

void EndDrag() {
  const HWND helper = CurrentDrag().helper;
  CurrentDrag() = {};
  if (helper) DestroyWindow(helper);
}

void Follow(POINT pt) {
  const Drag& drag = CurrentDrag();
  if (!drag.hwnd || !IsWindow(drag.hwnd)) return EndDrag();
  SetWindowPos(drag.hwnd, nullptr, drag.origin.x + pt.x - drag.press.x, drag.origin.y + pt.y - drag.press.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The helper sits at the screen's origin, so its client coordinates are
// screen coordinates.
LRESULT CALLBACK DragProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON)
        Follow({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      else
        EndDrag();  // the release went elsewhere
      return 0;
    case WM_LBUTTONUP:
      Follow({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      EndDrag();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_CAPTURECHANGED: EndDrag(); return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LPCTSTR DragClass() {
  static const ATOM atom = [] {
    const WNDCLASSEX wc = ControlClass(u"QnCaptionDrag", DragProc, 0, 0, IDC_ARROW);
    return RegisterClassEx(&wc);
  }();
  (void)atom;
  return u"QnCaptionDrag";
}

}  // namespace

void TrackCaptionDrag(HWND hwnd, POINT screenPt) {
  EndDrag();
  // Input is routed as it comes: a release before the capture was a click.
  if (!IsWindow(hwnd) || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
  RECT window;
  GetWindowRect(hwnd, &window);
  POINT origin{window.left, window.top};
  if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd)) ScreenToClient(GetParent(hwnd), &origin);
  HWND helper = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, DragClass(), u"", WS_POPUP, 0, 0, 0, 0, nullptr,
                               nullptr, nullptr, nullptr);
  if (!helper) return;
  CurrentDrag() = {hwnd, screenPt, origin, helper};
  SetCapture(helper);
}
