/*
 * Runs a docked pane whose borders and resize handle live in the non-client area. WM_NCCALCSIZE
 * carves them out of the window and records m_handle, which hit testing and dragging then use. A
 * drag moves only an inverted tracker; on release the pane's width or height changes and the
 * parent gets a synchronous WM_SIZE to lay the pane out again. The handle, tracker and limits are
 * in window coordinates, so mouse points are converted before they are compared.
 */
#include "widgets/layout/DockWnd.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/WindowUpdateLock.h"
#include "platform/mfc/CDC.h"
#include "widgets/layout/Tracker.h"

namespace Qn::UI {

namespace {

constexpr int kBorder = 2;

// The class's red background shows wherever the pane paints nothing; made
// once and kept for the process, as the class keeps pointing at it.
HBRUSH RedBrush() {
  static HBRUSH brush = ::CreateSolidBrush(RGB(255, 0, 0));
  return brush;
}

}  // namespace

DockWnd::DockWnd() = default;

DockWnd::DockWnd(int position)
    : m_position(static_cast<unsigned>(position)), m_minWidth(0), m_maxWidth(0) {
  if (IsHorz()) {
    m_maxHeight = 32767;
  } else {
    m_maxWidth = 32767;
  }
}

DockWnd::~DockWnd() {
  // The window goes first, taking its child windows with it while the child object still exists to
  // receive their messages. The object is deleted afterwards, so it must not delete itself when
  // its window is destroyed.
  if (::IsWindow(m_hWnd)) DestroyWindow();
  delete m_child;
}

BOOL DockWnd::Create(CWnd* parent, UINT id) {
  LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW), RedBrush(), nullptr);
  // The pane starts with zero size and shows nothing until the parent lays it out.
  return CWnd::CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

void DockWnd::SetChild(CWnd* child) {
  // Setting the same child again must stop here, or the next line would delete the window being
  // kept.
  if (child == m_child) return;
  delete m_child;
  m_child = child;
  if (!m_child || !::IsWindow(m_child->m_hWnd) || !::IsWindow(m_hWnd)) return;
  CRect client;
  GetClientRect(&client);
  // The rectangle is in this pane's client coordinates, so the child's window has to be a child of
  // this pane.
  m_child->MoveWindow(&client, TRUE);
}

void DockWnd::SetDockPosition(unsigned position) {
  if (position == m_position) return;
  m_position = position;
  NotifyParentSizeChanged();
}

void DockWnd::SetWndWidth(int size) {
  int& own = IsHorz() ? m_height : m_width;
  if (own == size) return;
  // The minimum and maximum are not applied here; they only narrow the limits of a drag.
  own = size;
  NotifyParentSizeChanged();
}

void DockWnd::SetBorders(unsigned flags) {
  if (flags == m_borders) return;
  m_borders = flags;
  NotifyNCDraw();
}

void DockWnd::SetBorders(int left, int top, int right, int bottom) { SetBorders(CRect(left, top, right, bottom)); }

void DockWnd::SetBorders(const CRect& margins) {
  m_margins = margins;
  NotifyNCDraw();
}

void DockWnd::SetResizeable(int resizeable) {
  if (resizeable == m_resizeable) return;
  m_resizeable = resizeable;
  NotifyNCDraw();
}

void DockWnd::SetResizeLimits(const CRect& r) {
  m_limits = r;
  // Narrowing depends on the side, so set the limits again after changing the dock position. With
  // r spanning 0 to 500, a minimum of 20 and a maximum of 300, a left pane gets 20 to 300 and a
  // right pane 200 to 480.
  switch (m_position) {
    case kLeft:
      m_limits.left = std::min(r.left + m_minWidth, r.right);
      m_limits.right = std::min(r.left + m_maxWidth, r.right);
      break;
    case kTop:
      m_limits.top = std::min(r.top + m_minHeight, r.bottom);
      m_limits.bottom = std::min(r.top + m_maxHeight, r.bottom);
      break;
    case kRight:
      m_limits.left = std::max(r.right - m_maxWidth, r.left);
      m_limits.right = std::max(r.right - m_minWidth, r.left);
      break;
    case kBottom:
      m_limits.top = std::max(r.bottom - m_maxHeight, r.top);
      m_limits.bottom = std::max(r.bottom - m_minHeight, r.top);
      break;
    default: break;
  }
}

void DockWnd::NotifyParentSizeChanged() {
  // Before the window exists there is nothing to lay out; the stored values wait for the parent to
  // ask for them.
  if (!::IsWindow(m_hWnd)) return;
  const HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  // WM_SIZE carries a client size; for the borderless parents panes dock in
  // it is also the window size.
  CRect client;
  ::GetClientRect(parent, &client);
  ::SendMessage(parent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void DockWnd::NotifyNCDraw() {
  if (!::IsWindow(m_hWnd)) return;
  // SWP_FRAMECHANGED forces a new WM_NCCALCSIZE although size and place stay the same, so changed
  // borders, margins or handle take effect.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

// Receives the proposed window rectangle and turns it into the client rectangle. A resizeable left
// pane 100 wide without borders or margins gets a handle from x 96 to 100 and a client 96 wide.
void DockWnd::OnNcCalcSize(RECT& proposed) {
  CRect r(proposed);
  if (m_borders & kBorderLeft) r.left += kBorder;
  if (m_borders & kBorderTop) r.top += kBorder;
  if (m_borders & kBorderRight) r.right -= kBorder;
  if (m_borders & kBorderBottom) r.bottom -= kBorder;
  m_handle.SetRectEmpty();
  if (m_resizeable) {
    m_handle = r;
    // The proposed rectangle is in the parent's coordinates; moving it to the origin lets the
    // handle be compared with window-relative points.
    m_handle.OffsetRect(-m_handle.left, -m_handle.top);
    switch (m_position) {
      case kLeft:
        m_handle.left = m_handle.right - kHandle;
        r.right -= kHandle;
        break;
      case kTop:
        m_handle.top = m_handle.bottom - kHandle;
        r.bottom -= kHandle;
        break;
      case kRight:
        m_handle.right = m_handle.left + kHandle;
        r.left += kHandle;
        break;
      case kBottom:
        m_handle.bottom = m_handle.top + kHandle;
        r.top += kHandle;
        break;
      default: break;
    }
    if (m_position >= kLeft && m_position <= kRight) m_handle.OffsetRect(0, kBorder);
  }
  r.DeflateRect(m_margins.left, m_margins.top, m_margins.right, m_margins.bottom);
  proposed = r;
}

void DockWnd::DrawBorders(CDC* dc, CRect rect) {
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  // Each side is a shadow line followed by a highlight line, together as thick as the kBorder that
  // OnNcCalcSize reserves; change both together.
  const auto line = [&](int x, int y, int cx, int cy, COLORREF color) { dc->FillSolidRect(x, y, cx, cy, color); };
  if (m_borders & kBorderLeft) {
    line(rect.left, rect.top, 1, rect.Height(), shadow);
    line(rect.left + 1, rect.top, 1, rect.Height(), light);
  }
  if (m_borders & kBorderTop) {
    line(rect.left, rect.top, rect.Width(), 1, shadow);
    line(rect.left, rect.top + 1, rect.Width(), 1, light);
  }
  if (m_borders & kBorderRight) {
    line(rect.right - 2, rect.top, 1, rect.Height(), shadow);
    line(rect.right - 1, rect.top, 1, rect.Height(), light);
  }
  if (m_borders & kBorderBottom) {
    line(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
    line(rect.left, rect.bottom - 1, rect.Width(), 1, light);
  }
}

void DockWnd::OnNcPaint() {
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(-window.left, -window.top);
  CRect client;
  GetClientRect(&client);
  const CPoint origin = ClientToWindow(CPoint(0, 0));
  client.OffsetRect(origin);
  // The window DC covers the client area too, so it is cut out to keep the fill from painting over
  // the pane's content.
  dc.ExcludeClipRect(&client);
  dc.FillSolidRect(&window, ::GetSysColor(COLOR_BTNFACE));
  DrawBorders(&dc, window);
}

CPoint DockWnd::ClientToWindow(CPoint client) const {
  CRect window;
  GetWindowRect(&window);
  ClientToScreen(&client);
  return CPoint(client.x - window.left, client.y - window.top);
}

void DockWnd::StartTracking() {
  SetCapture();
  if (CWnd* parent = GetParent()) {
    // The parent is brought up to date before it is locked, because the lock holds back ordinary
    // drawing in it until the drag ends.
    parent->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::LockWindowUpdate(parent->m_hWnd);
  }
  // The starting centre is kept so that StopTracking can turn the distance moved into a change of
  // size.
  m_startX = (m_handle.left + m_handle.right) / 2;
  m_startY = (m_handle.top + m_handle.bottom) / 2;
  m_tracker = m_handle;
  m_tracking = true;
  OnInvertTracker(m_tracker);
}

void DockWnd::StopTracking(int apply) {
  // The tracker is erased while the lock still keeps the pixels under it unchanged.
  OnInvertTracker(m_tracker);
  ::LockWindowUpdate(nullptr);
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; with the flag still set, that
  // handler would call StopTracking again.
  m_tracking = false;
  ReleaseCapture();
  if (!apply) return;
  const CPoint centre = m_tracker.CenterPoint();
  switch (m_position) {
    // A left pane 100 wide starts with the handle's centre at 98; released at 148, it becomes 150
    // wide. Right and bottom panes grow the opposite way, so their difference is reversed.
    case kLeft: m_width += centre.x - m_startX; break;
    case kTop: m_height += centre.y - m_startY; break;
    case kRight: m_width += m_startX - centre.x; break;
    case kBottom: m_height += m_startY - centre.y; break;
    default: break;
  }
  NotifyParentSizeChanged();
}

void DockWnd::OnMouseMove(CPoint client) {
  const CPoint at = ClientToWindow(client);
  const CPoint centre = m_tracker.CenterPoint();
  CRect moved = m_tracker;
  if (IsHorz()) {
    const int delta = at.y - centre.y;
    moved.OffsetRect(0, delta);
    // A step past the limits is dropped, not shortened, so the tracker stays at its last accepted
    // place. Both edges of the tracker must fit within the limits.
    if (delta == 0 || moved.top < m_limits.top || moved.bottom > m_limits.bottom) return;
  } else {
    const int delta = at.x - centre.x;
    moved.OffsetRect(delta, 0);
    if (delta == 0 || moved.left < m_limits.left || moved.right > m_limits.right) return;
  }
  OnInvertTracker(m_tracker);
  m_tracker = moved;
  OnInvertTracker(m_tracker);
}

void DockWnd::OnInvertTracker(const CRect& rect) {
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect own, host;
  GetWindowRect(&own);
  parent->GetWindowRect(&host);
  CRect at = rect;
  // Shifts the tracker from this pane's window coordinates to the parent's, which DCX_WINDOW makes
  // the origin of the DC.
  at.OffsetRect(own.left - host.left, own.top - host.top);
  // DCX_LOCKWINDOWUPDATE lets the tracker be drawn although StartTracking has locked the parent.
  HDC dc = ::GetDCEx(parent->m_hWnd, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  if (!dc) return;
  InvertHalftone(dc, at);
  ::ReleaseDC(parent->m_hWnd, dc);
}

LRESULT DockWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
      return 0;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_NCPAINT: OnNcPaint(); return 0;
    case WM_NCCALCSIZE: {
      RECT& proposed =
          wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
      OnNcCalcSize(proposed);
      return 0;
    }
    case WM_NCHITTEST: {
      CRect window;
      GetWindowRect(&window);
      const CPoint at(GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top);
      // Returning HTSIZE makes Windows pass the same code to WM_NCLBUTTONDOWN and WM_SETCURSOR,
      // which recognise the handle by it.
      if (m_resizeable && m_handle.PtInRect(at)) return HTSIZE;
      break;
    }
    case WM_NCLBUTTONDOWN:
      if (wParam == HTSIZE && !m_tracking) {
        StartTracking();
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      // The drag starts with a non-client message, but under capture the rest arrive as client
      // messages, with coordinates that can be negative.
      if (m_tracking) {
        OnMouseMove(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (m_tracking) {
        StopTracking(1);
        return 0;
      }
      break;
    case WM_RBUTTONDOWN:
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, kMenuCommand, 0);
      break;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTSIZE && !m_tracking) {
        ::SetCursor(::LoadCursor(nullptr, IsHorz() ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
      }
      break;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the drag and leaves the size as it was.
      if (m_tracking && reinterpret_cast<HWND>(lParam) != m_hWnd) StopTracking(0);
      break;
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The child follows each size change to keep filling the client area.
      if (m_child && ::IsWindow(m_child->m_hWnd)) {
        CRect client;
        GetClientRect(&client);
        m_child->MoveWindow(&client, TRUE);
      }
      return result;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::UI
