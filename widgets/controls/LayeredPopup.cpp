/*
 * Stateless helpers that act on whatever CWnd they are given. Create has to succeed before ShowAt,
 * HideInPlace or PaintClient have a window to work on, while ResizeIfVisible checks for one
 * itself. The size is not remembered here, so callers pass it with each call that needs it.
 */
#include "widgets/controls/LayeredPopup.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CWinThread.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace LayeredPopup {

bool Create(CWnd& wnd, LPCTSTR caption, CSize size, COLORREF key) {
  if (wnd.m_hWnd) return true;
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
  CWnd* main = AfxGetMainWnd();
  if (!wnd.CreateEx(WS_EX_LAYERED, cls, caption, WS_POPUP | WS_CLIPSIBLINGS, 0, 0, size.cx, size.cy,
                    main ? main->m_hWnd : nullptr, nullptr))
    return false;
  // A layered window stays unseen until its attributes are set. Alpha 255 leaves it opaque except
  // where pixels match the key.
  wnd.SetLayeredWindowAttributes(key, 255, LWA_ALPHA | LWA_COLORKEY);
  return true;
}

void KeepInside(WINDOWPOS* pos, const RECT& limit, CSize size) {
  // With SWP_NOMOVE the system ignores x and y, so there is no position to correct.
  if (pos->flags & SWP_NOMOVE) return;
  // The far edge first, so that a window wider than the limit keeps its left edge on the limit's.
  pos->x = std::max<int>(std::min<int>(pos->x, limit.right - size.cx), limit.left);
  // With limit.bottom 600 and a height of 100, y 550 becomes 500.
  pos->y = std::max<int>(std::min<int>(pos->y, limit.bottom - size.cy), limit.top);
}

void ShowAt(CWnd& wnd, CPoint pt, CSize size) {
  ::SetWindowPos(wnd.m_hWnd, HWND_TOP, pt.x, pt.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void ResizeIfVisible(CWnd& wnd, CSize size) {
  if (!wnd.m_hWnd || !wnd.IsWindowVisible()) return;
  ::SetWindowPos(wnd.m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HideInPlace(CWnd& wnd) {
  ::SetWindowPos(wnd.m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintClient(CWnd& wnd, COLORREF background, const std::function<void(CDC*, const CRect&)>& draw) {
  PAINTSTRUCT ps;
  CDC* dc = wnd.BeginPaint(&ps);
  CRect client;
  wnd.GetClientRect(&client);
  {
    // The inner block ends the memory DC's life before EndPaint gives up the DC it was built on.
    Qn::UI::MemDC memory(dc, client, background);
    draw(&memory, client);
  }
  wnd.EndPaint(&ps);
}

void DrawCentredText(CDC* dc, const CRect& rect, LPCTSTR text, COLORREF color) {
  DcStateSaver saved(dc);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(color);
  dc->SelectObject(GDIResource::Font());
  // DrawText takes a modifiable rectangle, so it works on a copy.
  CRect box = rect;
  dc->DrawText(text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

}  // namespace LayeredPopup
