/*
 * Runs a pop-up window that paints a caption over a row of framed buttons and turns a click into a
 * WM_COMMAND posted to the target window. The window is created hidden once; ShowToolbar then
 * sizes, places and shows it and starts the hide timer. A hover stops that timer and leaving the
 * window starts it again, and when it fires HideToolbar runs. Painting and clicks share the item
 * list and the item width, so picture and hit test agree.
 */
#include "widgets/grid/CQNGridPopToolbarWnd.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/MouseTracking.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(CQNGridPopToolbarWnd, CWnd)

namespace {

constexpr char16_t kClassName[] = u"CQNGridPopToolbar";

void RegisterToolbarClass() {
  // The static initialiser runs on the first call, so later toolbars reuse the registered class.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(24));
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

CQNGridPopToolbarWnd::CQNGridPopToolbarWnd() {
  // The order is part of the command protocol: a click posts kFirstCommand plus the index, so the
  // fourth text must stay the one for 1728, CTestGrid's kMoveRight.
  for (const char16_t* item : {u"升序", u"降序", u"左移", u"右移", u"最左", u"最右"}) m_items.Add(item);
}

BOOL CQNGridPopToolbarWnd::CreateToolbar(CWnd* owner) {
  RegisterToolbarClass();
  // Created without a size and not visible; ShowToolbar gives it both.
  return CreateEx(WS_EX_TOPMOST, kClassName, u"", WS_POPUP | WS_BORDER, 0, 0, 0, 0, owner ? owner->m_hWnd : nullptr,
                  nullptr);
}

void CQNGridPopToolbarWnd::ShowToolbar(POINT corner, int fixedRowHeight) {
  if (!m_hWnd) return;
  const int width = GetItemCount() * m_itemWidth + 2 * GetSystemMetrics(SM_CXBORDER);
  const int height = GetSystemMetrics(SM_CYCAPTION) + m_itemHeight + 2 * GetSystemMetrics(SM_CYBORDER);
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  int x = corner.x;
  // The left edge is tested last, so it wins when the toolbar is wider than the work area.
  if (x + width > work.right) x = work.right - width;
  if (x < work.left) x = work.left;
  int y = corner.y;
  if (y < work.top) y += fixedRowHeight;
  SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_autoHide = true;
  // Setting the same timer id again restarts the full delay, so moving to another title does not
  // inherit the old countdown.
  SetTimer(kHideTimer, kHideDelay);
  if (m_target) {
    // The grid's window keeps looking active and keeps the focus.
    if (CWnd* top = m_target->GetTopLevelParent()) top->SendMessage(WM_NCACTIVATE, TRUE);
    m_target->SetFocus();
  }
}

void CQNGridPopToolbarWnd::HideToolbar() {
  // Cleared even without a window, so the next showing starts with no button framed as hovered.
  m_hoverItem = -1;
  if (!m_hWnd) return;
  ShowWindow(SW_HIDE);
  KillTimer(kHideTimer);
}

int CQNGridPopToolbarWnd::HoverItemAtCursor() const {
  POINT cursor;
  GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  window.DeflateRect(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
  if (!window.PtInRect(cursor)) return -1;
  // 85 pixels from the left inside the border is 85 / 40 = item 2. The height plays no part, so
  // the caption strip counts for the button below it.
  const int item = (cursor.x - window.left) / m_itemWidth;
  return item < GetItemCount() ? item : -1;
}

LRESULT CQNGridPopToolbarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      Invalidate(FALSE);
      break;
    case WM_MOUSEMOVE: {
      // A tracking request is used up by the message it produces, so each move renews it; the
      // hover time of 1 ms makes WM_MOUSEHOVER follow almost at once.
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
      TrackMouseEvent(&track);
      m_hoverItem = HoverItemAtCursor();
      Invalidate(FALSE);
      return 0;
    }
    case WM_MOUSEHOVER:
      m_tracking = true;
      m_hoverItem = HoverItemAtCursor();
      Invalidate(FALSE);
      KillTimer(kHideTimer);
      return 0;
    case WM_MOUSELEAVE:
      // Without a hover before it, the timer started by ShowToolbar has not been stopped and needs
      // no restart.
      if (!m_tracking) return 0;
      m_tracking = false;
      m_hoverItem = -1;
      Invalidate(FALSE);
      if (m_autoHide && IsWindowVisible()) SetTimer(kHideTimer, kHideDelay);
      return 0;
    case WM_TIMER:
      if (wParam == kHideTimer) HideToolbar();
      return 0;
    case WM_LBUTTONDOWN: {
      const int item = HoverItemAtCursor();
      // Posted rather than sent, so the grid acts, and may hide this window, after this handler
      // has returned.
      if (item >= 0 && m_target && m_target->m_hWnd) m_target->PostMessage(WM_COMMAND, kFirstCommand + item, 0);
      return 0;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CQNGridPopToolbarWnd::Paint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, GetSysColor(COLOR_INFOBK));
  dc.SelectObject(GDIResource::Font());
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(0, 0, m_caption);
  // The caption strip has the height that ShowToolbar adds above the buttons; change both
  // together.
  const int top = GetSystemMetrics(SM_CYCAPTION);
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect item(i * m_itemWidth, top, (i + 1) * m_itemWidth, top + m_itemHeight);
    dc.DrawText(m_items[i], &item, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Shrunk after the text is drawn, so the text is centred in the full item and the frame sits 2
    // pixels inside it.
    item.DeflateRect(2, 2);
    CBrush frame(i == m_hoverItem ? RGB(255, 0, 0) : RGB(0, 0, 255));
    dc.FrameRect(&item, &frame);
  }
}
