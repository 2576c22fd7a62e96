/*
 * Lays out and paints two stacked panes with title strips and a draggable splitter between them.
 * Changes of state, position, child or window size lead to _RecalcLayout, which derives the
 * splitter and both areas' rectangles, moves the children and invalidates; painting and hit
 * testing then read those rectangles. A drag runs from StartTracking through WM_MOUSEMOVE to
 * StopTracking, which hands the result to SetPosition. The drag works in screen coordinates, the
 * layout in client coordinates.
 */
#include "widgets/layout/BarWnd2.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"
#include "widgets/layout/SplitGeometry.h"

IMPLEMENT_DYNAMIC(BarWnd2, CWnd)

namespace {

constexpr COLORREF kBackground = RGB(87, 107, 126);
constexpr COLORREF kSplitterColor = RGB(85, 85, 85);
constexpr COLORREF kTitleTop = RGB(230, 238, 246);
constexpr COLORREF kTitleBottom = RGB(119, 148, 175);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kTriangleBox = 8;

}  // namespace

void BarWnd2::AreaInfo::SetRect(const CRect& rect) {
  whole = rect;
  title = rect;
  // An area shorter than the title height gets a cut-off title and an empty client part, so its
  // child is hidden below.
  title.bottom = std::min(rect.top + kTitleHeight, rect.bottom);
  button = CRect(title.left, title.top, title.left + title.Height(), title.bottom);
  client = rect;
  client.top = title.bottom;
  if (!child || !::IsWindow(child->m_hWnd)) return;
  child->MoveWindow(&client, TRUE);
  child->ShowWindow(client.Width() > 0 && client.Height() > 0 ? SW_SHOW : SW_HIDE);
}

BarWnd2::BarWnd2() = default;

BarWnd2::~BarWnd2() {
  // The window is destroyed while this class's WindowProc is still in place; in the base
  // destructor its messages would no longer reach it.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BarWnd2::AreaInfo* BarWnd2::Area(int area) {
  if (area == 1) return &m_area1;
  if (area == 2) return &m_area2;
  return nullptr;
}

void BarWnd2::SetPosition(int h) {
  // The stored position is the splitter's top edge, title included. With h = 100 and a client 504
  // high, it is 125 of 500 available pixels, a ratio of 0.25.
  m_position = h <= 0 ? 0 : h + m_titleHeight;
  CRect client;
  if (::IsWindow(m_hWnd)) GetClientRect(&client);
  const int available = client.Height() - m_thickness;
  m_ratio = available > 0 ? static_cast<float>(m_position) / available : 0.0f;
  _RecalcLayout();
}

void BarWnd2::SetClose(int state) {
  m_state = state;
  _RecalcLayout();
}

CWnd* BarWnd2::SetChildWnd(int area, CWnd* wnd) {
  AreaInfo* info = Area(area);
  if (!info || info->child == wnd) return nullptr;
  CWnd* old = info->child;
  // The old window is hidden but stays alive, and the caller gets it back. The result is also null
  // when the area had no child before.
  if (old && ::IsWindow(old->m_hWnd)) old->ShowWindow(SW_HIDE);
  info->child = wnd;
  _RecalcLayout();
  return old;
}

void BarWnd2::SetBarTitle(int area, const CString& title) {
  AreaInfo* info = Area(area);
  if (!info) return;
  info->text = title;
  if (::IsWindow(m_hWnd)) Invalidate(TRUE);
}

void BarWnd2::_RecalcLayout() {
  if (!::IsWindow(m_hWnd)) return;
  CRect c;
  GetClientRect(&c);
  if (c.IsRectEmpty()) return;
  int split = 0;
  if (m_state == 1) {
    split = c.top + m_titleHeight;
    // A splitter of zero height cannot be hit by PtInRect and is not painted, so a collapsed
    // layout offers nothing to drag.
    m_splitter = CRect(c.left, split, c.right, split);
  } else if (m_state == 2) {
    split = c.bottom - m_titleHeight;
    m_splitter = CRect(c.left, split, c.right, split);
  } else {
    const int available = c.Height() - m_thickness;
    // Position 0 means not placed yet: a client 504 high gets position 250 and ratio 0.5.
    if (m_position == 0) {
      m_ratio = 0.5f;
      m_position = available / 2;
    }
    if (m_position < m_titleHeight) {
      m_position = m_titleHeight;
      m_ratio = 0.0f;
    } else if (m_position > c.Height() - m_titleHeight) {
      m_position = c.Height() - m_titleHeight;
      m_ratio = 1.0f;
    }
    // The ratio places the splitter, so while m_position stays within the limits above, resizing
    // the window keeps the two areas' proportions.
    const int top = c.top + static_cast<int>(available * m_ratio);
    m_splitter = CRect(c.left, top, c.right, top + m_thickness);
  }
  m_area1.SetRect(CRect(c.left, c.top, c.right, m_splitter.top));
  m_area2.SetRect(CRect(c.left, m_splitter.bottom, c.right, c.bottom));
  Invalidate(TRUE);
}

void BarWnd2::_DrawBar(CDC* dc, const AreaInfo& area, int collapsed) {
  dc->FillSolidRect(&area.title, RGB(0, 0, 0));
  CRect shade = area.title;
  // Leaves the top row of the black fill visible as a dividing line.
  shade.top += 1;
  Qn::UI::MemDC::FillRect(dc, shade, kTitleTop, kTitleBottom, 1);
  CRect text = area.title;
  text.left = area.button.right + 4;
  const int saved = dc->SaveDC();
  dc->SelectObject(GDIResource::Font());
  dc->SetTextColor(kWhite);
  dc->SetBkMode(TRANSPARENT);
  dc->DrawText(area.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc->RestoreDC(saved);
  // A triangle in an 8 x 8 box: down while collapsed, right while open.
  const CPoint box(area.button.CenterPoint().x - kTriangleBox / 2, area.button.CenterPoint().y - kTriangleBox / 2);
  // Four strips of 8, 6, 4 and 2 pixels form the triangle.
  for (int i = 0; i < kTriangleBox / 2; ++i) {
    if (collapsed)
      dc->FillSolidRect(box.x + i, box.y + 2 + i, kTriangleBox - 2 * i, 1, kWhite);
    else
      dc->FillSolidRect(box.x + 2 + i, box.y + i, 1, kTriangleBox - 2 * i, kWhite);
  }
}

void BarWnd2::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, kBackground);
  _DrawBar(&dc, m_area1, m_state == 1);
  if (!m_splitter.IsRectEmpty()) dc.FillSolidRect(&m_splitter, kSplitterColor);
  _DrawBar(&dc, m_area2, m_state == 2);
}

CRect BarWnd2::Range() const {
  CRect range;
  GetClientRect(&range);
  range.DeflateRect(0, m_titleHeight);
  return range;
}

void BarWnd2::InvertTracker(const CRect& screen) {
  CRect client = screen;
  ScreenToClient(&client);
  Qn::UI::InvertTracker(this, client);
}

void BarWnd2::StartTracking() {
  m_tracking = true;
  // With child clipping on, the inverted tracker could not be drawn across the child windows;
  // StopTracking restores the style.
  ModifyStyle(WS_CLIPCHILDREN, 0);
  m_drag.limit = Range();
  m_drag.tracker = m_splitter;
  ClientToScreen(&m_drag.tracker);
  if (!m_drag.limit.IsRectEmpty()) {
    ClientToScreen(&m_drag.limit);
    const int half = Qn::UI::Split::Half(m_thickness);
    m_drag.limit.DeflateRect(half, half);
  }
  m_drag.Moved();
  SetCapture();
  SetFocus();
  // Pending painting has to finish before the first inversion. A repaint during the drag would
  // wipe the tracker, and the next inversion would then leave a mark instead of removing one.
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  InvertTracker(m_drag.tracker);
}

void BarWnd2::StopTracking() {
  if (!m_tracking) return;
  m_tracking = false;
  ::ReleaseCapture();
  // Inverting the same rectangle again restores the pixels under it.
  InvertTracker(m_drag.tracker);
  CRect tracker = m_drag.tracker;
  ScreenToClient(&tracker);
  const CRect range = Range();
  // Range() starts one title height down and SetPosition adds that height back, so it is taken off
  // here. The cap keeps the splitter's thickness inside the range.
  const int v = std::min(Qn::UI::Split::Half(m_thickness) + tracker.top - range.top, range.Height() - m_thickness);
  SetPosition(v);
  ModifyStyle(0, WS_CLIPCHILDREN);
}

void BarWnd2::OnLButtonDown(CPoint point) {
  if (m_splitter.PtInRect(point) && !m_tracking) {
    m_drag.lastPoint = point;
    ClientToScreen(&m_drag.lastPoint);
    StartTracking();
    return;
  }
  // One value holds the state, so at most one area is collapsed: clicking the second triangle
  // while the first area is collapsed opens the first.
  if (m_area1.button.PtInRect(point))
    m_state = m_state == 1 ? 0 : 1;
  else if (m_area2.button.PtInRect(point))
    m_state = m_state == 2 ? 0 : 2;
  _RecalcLayout();
}

LRESULT BarWnd2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      _RecalcLayout();
      return 0;
    // Kept from the default handling, as WM_MOUSEMOVE chooses the cursor itself.
    case WM_SETCURSOR:
      return 0;
    case WM_MOUSEMOVE:
      if (!m_tracking) {
        ::SetCursor(::LoadCursor(nullptr, m_splitter.PtInRect(point) ? IDC_SIZENS : IDC_ARROW));
        break;
      }
      {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (m_drag.Follow(screen, false)) {
          // One inversion shows the tracker at its new place and the other removes the previous
          // one.
          InvertTracker(m_drag.tracker);
          InvertTracker(m_drag.last);
          m_drag.Moved();
        }
      }
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(point);
      break;
    case WM_LBUTTONUP:
      StopTracking();
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
