/*
 * Splits a rectangle into two panes with a bar between them and shows, moves or hides whatever
 * occupies each pane. A geometry change that takes effect at once runs two steps in order:
 * _RecalculateRect derives the pane, bar and button rectangles, then _ChangeLayout applies them to
 * the areas. A nested bar receives its pane through SetLayoutRect, so one call on the outermost
 * bar runs down the whole tree. Areas are moved or hidden only while the owner's window exists;
 * until then the values are just kept.
 */
#include "widgets/layout/SplitterBar.h"

#include <algorithm>

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/layout/SplitGeometry.h"

namespace Split = Qn::UI::Split;

SplitterBar::SplitterBar() { _Init(); }

SplitterBar::SplitterBar(unsigned id, CWnd* owner) : m_id(id), m_owner(owner) { _Init(); }

void SplitterBar::_Init() {
  _ResetTipText();
  m_color = ::GetSysColor(COLOR_BTNFACE);
}

// Setters may run before the owner's window is created, so code that touches windows tests this
// first.
bool SplitterBar::_IsSafe() const { return m_owner && ::IsWindow(m_owner->m_hWnd); }

void SplitterBar::_Invalidate() {
  if (_IsSafe()) ::InvalidateRect(m_owner->m_hWnd, nullptr, TRUE);
}

int SplitterBar::Extent() const { return Split::Extent(m_layout, m_direction == DIRECTION_VERT); }

void SplitterBar::GetBarRect(CRect& rect) const {
  if (m_hidden)
    rect.SetRectEmpty();
  else
    rect = m_bar;
}

void SplitterBar::GetHideButtonRect(int button, CRect& rect) const {
  if (button == 1)
    rect = m_button1;
  else if (button == 2)
    rect = m_button2;
  else
    rect.SetRectEmpty();
}

int SplitterBar::GetAreaState(tagAreaPosition area) const {
  if (area == AREA_FIRST) return m_kind1;
  if (area == AREA_SECOND) return m_kind2;
  return kAreaEmpty;
}

void SplitterBar::GetTipText(int button, CString& text) const {
  if (button == 1)
    text = m_tip1;
  else if (button == 2)
    text = m_tip2;
  else
    text.Empty();
}

// A layout that shrinks does not reduce m_position, so the ratio can pass 1: position 300 in an
// extent of 200 is reported as 1.0, not 1.5.
double SplitterBar::GetPositionPercent() const {
  const int extent = Extent();
  if (extent == 0) return 0.0;
  return std::min(1.0, static_cast<double>(m_position) / extent);
}

// button keeps the caller's value when the point misses the bar or the bar has no hide buttons, so
// callers set it to 0 beforehand.
bool SplitterBar::PtInBar(CPoint point, int& button) const {
  if (m_hidden) return false;
  const bool inside = m_bar.PtInRect(point);
  if (m_hideButton != 0 && inside) {
    button = 0;
    if (m_button1.PtInRect(point))
      button = 1;
    else if (m_button2.PtInRect(point))
      button = 2;
  }
  return inside;
}

// The rectangle is stored even when the owner has no window yet, but the initial position is
// resolved only once, on the first non-empty layout. Later calls leave m_position alone, which
// keeps the primary pane's size through a resize.
void SplitterBar::SetLayoutRect(const CRect& rect) {
  m_layout = Split::NormalLayout(rect);
  if (!_IsSafe()) return;
  if (!m_laidOut) {
    // Returning before m_laidOut is set saves the one-time step for a layout that has a real
    // extent.
    if (m_layout.IsRectEmpty()) return;
    m_laidOut = true;
    m_position = Split::FirstPosition(m_position, Extent(), m_min);
  }
  _RecalculateRect();
  _ChangeLayout();
}

// Only computes rectangles; nothing moves on screen until _ChangeLayout runs, so the two are
// called in that order.
void SplitterBar::_RecalculateRect() {
  const bool vert = m_direction == DIRECTION_VERT;
  const Split::Panes panes = Split::Divide(m_layout, vert, m_barWidth, m_forceHide, m_position, m_firstPrimary);
  m_rect1 = panes.first;
  m_bar = panes.bar;
  m_rect2 = panes.second;
  if (m_hideButton != 3) {
    Split::CentredButton(m_bar, vert, m_hideButton, m_button1, m_button2);
    return;
  }
  // Two buttons separated by a gap as wide as the bar.
  const int length = vert ? m_bar.Height() : m_bar.Width();
  const int gap = m_barWidth;
  // The buttons and the gap are centred as one group: with 60 pixels to spare, the first button
  // gets offset 30. An exact fit does not pass the test, and then both rectangles are emptied so
  // that neither button can be hit.
  if (length > gap + 2 * Split::kButtonLength) {
    const int offset = (length - gap - 2 * Split::kButtonLength) / 2;
    m_button1 = Split::ButtonAt(m_bar, vert, offset);
    m_button2 = Split::ButtonAt(m_bar, vert, offset + gap + Split::kButtonLength);
  } else {
    m_button1.SetRectEmpty();
    m_button2.SetRectEmpty();
  }
}

// The kind decides which type the untyped pointer is cast to, so the pointer and its kind must
// always be changed together.
void SplitterBar::HideArea(void* area, int kind) {
  if (kind == kAreaWnd) {
    auto* wnd = static_cast<CWnd*>(area);
    if (wnd && wnd->m_hWnd) wnd->ShowWindow(SW_HIDE);
  } else if (kind == kAreaBar && area) {
    auto* bar = static_cast<SplitterBar*>(area);
    // A nested bar has no window of its own to hide. Its areas are hidden recursively, and
    // m_hidden then keeps the bar out of drawing and hit-testing.
    bar->_HideWindow(3);
    bar->m_hidden = true;
  }
}

void SplitterBar::_HideWindow(unsigned mask) {
  if (mask & 1) HideArea(m_area1, m_kind1);
  if (mask & 2) HideArea(m_area2, m_kind2);
}

void SplitterBar::PlaceArea(void* area, int kind, const CRect& rect) {
  if (kind == kAreaWnd) {
    auto* wnd = static_cast<CWnd*>(area);
    if (wnd && ::IsWindow(wnd->m_hWnd))
      wnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else if (kind == kAreaBar && area) {
    // The nested bar divides this pane in turn, and its own _ChangeLayout recomputes the m_hidden
    // flag that HideArea may have set.
    static_cast<SplitterBar*>(area)->SetLayoutRect(rect);
  }
}

// Applies the stored rectangles without recomputing them. A layout without area hides both panes
// and the bar; otherwise each pane is hidden or placed on its own, so a collapsed pane does not
// affect the other.
void SplitterBar::_ChangeLayout() {
  if (!_IsSafe()) return;
  if (Split::HasNoArea(m_layout)) {
    _HideWindow(3);
    m_hidden = true;
    return;
  }
  m_hidden = Split::HasNoArea(m_bar);
  if (Split::HasNoArea(m_rect1))
    _HideWindow(1);
  else
    PlaceArea(m_area1, m_kind1, m_rect1);
  if (Split::HasNoArea(m_rect2))
    _HideWindow(2);
  else
    PlaceArea(m_area2, m_kind2, m_rect2);
}

// With minimum 50 and maximum 200, a request for 20 gives 50 and one for 300 gives 200. A maximum
// of 0 means no upper limit.
void SplitterBar::SetPosition(int position) {
  position = std::max(position, m_min);
  if (m_max != 0 && m_max > m_min) position = std::min(position, m_max);
  m_position = position;
  _RecalculateRect();
  _ChangeLayout();
  _Invalidate();
}

void SplitterBar::SetPosition(double fraction) {
  fraction = std::clamp(fraction, 0.0, 1.0);
  // The cast drops the fraction of a pixel: 0.5 of an extent of 301 gives 150.
  SetPosition(static_cast<int>(fraction * Extent()));
}

void SplitterBar::SetDirection(tagSplitterBarDirection direction) {
  if (direction == m_direction) return;
  if (_IsSafe() && m_layout.Width() > 0 && m_layout.Height() > 0) {
    // The fraction must be taken before m_direction changes, because Extent follows the current
    // direction. Position 100 in a width of 400 is 0.25, which becomes 50 in a height of 200. The
    // size test above keeps the divisor from being zero.
    const double fraction = static_cast<double>(m_position) / Extent();
    m_direction = direction;
    SetPosition(fraction);
  } else {
    m_direction = direction;
  }
  _ResetTipText();
  _Invalidate();
}

void SplitterBar::SetMinWidth(int width) {
  width = std::max(width, 0);
  if (width == m_min) return;
  m_min = width;
  if (m_position < width) SetPosition(width);
}

void SplitterBar::SetMaxWidth(int width) {
  width = std::max(width, 0);
  if (width == m_max) return;
  // The raise to the minimum comes before the position is compared, so the bar is never pulled
  // below m_min here.
  if (width != 0 && width < m_min) width = m_min;
  m_max = width;
  if (width != 0 && m_position > width) SetPosition(width);
}

void SplitterBar::SetBarWidth(int width) {
  width = std::max(width, 1);
  if (width == m_barWidth) return;
  m_barWidth = width;
  _RecalculateRect();
  _ChangeLayout();
}

void SplitterBar::SetPrimary(tagAreaPosition area) {
  const bool first = area == AREA_FIRST;
  if (first == m_firstPrimary) return;
  m_firstPrimary = first;
  _RecalculateRect();
  _ChangeLayout();
}

void SplitterBar::SetForceHide(int value) {
  if (value == m_forceHide) return;
  m_forceHide = value;
  if (_IsSafe()) {
    _RecalculateRect();
    _ChangeLayout();
  }
  // The tip wording depends on which pane is collapsed, so it is rebuilt after every change of
  // state.
  _ResetTipText();
  _Invalidate();
}

// From state 0, button 1 gives 1; from 1 it gives 0; from 2 it goes straight to 1. Button 2
// mirrors this.
void SplitterBar::ToggleForceHide(int button) {
  if (button == 1)
    SetForceHide((m_forceHide & 1) ? 0 : 1);
  else if (button == 2)
    SetForceHide((m_forceHide & 2) ? 0 : 2);
}

void SplitterBar::SetShowHideButton(int mode) {
  if (mode < 0 || mode > 3) mode = 0;
  if (mode == m_hideButton) return;
  m_hideButton = mode;
  _ResetTipText();
  if (_IsSafe()) {
    // Split::Divide does not take the button mode, so the panes stay where they are and only the
    // bar needs repainting.
    _RecalculateRect();
    _Invalidate();
  }
}

void SplitterBar::_ResetTipText() {
  const bool vert = m_direction == DIRECTION_VERT;
  m_tip1 = Split::TipText(vert, m_forceHide, 1);
  m_tip2 = Split::TipText(vert, m_forceHide, 2);
}

void SplitterBar::Set3D(bool style) {
  if (style == m_3d) return;
  m_3d = style;
  _Invalidate();
}

void SplitterBar::SetBKColor(COLORREF color) {
  if (color == m_color) return;
  m_color = color;
  _Invalidate();
}

// Taking the pointer and kind by reference lets one routine serve both panes. A null window still
// gets kAreaWnd, so the pane does not count as kAreaEmpty. The pane rectangles already computed
// are reused.
void SplitterBar::SetWnd(void*& area, int& kind, CWnd* wnd) {
  if (kind == kAreaWnd && area == wnd) return;
  area = wnd;
  kind = kAreaWnd;
  _ChangeLayout();
}

void SplitterBar::SetWnd1(CWnd* wnd) { SetWnd(m_area1, m_kind1, wnd); }
void SplitterBar::SetWnd2(CWnd* wnd) { SetWnd(m_area2, m_kind2, wnd); }

// The nested bar gets its rectangle only when this bar next applies its layout.
void SplitterBar::SetBar1(SplitterBar* bar) {
  m_area1 = bar;
  m_kind1 = bar ? kAreaBar : kAreaEmpty;
}

void SplitterBar::SetBar2(SplitterBar* bar) {
  m_area2 = bar;
  m_kind2 = bar ? kAreaBar : kAreaEmpty;
}

void SplitterBar::Draw(CDC* dc) {
  if (m_hidden) return;
  Split::DrawBar(dc, m_bar, m_direction == DIRECTION_VERT, m_color, m_3d);
  _DrawHideButton(dc);
}

void SplitterBar::_DrawHideButton(CDC* dc) {
  const bool vert = m_direction == DIRECTION_VERT;
  Split::DrawHideButton(dc, m_button1, vert, 1, m_forceHide == 1);
  Split::DrawHideButton(dc, m_button2, vert, 2, m_forceHide == 2);
}
