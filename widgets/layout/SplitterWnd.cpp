/*
 * Hosts a tree of windowless splitter bars and does for them what a window must: layout, painting,
 * hit-testing, dragging and tips. Bars are kept in a map by id, which owns them; the root bar
 * receives the client rectangle on WM_SIZE and passes panes down to its nested bars. Mouse
 * messages set m_hot, the bar under the pointer, which then stays fixed for the length of a drag.
 * During the drag only an inverted outline moves, and the bar gets its new position on release.
 */
#include "widgets/layout/SplitterWnd.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/MouseTracking.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"
#include "widgets/layout/SplitGeometry.h"
#include "widgets/layout/Tracker.h"

IMPLEMENT_DYNAMIC(SplitterWnd, CWnd)

namespace Split = Qn::UI::Split;
using Split::Far;
using Split::Near;

SplitterWnd::SplitterWnd()
    : m_sizeWE(::LoadCursor(nullptr, IDC_SIZEWE)),
      m_sizeNS(::LoadCursor(nullptr, IDC_SIZENS)),
      m_hand(::LoadCursor(nullptr, IDC_HAND)),
      m_arrow(::LoadCursor(nullptr, IDC_ARROW)),
      m_background(::GetSysColor(COLOR_WINDOW)) {}

SplitterWnd::~SplitterWnd() {
  if (::IsWindow(m_tooltip.m_hWnd)) m_tooltip.DestroyWindow();
  // The bars go before the window, so messages sent while it is destroyed find an empty map and no
  // hot or root bar.
  ClearAllBars();
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

// Returns null when the id is taken. The new bar belongs to the map but is attached to no pane.
SplitterBar* SplitterWnd::AddBar(unsigned id, SplitterBar::tagSplitterBarDirection direction) {
  if (m_bars.count(id)) return nullptr;
  auto* bar = new SplitterBar(id, this);
  bar->SetDirection(direction);
  m_bars[id] = bar;
  return bar;
}

SplitterBar* SplitterWnd::AddBar(unsigned parentId, SplitterBar::tagAreaPosition area, unsigned id,
                                 SplitterBar::tagSplitterBarDirection direction) {
  return _AddBar(GetBar(parentId), area, id, direction);
}

SplitterBar* SplitterWnd::AddBar(SplitterBar* parent, SplitterBar::tagAreaPosition area, unsigned id,
                                 SplitterBar::tagSplitterBarDirection direction) {
  return _AddBar(parent, area, id, direction);
}

SplitterBar* SplitterWnd::_AddBar(SplitterBar* parent, int area, unsigned id,
                                  SplitterBar::tagSplitterBarDirection direction) {
  // The parent must be the very object registered here under its id, so a bar belonging to another
  // container is refused, as is a duplicate id.
  if (!parent || GetBar(parent->GetBarId()) != parent || m_bars.count(id)) return nullptr;
  auto* bar = new SplitterBar(id, this);
  bar->SetDirection(direction);
  bar->SetBKColor(m_barColor);
  m_bars[id] = bar;
  // Attaching does not lay anything out, so the new bar has no rectangle until the parent is next
  // laid out. An area other than AREA_FIRST means the second pane, and a bar attached there before
  // stays in the map.
  if (area == SplitterBar::AREA_FIRST)
    parent->SetBar1(bar);
  else
    parent->SetBar2(bar);
  return bar;
}

SplitterBar* SplitterWnd::GetBar(unsigned id) const {
  const auto found = m_bars.find(id);
  return found == m_bars.end() ? nullptr : found->second;
}

void SplitterWnd::ClearAllBars() {
  for (auto& [id, bar] : m_bars) delete bar;
  m_bars.clear();
  // Both pointers refer to bars owned by the map and would dangle after the deletion.
  m_root = nullptr;
  m_hot = nullptr;
}

void SplitterWnd::SetBackgroundColor(COLORREF color) {
  if (color == m_background) return;
  m_background = color;
  if (::IsWindow(m_hWnd)) Invalidate(TRUE);
}

void SplitterWnd::SetBarColor(COLORREF color) {
  if (color == m_barColor) return;
  m_barColor = color;
  for (auto& [id, bar] : m_bars) bar->SetBKColor(color);
  if (::IsWindow(m_hWnd)) Invalidate(TRUE);
}

// Hidden bars never match. button is written only by a bar that has hide buttons, so callers start
// it at 0, meaning the bar's body.
SplitterBar* SplitterWnd::_GetCurrentBar(CPoint point, int& button) const {
  for (const auto& [id, bar] : m_bars)
    if (bar->PtInBar(point, button)) return bar;
  return nullptr;
}

BOOL SplitterWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST && ::IsWindow(msg->hwnd) &&
      ::IsWindow(m_tooltip.m_hWnd) && m_tip.IsEmpty())
    m_tooltip.RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

void SplitterWnd::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  // A window attached to an existing handle gets no WM_CREATE, so initialisation is also posted
  // from here; OnInit ignores the second request.
  PostMessage(WM_SPLITTER_INIT, 2, 0);
}

void SplitterWnd::OnInit() {
  if (m_initialised) return;
  m_initialised = true;
  // Keeps the container's own painting from drawing over the windows in its panes.
  ModifyStyle(0, WS_CLIPCHILDREN);
  if (m_tooltip.Create(this, 0)) {
    m_tooltip.Activate(TRUE);
    // Bars are not windows, so a single tool stands for the whole container and ShowTip changes
    // its text as the pointer moves.
    m_tooltip.AddTool(this, LPSTR_TEXTCALLBACK, nullptr, 0);
    m_tooltip.SetDelayTime(TTDT_AUTOMATIC, 0);
  }
  InitBars();
}

void SplitterWnd::OnSize() {
  CRect client;
  GetClientRect(&client);
  // A client area of zero size, as when minimised, is not passed on, so the bars keep their last
  // layout. Only the root is given a rectangle; nested bars get theirs from it.
  if (client.Width() > 0 && client.Height() > 0 && m_root) m_root->SetLayoutRect(client);
  ChangeLayout(client);
}

void SplitterWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, m_background);
  for (const auto& [id, bar] : m_bars) {
    bar->Draw(&dc);
    CRect pane;
    // Only panes of kind kAreaEmpty are filled here. A pane holding a nested bar is handled when
    // that bar's turn comes in the loop.
    if (bar->GetAreaState(SplitterBar::AREA_FIRST) == SplitterBar::kAreaEmpty) {
      bar->GetRect1(pane);
      dc.FillSolidRect(&pane, m_background);
    }
    if (bar->GetAreaState(SplitterBar::AREA_SECOND) == SplitterBar::kAreaEmpty) {
      bar->GetRect2(pane);
      dc.FillSolidRect(&pane, m_background);
    }
  }
}

// An empty text takes the tip down. m_tip is stored even before the tooltip exists, because
// PreTranslateMessage also consults it.
void SplitterWnd::ShowTip(const CString& tip) {
  m_tip = tip;
  if (!::IsWindow(m_tooltip.m_hWnd)) return;
  if (m_tip.IsEmpty()) {
    m_tooltip.Pop();
    return;
  }
  m_tooltip.UpdateTipText(m_tip, this, 0);
  m_tooltip.Update();
}

void SplitterWnd::OnMouseMove(CPoint point) {
  if (m_tracking) {
    // During a drag m_hot is not looked up again, so passing over another bar does not change
    // which one is being moved.
    if (!m_hot || !m_hot->IsDragable()) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_drag.Follow(screen, m_hot->GetDirection() == SplitterBar::DIRECTION_VERT)) {
      // The new outline is inverted in and the previous one inverted out, which relies on two
      // inversions of the same area cancelling out.
      _OnInvertTracker(m_drag.tracker);
      _OnInvertTracker(m_drag.last);
      m_drag.Moved();
    }
    return;
  }
  int button = 0;
  m_hot = _GetCurrentBar(point, button);
  // A tracking request ends once its message has been delivered, so it is renewed on each move to
  // keep WM_MOUSELEAVE coming.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
  ::_TrackMouseEvent(&track);
  if (!m_hot || !m_hot->IsDragable()) {
    ::SetCursor(m_arrow);
    ShowTip(CString());
    return;
  }
  if (button != 0) {
    ::SetCursor(m_hand);
    CString tip;
    m_hot->GetTipText(button, tip);
    ShowTip(tip);
    return;
  }
  // A bar with a collapsed pane cannot be dragged, so it does not offer the sizing cursor.
  if (m_hot->GetForceHide() == 0)
    ::SetCursor(m_hot->GetDirection() == SplitterBar::DIRECTION_VERT ? m_sizeWE : m_sizeNS);
  ShowTip(CString());
}

void SplitterWnd::OnLButtonDown(CPoint point) {
  int button = 0;
  // The bar is looked up again at the press itself, so the click does not depend on an earlier
  // mouse move.
  m_hot = _GetCurrentBar(point, button);
  if (!m_hot) return;
  if (button != 0) {
    m_hot->ToggleForceHide(button);
    if (::IsWindow(m_tooltip.m_hWnd)) m_tooltip.Pop();
    return;
  }
  if (!m_hot->IsDragable() || m_hot->GetForceHide() != 0) return;
  m_drag.lastPoint = point;
  ClientToScreen(&m_drag.lastPoint);
  _StartTracking();
}

void SplitterWnd::_StartTracking() {
  if (!m_hot) return;
  m_tracking = true;
  // The outline is drawn on this window and must show across the child windows; _StopTracking sets
  // the style again.
  ModifyStyle(WS_CLIPCHILDREN, 0);
  const SplitterBar& bar = *m_hot;
  const bool vert = bar.GetDirection() == SplitterBar::DIRECTION_VERT;
  bar.GetLayoutRect(m_drag.limit);
  bar.GetBarRect(m_drag.tracker);
  ClientToScreen(&m_drag.tracker);
  m_drag.limit = Split::TrackLimit(m_drag.limit, vert, bar.GetMinWidth(), bar.GetMaxWidth(), bar.IsFirstPrimary());
  if (!m_drag.limit.IsRectEmpty()) {
    // The limit starts out in client coordinates like the layout, while the drag works in screen
    // coordinates.
    ClientToScreen(&m_drag.limit);
    const int half = Split::Half(bar.GetBarWidth());
    m_drag.limit.DeflateRect(half, half);
  }
  m_drag.last = m_drag.tracker;
  SetCapture();
  SetFocus();
  // Finishes pending painting first, since a later repaint would wipe out part of the outline and
  // upset the next inversion.
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  _OnInvertTracker(m_drag.tracker);
}

void SplitterWnd::_StopTracking() {
  if (!m_hot || !m_tracking) return;
  m_tracking = false;
  ::ReleaseCapture();
  // Must come before SetPosition moves the panes, so that the outline is removed from the same
  // pixels it was drawn on.
  _OnInvertTracker(m_drag.tracker);
  CRect tracker = m_drag.tracker;
  ScreenToClient(&tracker);
  SplitterBar& bar = *m_hot;
  CRect layout;
  bar.GetLayoutRect(layout);
  // SetPosition applies the bar's minimum and maximum, then lays out and repaints, so the dropped
  // value needs no clamping here.
  bar.SetPosition(Split::DroppedPosition(tracker, layout, bar.GetDirection() == SplitterBar::DIRECTION_VERT,
                                         bar.GetBarWidth(), bar.IsFirstPrimary()));
  ModifyStyle(0, WS_CLIPCHILDREN);
}

void SplitterWnd::_OnInvertTracker(const CRect& rect) {
  // Drag rectangles are held in screen coordinates; the conversion uses a copy so that the
  // caller's rectangle stays as it is.
  CRect client = rect;
  ScreenToClient(&client);
  Qn::UI::InvertTracker(this, client);
}

LRESULT SplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // Sent only after the base class has accepted the creation; -1 means it failed.
      if (result != -1) SendMessage(WM_SPLITTER_INIT, 1, 0);
      return result;
    }
    case WM_SPLITTER_INIT:
      OnInit();
      return 1;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return 0;
    case WM_SETCURSOR:
      // Leaves the cursor set by OnMouseMove in place; default handling would put the class cursor
      // back.
      if (reinterpret_cast<HWND>(wParam) == m_hWnd) return TRUE;
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(point);
      break;
    case WM_MOUSELEAVE:
      // A drag may leave the window, and _StopTracking still needs m_hot to know which bar to
      // move.
      m_hot = m_tracking ? m_hot : nullptr;
      ::SetCursor(m_arrow);
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(point);
      // A press that started a drag is fully handled; other presses, including those on a hide
      // button, go on to the base class.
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
