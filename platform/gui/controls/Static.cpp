// The static control: text aligned left, centred or right on the parent's
// WM_CTLCOLORSTATIC background; STN_CLICKED and STN_DBLCLK with SS_NOTIFY.
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// Slot 0 holds the font handle itself, not a pointer to a state as in the scroll bar.
HFONT Font(HWND hwnd) { return reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, 0)); }

void PaintStatic(HWND hwnd, HDC hdc) {
  RECT r;
  GetClientRect(hwnd, &r);
  // The default colours are set before ParentBrush so that a parent answering WM_CTLCOLORSTATIC
  // can replace them on the same device context.
  SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  HBRUSH brush = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
  // Without a brush from the parent, the system's button face is used.
  FillRect(hdc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(hdc, ControlFont(Font(hwnd)));
  SetBkMode(hdc, TRANSPARENT);
  const DWORD style = ControlStyle(hwnd);
  UINT format = DT_WORDBREAK;
  if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
  if ((style & SS_TYPEMASK) == SS_RIGHT) format |= DT_RIGHT;
  // DT_VCENTER only works together with DT_SINGLELINE, so word wrapping is given up here.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  const CString text = GetWindowTextString(hwnd);
  DrawText(hdc, text, text.GetLength(), &r, format);
  // The earlier font goes back so that the device context does not keep the control's font
  // selected.
  SelectObject(hdc, old);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return PaintControl(hwnd, PaintStatic);
    // PaintStatic fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // CS_DBLCLKS on the class is what makes the double click arrive as its own message.
      if (ControlStyle(hwnd) & SS_NOTIFY) NotifyParent(hwnd, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
      return 0;
  }
  LRESULT result;
  // When this returns true the message is dealt with and result is its answer.
  if (FontAndTextMessage(hwnd, message, wParam, lParam, 0, result)) return result;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX StaticClass() {
  return ControlClass(u"Static", StaticProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
