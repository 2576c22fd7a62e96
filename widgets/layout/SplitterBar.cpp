#include "widgets/layout/SplitterBar.h"

#include <algorithm>

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"

namespace {

constexpr int kButtonLength = 30;
constexpr int kMaxLayout = 32767;
constexpr COLORREF kButtonColor = RGB(44, 81, 122);
constexpr COLORREF kArrowColor = RGB(255, 255, 0);

// The rectangle's edges along (near, far) and across the bar's axis.
int& Near(CRect& r, bool vert) { return vert ? r.left : r.top; }
int& Far(CRect& r, bool vert) { return vert ? r.right : r.bottom; }
int& CrossNear(CRect& r, bool vert) { return vert ? r.top : r.left; }
int& CrossFar(CRect& r, bool vert) { return vert ? r.bottom : r.right; }

bool HasNoArea(const CRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// Fills the polygon given as rows (or columns) of spans: for a triangle with
// its apex at one edge, each line's half-width grows toward the base.
void FillTriangle(CDC* dc, CPoint apex, CPoint base1, CPoint base2, COLORREF color) {
  const bool alongY = base1.y == base2.y;  // apex above or below the base
  const int from = alongY ? apex.y : apex.x;
  const int to = alongY ? base1.y : base1.x;
  const int span = to - from;
  const int step = span >= 0 ? 1 : -1;
  const int halfBase = alongY ? std::abs(base2.x - base1.x) / 2 : std::abs(base2.y - base1.y) / 2;
  const int centre = alongY ? apex.x : apex.y;
  for (int line = from; line != to + step; line += step) {
    const int half = span == 0 ? halfBase : halfBase * std::abs(line - from) / std::abs(span);
    if (alongY)
      dc->FillSolidRect(centre - half, line, 2 * half + 1, 1, color);
    else
      dc->FillSolidRect(line, centre - half, 1, 2 * half + 1, color);
  }
}

}  // namespace

SplitterBar::SplitterBar() { _Init(); }

SplitterBar::SplitterBar(unsigned id, CWnd* owner) : m_id(id), m_owner(owner) { _Init(); }

void SplitterBar::_Init() {
  m_tip1 = u"向左隐藏";
  m_tip2 = u"向右隐藏";
  m_color = ::GetSysColor(COLOR_BTNFACE);
}

bool SplitterBar::_IsSafe() const { return m_owner && ::IsWindow(m_owner->m_hWnd); }

void SplitterBar::_Invalidate() {
  if (_IsSafe()) ::InvalidateRect(m_owner->m_hWnd, nullptr, TRUE);
}

int SplitterBar::Extent() const {
  return m_direction == DIRECTION_VERT ? m_layout.Width() : m_layout.Height();
}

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

double SplitterBar::GetPositionPercent() const {
  const int extent = Extent();
  if (extent == 0) return 0.0;
  return std::min(1.0, static_cast<double>(m_position) / extent);
}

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

void SplitterBar::SetLayoutRect(const CRect& rect) {
  CRect layout = rect;
  layout.NormalizeRect();
  if (layout.Width() > kMaxLayout || layout.Height() > kMaxLayout) layout.SetRectEmpty();
  m_layout = layout;
  if (!_IsSafe()) return;
  if (!m_laidOut) {
    if (m_layout.IsRectEmpty()) return;
    m_laidOut = true;
    const int extent = Extent();
    if (m_position == 0 || m_position > extent) m_position = std::max(extent / 2, m_min);
  }
  _RecalculateRect();
  _ChangeLayout();
}

void SplitterBar::_RecalculateRect() {
  const bool vert = m_direction == DIRECTION_VERT;
  const int nearEdge = Near(m_layout, vert);
  const int farEdge = Far(m_layout, vert);
  const int extent = farEdge - nearEdge;
  const int w = m_barWidth;
  const int h = w < 2 ? 1 : w / 2;
  m_rect1 = m_rect2 = m_bar = m_layout;
  // Sets one rectangle's span along the axis.
  const auto span = [vert](CRect& r, int from, int to) {
    Near(r, vert) = from;
    Far(r, vert) = to;
  };
  if (m_forceHide == 1) {
    span(m_rect1, nearEdge, nearEdge);
    if (extent > w) {
      span(m_bar, nearEdge, nearEdge + w);
      span(m_rect2, nearEdge + w, farEdge);
    } else {
      span(m_bar, nearEdge, nearEdge);
    }
  } else if (m_forceHide == 2) {
    span(m_rect2, farEdge, farEdge);
    if (extent > w) {
      span(m_bar, farEdge - w, farEdge);
      span(m_rect1, nearEdge, farEdge - w);
    } else {
      span(m_bar, farEdge, farEdge);
    }
  } else if (m_position > extent - w) {
    if (m_firstPrimary) {
      span(m_bar, farEdge, farEdge);
      span(m_rect2, farEdge, farEdge);
    } else {
      span(m_rect1, nearEdge, nearEdge);
      span(m_bar, nearEdge, nearEdge);
    }
  } else if (m_firstPrimary) {
    const int c = nearEdge + m_position - h;
    span(m_rect1, nearEdge, c);
    span(m_bar, c, c + w);
    span(m_rect2, c + w, farEdge);
  } else {
    const int c = farEdge - m_position + h;
    span(m_rect2, c, farEdge);
    span(m_bar, c - w, c);
    span(m_rect1, nearEdge, c - w);
  }

  // Hide buttons lie across the bar, kButtonLength along its length.
  m_button1.SetRectEmpty();
  m_button2.SetRectEmpty();
  const int length = CrossFar(m_bar, vert) - CrossNear(m_bar, vert);
  const auto button = [&](int offset) {
    CRect r = m_bar;
    CrossNear(r, vert) = CrossNear(m_bar, vert) + offset;
    CrossFar(r, vert) = CrossNear(r, vert) + kButtonLength;
    return r;
  };
  if ((m_hideButton == 1 || m_hideButton == 2) && length > kButtonLength) {
    (m_hideButton == 1 ? m_button1 : m_button2) = button((length - kButtonLength) / 2);
  } else if (m_hideButton == 3 && length > w + 2 * kButtonLength) {
    m_button1 = button((length - w - 2 * kButtonLength) / 2);
    m_button2 = button((length - w - 2 * kButtonLength) / 2 + w + kButtonLength);
  }
}

void SplitterBar::HideArea(void* area, int kind) {
  if (kind == kAreaWnd) {
    auto* wnd = static_cast<CWnd*>(area);
    if (wnd && wnd->m_hWnd) wnd->ShowWindow(SW_HIDE);
  } else if (kind == kAreaBar && area) {
    auto* bar = static_cast<SplitterBar*>(area);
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
    static_cast<SplitterBar*>(area)->SetLayoutRect(rect);
  }
}

void SplitterBar::_ChangeLayout() {
  if (!_IsSafe()) return;
  if (HasNoArea(m_layout)) {
    _HideWindow(3);
    m_hidden = true;
    return;
  }
  m_hidden = HasNoArea(m_bar);
  if (HasNoArea(m_rect1))
    _HideWindow(1);
  else
    PlaceArea(m_area1, m_kind1, m_rect1);
  if (HasNoArea(m_rect2))
    _HideWindow(2);
  else
    PlaceArea(m_area2, m_kind2, m_rect2);
}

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
  SetPosition(static_cast<int>(fraction * Extent()));
}

void SplitterBar::SetDirection(tagSplitterBarDirection direction) {
  if (direction == m_direction) return;
  if (_IsSafe() && m_layout.Width() > 0 && m_layout.Height() > 0) {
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
  _ResetTipText();
  _Invalidate();
}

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
    _RecalculateRect();
    _Invalidate();
  }
}

void SplitterBar::_ResetTipText() {
  const bool vert = m_direction == DIRECTION_VERT;
  m_tip1 = m_forceHide == 1 ? u"展开" : vert ? u"向左隐藏" : u"向上隐藏";
  m_tip2 = m_forceHide == 2 ? u"展开" : vert ? u"向右隐藏" : u"向下隐藏";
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

void SplitterBar::SetWnd(void*& area, int& kind, CWnd* wnd) {
  if (kind == kAreaWnd && area == wnd) return;
  area = wnd;
  kind = kAreaWnd;
  _ChangeLayout();
}

void SplitterBar::SetWnd1(CWnd* wnd) { SetWnd(m_area1, m_kind1, wnd); }
void SplitterBar::SetWnd2(CWnd* wnd) { SetWnd(m_area2, m_kind2, wnd); }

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
  dc->FillSolidRect(&m_bar, m_color);
  if (m_3d) {
    CRect edge = m_bar;
    dc->DrawEdge(&edge, EDGE_RAISED, m_direction == DIRECTION_HORI ? BF_TOP | BF_BOTTOM : BF_LEFT | BF_RIGHT);
  }
  _DrawHideButton(dc);
}

void SplitterBar::_DrawHideButton(CDC* dc) {
  const bool vert = m_direction == DIRECTION_VERT;
  for (int button = 1; button <= 2; ++button) {
    const CRect& r = button == 1 ? m_button1 : m_button2;
    if (r.IsRectEmpty()) continue;
    dc->FillSolidRect(&r, kButtonColor);
    if (r.Width() < 4 || r.Height() < 4) continue;
    CRect in = r;
    in.DeflateRect(1, 1);
    if (m_forceHide == button) {
      const CRect collapsed(in.left + 2, in.top + 1, in.right - 2, in.bottom - 1);
      dc->FillSolidRect(&collapsed, kArrowColor);
      continue;
    }
    // A triangle pointing toward the button's pane, clipped to the button.
    const int cx = in.left + in.Width() / 2;
    const int cy = in.top + in.Height() / 2;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&in);
    if (!vert && button == 1)
      FillTriangle(dc, CPoint(cx, in.top), CPoint(cx - in.Height(), in.bottom), CPoint(cx + in.Height(), in.bottom),
                   kArrowColor);
    else if (!vert)
      FillTriangle(dc, CPoint(cx, in.bottom), CPoint(cx - in.Height(), in.top), CPoint(cx + in.Height(), in.top),
                   kArrowColor);
    else if (button == 1)
      FillTriangle(dc, CPoint(in.left, cy), CPoint(in.right, cy - in.Width()), CPoint(in.right, cy + in.Width()),
                   kArrowColor);
    else
      FillTriangle(dc, CPoint(in.right, cy), CPoint(in.left, cy - in.Width()), CPoint(in.left, cy + in.Width()),
                   kArrowColor);
    dc->RestoreDC(saved);
  }
}
