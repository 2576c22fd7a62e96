/*
 * Holds the window handling for pop-ups that contain one child control. A pop-up calls Create
 * once, then for each showing Bounds, Place, Show and KeepOwnerCaption in that order. Its
 * WindowProc uses FillClient, PaintFace and Answer for the matching messages. Nothing is stored
 * here; the state stays in the windows passed in.
 */
#include "widgets/controls/PopPicker.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/SystemMetrics.h"

namespace PopPicker {

bool Create(CWnd& popup, CWnd* owner) {
  // MFC gives the same class name for the same arguments, so each pop-up can register again.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
  const HWND parent = owner ? owner->m_hWnd : nullptr;
  return popup.CreateEx(0, cls, u"", WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr) != FALSE;
}

CRect Bounds(CWnd* owner) {
  CRect bounds;
  if (owner && owner->m_hWnd) ::GetWindowRect(::GetAncestor(owner->m_hWnd, GA_ROOT), &bounds);
  if (bounds.Width() == 0 || bounds.Height() == 0) SystemParametersInfo(SPI_GETWORKAREA, 0, &bounds, 0);
  return bounds;
}

CRect Place(CPoint pt, CSize size, const CRect& bounds, bool clampVertically) {
  CRect r(pt.x, pt.y, pt.x + size.cx, pt.y + size.cy);
  // A 269 wide box at x 700 in bounds ending at 800 would reach 969, so it moves left by 169 to
  // 531. At most one of the two corrections runs.
  if (r.left < bounds.left) r.OffsetRect(bounds.left - r.left, 0);
  else if (r.right > bounds.right) r.OffsetRect(bounds.right - r.right, 0);
  if (!clampVertically) return r;
  if (r.top < bounds.top) r.OffsetRect(0, bounds.top - r.top);
  else if (r.bottom > bounds.bottom) r.OffsetRect(0, bounds.bottom - r.bottom);
  return r;
}

void Show(CWnd& popup, const CRect& rect) {
  ::SetWindowPos(popup.m_hWnd, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED);
  popup.UpdateWindow();
}

void FillClient(CWnd& popup, CWnd& child) {
  // The child is made during WM_CREATE and may not exist if that failed.
  if (!child.m_hWnd) return;
  CRect client;
  popup.GetClientRect(&client);
  child.MoveWindow(&client, TRUE);
}

void Answer(CWnd& popup, CWnd* owner, WPARAM wParam, LPARAM lParam) {
  popup.ShowWindow(SW_HIDE);
  // A wParam of 0 means cancelled and ends with the hiding above. The owner's window is checked
  // because it may be gone by the time the posted answer arrives.
  if (owner && owner->m_hWnd && wParam) owner->PostMessage(kAnswerMessage, wParam, lParam);
}

void PaintFace(CWnd& popup) {
  PAINTSTRUCT ps;
  // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
  HDC dc = ::BeginPaint(popup.m_hWnd, &ps);
  CRect client;
  popup.GetClientRect(&client);
  ::FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  ::EndPaint(popup.m_hWnd, &ps);
}

void KeepOwnerCaption(CWnd* owner) {
  if (!owner || !owner->m_hWnd) return;
  // Climbs from a child control to the first window without WS_CHILD, which is the one with a
  // caption to keep. Showing the pop-up takes the activation away, so callers do this after Show.
  HWND frame = owner->m_hWnd;
  while (frame && (GetWindowLongPtr(frame, GWL_STYLE) & WS_CHILD)) frame = ::GetParent(frame);
  if (!frame) return;
  ::SendMessage(frame, WM_NCACTIVATE, TRUE, 0);
  ::SendMessage(frame, WM_SETREDRAW, TRUE, 0);
}

}  // namespace PopPicker
