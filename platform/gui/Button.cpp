// The push button: pressed while the mouse is held on it, BN_CLICKED to the
// parent when released on it or pressed with the space bar.
#include "platform/gui/Controls.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/GdiDraw.h"
#include "platform/gui/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// Window extra bytes: the BST_* state, then the font.
constexpr int kStateOffset = 0;
constexpr int kFontOffset = static_cast<int>(sizeof(LONG_PTR));

UINT State(HWND hwnd) { return static_cast<UINT>(GetWindowLongPtr(hwnd, kStateOffset)); }

void SetState(HWND hwnd, UINT flag, bool on) {
  const UINT old = State(hwnd);
  const UINT now = on ? (old | flag) : (old & ~flag);
  if (now == old) return;
  SetWindowLongPtr(hwnd, kStateOffset, now);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void Notify(HWND hwnd, WORD code) {
  SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
              reinterpret_cast<LPARAM>(hwnd));
}

bool PointInside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  return PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

void Paint(HWND hwnd, HDC hdc) {
  RECT r;
  GetClientRect(hwnd, &r);
  const UINT state = State(hwnd);
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  RECT edge = r;
  DrawEdge(hdc, &edge, (state & BST_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  const CString text = GetWindowTextString(hwnd);
  HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, kFontOffset));
  HGDIOBJ old = SelectObject(hdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (state & BST_PUSHED) OffsetRect(&r, 1, 1);
  DrawText(hdc, text, text.GetLength(), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(hdc, old);
  if ((state & BST_FOCUS) && GetFocus() == hwnd) {
    RECT focus = edge;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(hdc, &focus);
  }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      Paint(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(hwnd);
      SetFocus(hwnd);
      SetState(hwnd, BST_PUSHED, true);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd) SetState(hwnd, BST_PUSHED, PointInside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      const bool click = (State(hwnd) & BST_PUSHED) && PointInside(hwnd, lParam);
      ReleaseCapture();
      if (click) Notify(hwnd, BN_CLICKED);
      return 0;
    }
    case WM_CAPTURECHANGED: SetState(hwnd, BST_PUSHED, false); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetState(hwnd, BST_PUSHED, true);
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && (State(hwnd) & BST_PUSHED)) {
        SetState(hwnd, BST_PUSHED, false);
        Notify(hwnd, BN_CLICKED);
      }
      return 0;
    case WM_SETFOCUS: SetState(hwnd, BST_FOCUS, true); return 0;
    case WM_KILLFOCUS: SetState(hwnd, BST_FOCUS | BST_PUSHED, false); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case BM_CLICK:
      if (IsWindowEnabled(hwnd)) Notify(hwnd, BN_CLICKED);
      return 0;
    case BM_GETSTATE: return State(hwnd);
    case BM_SETSTATE: SetState(hwnd, BST_PUSHED, wParam != 0); return 0;
    case WM_SETFONT:
      SetWindowLongPtr(hwnd, kFontOffset, static_cast<LONG_PTR>(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return GetWindowLongPtr(hwnd, kFontOffset);
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX ButtonClass() {
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ButtonProc;
  wc.cbWndExtra = 2 * static_cast<int>(sizeof(LONG_PTR));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = u"Button";
  return wc;
}
