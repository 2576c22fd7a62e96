#include "platform/gui/CaptionButtons.h"

#include <mutex>

#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/NonClient.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Window.h"

namespace {

struct ButtonPress {
  HWND hwnd = nullptr;  // none while no press is tracked
  int hit = HTNOWHERE;
  bool pushed = false;    // drawn pushed: the pointer is over the button
  HWND helper = nullptr;  // holds the capture; none while the release is awaited at the window
};

// Painting may ask from the thread of another window.
std::mutex& ButtonPressLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

ButtonPress& CurrentButtonPress() {
  static ButtonPress* press = new ButtonPress;
  return *press;
}

ButtonPress ButtonPressSnapshot() {
  std::lock_guard<std::mutex> guard(ButtonPressLock());
  return CurrentButtonPress();
}

std::vector<CaptionButton> CaptionButtonsOf(HWND hwnd, const RECT& caption) {
  return LayoutCaptionButtons(static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)),
                              static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)), caption);
}

// The window's button of the hit, in screen coordinates; false for none.
bool ButtonOnScreen(HWND hwnd, int hit, CaptionButton& found) {
  RECT window;
  if (!GetWindowRect(hwnd, &window)) return false;
  RECT caption = CaptionRect(hwnd);
  OffsetRect(&caption, window.left, window.top);
  for (const CaptionButton& button : CaptionButtonsOf(hwnd, caption))
    if (button.hit == hit) {
      found = button;
      return true;
    }
  return false;
}

void RepaintCaptionButtons(HWND hwnd) {
  if (!IsWindowVisible(hwnd)) return;
  HDC hdc = GetWindowDC(hwnd);
  DrawCaptionButtons(hwnd, hdc, CaptionRect(hwnd));
  ReleaseDC(hwnd, hdc);
}

// Ends the press; answers it.
ButtonPress EndButtonPress() {
  ButtonPress press;
  {
    std::lock_guard<std::mutex> guard(ButtonPressLock());
    press = CurrentButtonPress();
    CurrentButtonPress() = {};
  }
  if (press.helper) DestroyWindow(press.helper);
  if (press.hwnd && IsWindow(press.hwnd)) RepaintCaptionButtons(press.hwnd);
  return press;
}

// The click is complete: the command goes once the press has ended.
void ClickButton(const ButtonPress& press, POINT pt) {
  CaptionButton button{};
  if (!IsWindow(press.hwnd) || !ButtonOnScreen(press.hwnd, press.hit, button) || !PtInRect(&button.rect, pt)) return;
  SendMessage(press.hwnd, WM_SYSCOMMAND, CaptionButtonCommand(button), MAKEPOINTLPARAM(pt.x, pt.y));
}

void FollowButtonPress(POINT pt) {
  const ButtonPress press = ButtonPressSnapshot();
  CaptionButton button{};
  if (!press.hwnd || !ButtonOnScreen(press.hwnd, press.hit, button)) return;
  const bool over = PtInRect(&button.rect, pt) != 0;
  if (over == press.pushed) return;
  {
    std::lock_guard<std::mutex> guard(ButtonPressLock());
    CurrentButtonPress().pushed = over;
  }
  RepaintCaptionButtons(press.hwnd);
}

// The helper sits at the screen's origin, so its client coordinates are
// screen coordinates.
LRESULT CALLBACK ButtonPressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) FollowButtonPress(pt);
      else EndButtonPress();  // the release went elsewhere
      return 0;
    case WM_LBUTTONUP:
      ClickButton(EndButtonPress(), pt);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_CAPTURECHANGED: EndButtonPress(); return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LPCTSTR ButtonPressClass() {
  static const ATOM atom = [] {
    const WNDCLASSEX wc = ControlClass(u"QnCaptionButton", ButtonPressProc, 0, 0, IDC_ARROW);
    return RegisterClassEx(&wc);
  }();
  (void)atom;
  return u"QnCaptionButton";
}

}  // namespace

std::vector<CaptionButton> LayoutCaptionButtons(DWORD style, DWORD exStyle, const RECT& caption) {
  std::vector<CaptionButton> buttons;
  if (!(style & WS_SYSMENU) || IsRectEmpty(&caption)) return buttons;
  const bool small = (exStyle & WS_EX_TOOLWINDOW) != 0;
  const int width = GetSystemMetrics(small ? SM_CXSMSIZE : SM_CXSIZE) - 2;
  const int height = GetSystemMetrics(small ? SM_CYSMSIZE : SM_CYSIZE) - 4;
  const int top = caption.top + (caption.bottom - caption.top - height) / 2;
  int right = caption.right - 2;
  const auto add = [&](int hit, UINT glyph, bool enabled) {
    buttons.push_back({hit, glyph, enabled, {right - width, top, right, top + height}});
    right -= width;
  };
  add(HTCLOSE, DFCS_CAPTIONCLOSE, true);
  if (small || !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) return buttons;
  right -= 2;  // the close button stands apart
  add(HTMAXBUTTON, (style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, (style & WS_MAXIMIZEBOX) != 0);
  add(HTMINBUTTON, (style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN, (style & WS_MINIMIZEBOX) != 0);
  return buttons;
}

WPARAM CaptionButtonCommand(const CaptionButton& button) {
  switch (button.glyph) {
    case DFCS_CAPTIONMIN: return SC_MINIMIZE;
    case DFCS_CAPTIONMAX: return SC_MAXIMIZE;
    case DFCS_CAPTIONRESTORE: return SC_RESTORE;
  }
  return SC_CLOSE;
}

int DrawCaptionButtons(HWND hwnd, HDC hdc, const RECT& caption) {
  const ButtonPress press = ButtonPressSnapshot();
  int left = caption.right;
  for (const CaptionButton& button : CaptionButtonsOf(hwnd, caption)) {
    UINT state = button.glyph;
    if (!button.enabled) state |= DFCS_INACTIVE;
    if (press.hwnd == hwnd && press.hit == button.hit && press.pushed) state |= DFCS_PUSHED;
    RECT r = button.rect;
    DrawFrameControl(hdc, &r, DFC_CAPTION, state);
    left = button.rect.left;
  }
  return left;
}

void TrackCaptionButton(HWND hwnd, int hit, POINT pt) {
  EndButtonPress();
  CaptionButton button{};
  if (!ButtonOnScreen(hwnd, hit, button) || !button.enabled) return;
  // Released already, the release comes to the window (ReleaseCaptionButton).
  if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
    std::lock_guard<std::mutex> guard(ButtonPressLock());
    CurrentButtonPress() = {hwnd, hit, false, nullptr};
    return;
  }
  HWND helper = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, ButtonPressClass(), u"", WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr, nullptr, nullptr);
  if (!helper) return;
  {
    std::lock_guard<std::mutex> guard(ButtonPressLock());
    CurrentButtonPress() = {hwnd, hit, PtInRect(&button.rect, pt) != 0, helper};
  }
  RepaintCaptionButtons(hwnd);
  SetCapture(helper);
}

void ReleaseCaptionButton(HWND hwnd, int hit, POINT pt) {
  const ButtonPress press = ButtonPressSnapshot();
  if (press.hwnd != hwnd) return;
  EndButtonPress();
  if (press.hit == hit) ClickButton(press, pt);
}
