/*
 * Implements a splitter bar as a real child window that arranges two sibling windows inside a
 * rectangle of the parent. Geometry setters store a value and, where needed, call Relayout, which
 * computes the rectangles and then moves the windows; a pane that is itself such a bar is laid out
 * recursively. Mouse messages arrive through WindowProc: a press on a button collapses or restores
 * a pane, while a press elsewhere starts a drag that shows only an outline. The layout changes
 * when the mouse button is released. Tooltip texts are kept in members and fetched by the tooltip
 * through WM_NOTIFY.
 */
#include "widgets/layout/SplitterBarWnd.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CDC.h"
#include "widgets/layout/SplitGeometry.h"
#include "widgets/layout/Tracker.h"

IMPLEMENT_DYNAMIC(SplitterBarWnd, CWnd)

namespace Split = Qn::UI::Split;

SplitterBarWnd::SplitterBarWnd() : m_color(::GetSysColor(COLOR_BTNFACE)) { _ResetTipText(); }

// The window is destroyed here, while the object is still a SplitterBarWnd, so messages sent
// during destruction still reach this class's WindowProc. In the base destructor virtual calls
// would no longer do so.
SplitterBarWnd::~SplitterBarWnd() {
  if (::IsWindow(m_tooltip.m_hWnd)) m_tooltip.DestroyWindow();
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

double SplitterBarWnd::GetPositionPercent() const {
  const int extent = Split::Extent(m_layout, Vert());
  if (extent == 0) return 0.0;
  return std::min(1.0, static_cast<double>(m_position) / extent);
}

// The order matters: _ChangeLayout only applies the rectangles that _RecalculateRect has just
// stored.
void SplitterBarWnd::Relayout() {
  _RecalculateRect();
  _ChangeLayout();
}

// The rectangle is kept even without a window. The initial position is resolved once, on the first
// non-empty layout after the window exists; later calls only divide the new rectangle with the
// same position.
void SplitterBarWnd::SetLayoutRect(const CRect& rect) {
  m_layout = Split::NormalLayout(rect);
  if (!_IsSafe()) return;
  if (!m_laidOut) {
    if (m_layout.IsRectEmpty()) return;
    m_laidOut = true;
    m_position = Split::FirstPosition(m_position, Split::Extent(m_layout, Vert()), m_min);
  }
  Relayout();
}

void SplitterBarWnd::SetPosition(int position) {
  m_position = std::max(position, m_min);
  Relayout();
}

void SplitterBarWnd::SetPosition(double fraction) {
  SetPosition(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * Split::Extent(m_layout, Vert())));
}

void SplitterBarWnd::SetDirection(tagSplitterBarDirection direction) {
  if (direction == m_direction) return;
  if (_IsSafe() && m_layout.Width() > 0 && m_layout.Height() > 0) {
    // Measured along the old axis, then applied along the new one by SetPosition: 150 of a width
    // of 600 is 0.25, which gives 100 in a height of 400.
    const double fraction = static_cast<double>(m_position) / Split::Extent(m_layout, Vert());
    m_direction = direction;
    SetPosition(fraction);
  } else {
    m_direction = direction;
  }
  _ResetTipText();
  if (_IsSafe()) Invalidate(TRUE);
}

void SplitterBarWnd::SetMinWidth(int width) {
  width = std::max(width, 0);
  if (width == m_min) return;
  m_min = width;
  // Raising the minimum moves the bar only if it now lies below it; lowering the minimum never
  // moves it.
  if (m_position < width) SetPosition(width);
}

void SplitterBarWnd::SetBarWidth(int width) {
  width = std::max(width, 1);
  if (width == m_barWidth) return;
  m_barWidth = width;
  Relayout();
}

void SplitterBarWnd::SetPrimary(int area) {
  const bool first = area == 1;
  if (first == m_firstPrimary) return;
  m_firstPrimary = first;
  Relayout();
}

void SplitterBarWnd::SetForceHide(int value) {
  if (value == m_forceHide) return;
  m_forceHide = value;
  if (_IsSafe()) Relayout();
  // The tooltip asks for its text each time it needs it, so refreshing the two strings is enough.
  _ResetTipText();
  if (_IsSafe()) Invalidate(TRUE);
}

void SplitterBarWnd::SetShowHideButton(int mode) {
  if (mode < 0 || mode > 3) mode = 0;
  if (mode == m_hideButton) return;
  m_hideButton = mode;
  _ResetTipText();
  if (!_IsSafe()) return;
  // The button mode does not enter Split::Divide, so no window has to move; the button rectangles,
  // their tooltip tools and the painting are all that change.
  _RecalculateRect();
  Invalidate(TRUE);
}

void SplitterBarWnd::SetWnd1(CWnd* wnd) {
  if (wnd == m_wnd1) return;
  m_wnd1 = wnd;
  // The pane rectangles do not depend on which window fills them, so they are applied as they
  // stand.
  _ChangeLayout();
}

void SplitterBarWnd::SetWnd2(CWnd* wnd) {
  if (wnd == m_wnd2) return;
  m_wnd2 = wnd;
  _ChangeLayout();
}

void SplitterBarWnd::Set3D(bool style) {
  if (style == m_3d) return;
  m_3d = style;
  if (_IsSafe()) Invalidate(TRUE);
}

void SplitterBarWnd::SetBKColor(COLORREF color) {
  if (color == m_color) return;
  m_color = color;
  if (_IsSafe()) Invalidate(TRUE);
}

void SplitterBarWnd::_ResetTipText() {
  m_tip1 = Split::TipText(Vert(), m_forceHide, 1);
  m_tip2 = Split::TipText(Vert(), m_forceHide, 2);
}

void SplitterBarWnd::_RecalculateRect() {
  const Split::Panes panes = Split::Divide(m_layout, Vert(), m_barWidth, m_forceHide, m_position, m_firstPrimary);
  m_rect1 = panes.first;
  m_bar = panes.bar;
  m_rect2 = panes.second;
  // The buttons lie in the bar window's own client area.
  const CRect own(0, 0, m_bar.Width(), m_bar.Height());
  if (m_hideButton != 3) {
    Split::CentredButton(own, Vert(), m_hideButton, m_button1, m_button2);
  } else {
    // Two buttons side by side, centred on the first.
    const int length = Vert() ? own.Height() : own.Width();
    m_button1.SetRectEmpty();
    m_button2.SetRectEmpty();
    if (length > 2 * Split::kButtonLength) {
      // The first button takes the middle and the second follows directly: for a bar five button
      // lengths long, the offsets are two and three button lengths.
      const int offset = (length - Split::kButtonLength) / 2;
      m_button1 = Split::ButtonAt(own, Vert(), offset);
      m_button2 = Split::ButtonAt(own, Vert(), offset + Split::kButtonLength);
    }
  }
  // The tooltip keeps its own copy of each tool's rectangle, so the tools are removed and
  // registered again whenever the buttons may have moved. Before the tooltip exists there is
  // nothing to update, since PreTranslateMessage adds the tools when it creates it.
  if (!::IsWindow(m_tooltip.m_hWnd)) return;
  m_tooltip.DelTool(this, 1);
  m_tooltip.DelTool(this, 2);
  AddTools();
}

// The ids 1 and 2 are the ones WM_NOTIFY answers. A button with an empty rectangle gets no tool.
void SplitterBarWnd::AddTools() {
  if (!m_button1.IsRectEmpty()) m_tooltip.AddTool(this, LPSTR_TEXTCALLBACK, &m_button1, 1);
  if (!m_button2.IsRectEmpty()) m_tooltip.AddTool(this, LPSTR_TEXTCALLBACK, &m_button2, 2);
}

void SplitterBarWnd::_HideWindow(unsigned mask) {
  for (CWnd* wnd : {(mask & 1) ? m_wnd1 : nullptr, (mask & 2) ? m_wnd2 : nullptr}) {
    if (!wnd || !wnd->m_hWnd) continue;
    wnd->ShowWindow(SW_HIDE);
    // The panes of an inner bar are its siblings, not its children, so hiding the inner bar's
    // window does not hide them and the call has to recurse.
    if (auto* inner = dynamic_cast<SplitterBarWnd*>(wnd)) inner->_HideWindow(3);
  }
}

void SplitterBarWnd::PlacePane(CWnd* wnd, const CRect& rect) {
  if (!wnd || !::IsWindow(wnd->m_hWnd)) return;
  // An inner bar must not be stretched over the pane. It takes the pane as its layout rectangle
  // and positions its own window between its two panes.
  if (auto* inner = dynamic_cast<SplitterBarWnd*>(wnd))
    inner->SetLayoutRect(rect);
  else
    wnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// Works on the stored rectangles. Without a layout area, the bar and both panes are hidden;
// otherwise the bar and each pane are shown or hidden separately, so collapsing one pane leaves
// the rest in place.
void SplitterBarWnd::_ChangeLayout() {
  if (!_IsSafe()) return;
  if (Split::HasNoArea(m_layout)) {
    _HideWindow(3);
    ShowWindow(SW_HIDE);
    return;
  }
  if (Split::HasNoArea(m_bar))
    ShowWindow(SW_HIDE);
  else
    SetWindowPos(nullptr, m_bar.left, m_bar.top, m_bar.Width(), m_bar.Height(), SWP_SHOWWINDOW);
  if (Split::HasNoArea(m_rect1))
    _HideWindow(1);
  else
    PlacePane(m_wnd1, m_rect1);
  if (Split::HasNoArea(m_rect2))
    _HideWindow(2);
  else
    PlacePane(m_wnd2, m_rect2);
}

BOOL SplitterBarWnd::PreTranslateMessage(MSG* msg) {
  if (m_hideButton != 0) {
    // The tooltip is created on the first message that arrives while hide buttons are enabled, so
    // a bar without them never creates one. It takes over this window's font and needs the relayed
    // messages to notice the mouse.
    if (!::IsWindow(m_tooltip.m_hWnd) && m_tooltip.Create(this, 0)) {
      m_tooltip.Activate(TRUE);
      m_tooltip.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
      AddTools();
    }
    if (::IsWindow(m_tooltip.m_hWnd)) m_tooltip.RelayEvent(msg);
  }
  return CWnd::PreTranslateMessage(msg);
}

void SplitterBarWnd::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  // Covers a window attached to an existing handle, which sees no WM_CREATE. Posting delays the
  // work until the attachment is complete; if WM_CREATE has already triggered it, m_initialised
  // turns this second message into a no-op.
  PostMessage(WM_SPLITTER_INIT, 2, 0);
}

void SplitterBarWnd::_DrawHideButton(CDC* dc) {
  Split::DrawHideButton(dc, m_button1, Vert(), 1, m_forceHide == 1);
  Split::DrawHideButton(dc, m_button2, Vert(), 2, m_forceHide == 2);
}

void SplitterBarWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Split::DrawBar(&dc, client, Vert(), m_color, m_3d);
  _DrawHideButton(&dc);
}

void SplitterBarWnd::OnMouseMove(CPoint point) {
  if (m_tracking) {
    if (!m_dragable) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_drag.Follow(screen, Vert())) {
      // Relies on a second inversion cancelling the first: the new outline is drawn and the
      // previous one is removed.
      _OnInvertTracker(m_drag.tracker);
      _OnInvertTracker(m_drag.last);
      m_drag.Moved();
    }
    return;
  }
  LPCTSTR cursor = IDC_ARROW;
  if (m_dragable) {
    if ((m_hideButton & 1) && m_button1.PtInRect(point)) {
      m_tip1 = Split::TipText(Vert(), m_forceHide, 1);
      cursor = IDC_HAND;
    } else if ((m_hideButton & 2) && m_button2.PtInRect(point)) {
      m_tip2 = Split::TipText(Vert(), m_forceHide, 2);
      cursor = IDC_HAND;
    } else if (m_forceHide == 0) {
      cursor = Vert() ? IDC_SIZEWE : IDC_SIZENS;
    }
  }
  ::SetCursor(::LoadCursor(nullptr, cursor));
}

// The buttons are tested before m_dragable, so a bar that cannot be dragged can still collapse and
// restore its panes.
void SplitterBarWnd::OnLButtonDown(CPoint point) {
  if (m_button1.PtInRect(point)) {
    SetForceHide((m_forceHide & 1) ? 0 : 1);
    return;
  }
  if (m_button2.PtInRect(point)) {
    SetForceHide((m_forceHide & 2) ? 0 : 2);
    return;
  }
  if (!m_dragable || m_forceHide != 0 || m_tracking) return;
  m_drag.lastPoint = point;
  // The drag is followed in screen coordinates, so the starting point is converted before tracking
  // begins.
  ClientToScreen(&m_drag.lastPoint);
  _StartTracking();
}

void SplitterBarWnd::_StartTracking() {
  if (!m_parent || !::IsWindow(m_parent->m_hWnd)) return;
  m_tracking = true;
  m_parentStyle = m_parent->GetStyle();
  // The outline is drawn on the parent and has to show across the child windows, which this style
  // would clip out. The old style is saved first so that the bit returns only if it was set.
  m_parent->ModifyStyle(WS_CLIPCHILDREN, 0);
  const bool vert = Vert();
  m_drag.limit = Split::TrackLimit(m_layout, vert, m_min, 0, m_firstPrimary);
  GetClientRect(&m_drag.tracker);
  ClientToScreen(&m_drag.tracker);
  if (!m_drag.limit.IsRectEmpty()) {
    m_parent->ClientToScreen(&m_drag.limit);
    const int half = Split::Half(m_barWidth);
    m_drag.limit.DeflateRect(half, half);
  }
  m_drag.last = m_drag.tracker;
  // Capture keeps mouse moves and the button release coming to this window when the pointer leaves
  // the narrow bar.
  SetCapture();
  SetFocus();
  // Pending painting is flushed before the first inversion; done later, it would paint over the
  // outline and the next inversion would leave marks.
  m_parent->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  _OnInvertTracker(m_drag.tracker);
}

void SplitterBarWnd::_StopTracking() {
  if (!m_tracking) return;
  m_tracking = false;
  ::ReleaseCapture();
  // The outline is removed before the clipping style returns and before any window moves, so it is
  // inverted over the same pixels as when it was drawn.
  _OnInvertTracker(m_drag.tracker);
  if (!m_parent || !::IsWindow(m_parent->m_hWnd)) return;
  m_parent->ModifyStyle(0, m_parentStyle & WS_CLIPCHILDREN);
  CRect tracker = m_drag.tracker;
  m_parent->ScreenToClient(&tracker);
  // The drop position is computed in the parent's client coordinates, like m_layout, and is then
  // raised to the minimum.
  m_position = std::max(Split::DroppedPosition(tracker, m_layout, Vert(), m_barWidth, m_firstPrimary), m_min);
  Relayout();
}

void SplitterBarWnd::_OnInvertTracker(const CRect& rect) {
  if (!m_parent || !::IsWindow(m_parent->m_hWnd)) return;
  CRect client = rect;
  m_parent->ScreenToClient(&client);
  Qn::UI::InvertTracker(m_parent, client);
}

LRESULT SplitterBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Under capture the pointer can be left of or above the window, so the coordinates must be read
  // as signed values.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The base class handles creation first; a result of -1 means creation failed, and the
      // set-up is skipped.
      if (result != -1) SendMessage(WM_SPLITTER_INIT, 1, 0);
      return result;
    }
    case WM_SPLITTER_INIT:
      if (!m_initialised) {
        m_initialised = true;
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        if (!m_parent) m_parent = GetParent();
      }
      return 1;
    case WM_ERASEBKGND:
      // OnPaint draws the bar over the whole client area, so a separate erase would only add
      // flicker.
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SETCURSOR:
      // Returning TRUE stops default handling from replacing the cursor chosen in OnMouseMove.
      if (reinterpret_cast<HWND>(wParam) == m_hWnd) return TRUE;
      break;
    case WM_NOTIFY: {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      if (info->hdr.code != TTN_NEEDTEXTW || (info->hdr.idFrom != 1 && info->hdr.idFrom != 2)) break;
      // The tooltip gets a pointer into the member string, not a copy, so the text must live in a
      // member rather than a local.
      info->lpszText = const_cast<LPWSTR>((info->hdr.idFrom == 1 ? m_tip1 : m_tip2).GetString());
      return TRUE;
    }
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(point);
      if (m_tracking) return 0;
      break;
    case WM_LBUTTONUP:
      if (m_tracking) {
        _StopTracking();
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
