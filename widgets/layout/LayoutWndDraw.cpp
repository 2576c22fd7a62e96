// Painting of LayoutWnd: the strip, its tabs, the close button and the
// window area, double-buffered.
#include <algorithm>

#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"
#include "widgets/layout/LayoutWnd.h"

namespace {

constexpr COLORREF kArrowColor = RGB(102, 102, 102);
constexpr COLORREF kCrossColor = RGB(170, 170, 170);
constexpr int kGlyph = 12;

// Maps a rectangle of a 12 x 12 glyph drawn pointing right onto the glyph
// pointing the given way (1 left, 2 up, 4 right, 8 down).
CRect Turned(const CRect& r, int direction) {
  // Each case orders the edges so that left stays below right and top below bottom. The shaft (2,
  // 5, 12, 7) becomes (0, 5, 10, 7) pointing left, (5, 0, 7, 10) up and (5, 2, 7, 12) down.
  switch (direction) {
    case LayoutWnd::POS_LEFT: return CRect(kGlyph - r.right, r.top, kGlyph - r.left, r.bottom);
    case LayoutWnd::POS_TOP: return CRect(r.top, kGlyph - r.right, r.bottom, kGlyph - r.left);
    case LayoutWnd::POS_BOTTOM: return CRect(r.top, r.left, r.bottom, r.right);
    default: return r;
  }
}

// A stop bar at the tail, a shaft along the middle and a stepped head.
void DrawArrowGlyph(CDC* dc, const CRect& button, int direction) {
  // A button smaller than the glyph shows no arrow.
  if (button.Width() < kGlyph || button.Height() < kGlyph) return;
  const CPoint origin(button.left + (button.Width() - kGlyph) / 2, button.top + (button.Height() - kGlyph) / 2);
  const auto fill = [&](const CRect& r) {
    CRect at = Turned(r, direction);
    at.OffsetRect(origin);
    dc->FillSolidRect(&at, kArrowColor);
  };
  fill(CRect(0, 0, 2, kGlyph));
  fill(CRect(2, 5, kGlyph, 7));
  // Five one-pixel columns shrink from 10 pixels high at x 6 (1 to 11) to 2 at x 10 (5 to 7); the
  // shaft alone supplies the tip at x 11.
  for (int step = 0; step < 5; ++step) fill(CRect(6 + step, 1 + step, 7 + step, kGlyph - 1 - step));
}

}  // namespace

void LayoutWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  // Declared after paint, so it is destroyed first, while the paint DC is still valid.
  Qn::UI::MemDC dc(&paint, client, m_backColor);
  _DrawTabArea(&dc);
  // Drawn after the tabs, which may run beneath the button.
  DrawCloseButton(&dc);
  _DrawWndArea(&dc);
}

void LayoutWnd::_DrawTabArea(CDC* dc) {
  if (m_tabArea.IsRectEmpty()) return;
  dc->FillSolidRect(&m_tabArea, m_backColor);
  const CRect& a = m_tabArea;
  // A one-pixel line marks the edge facing the window area. DrawTab leaves that row or column out
  // of the tab's frame, so the line runs on past the tabs.
  switch (m_position) {
    case POS_LEFT: dc->FillSolidRect(a.right - 1, a.top, 1, a.Height(), m_borderColor); break;
    case POS_RIGHT: dc->FillSolidRect(a.left, a.top, 1, a.Height(), m_borderColor); break;
    case POS_TOP: dc->FillSolidRect(a.left, a.bottom - 1, a.Width(), 1, m_borderColor); break;
    default: dc->FillSolidRect(a.left, a.top, a.Width(), 1, m_borderColor); break;
  }
  for (size_t i = 0; i < m_tabs.size(); ++i) DrawTab(dc, m_tabs[i], static_cast<int>(i) == m_current);
}

void LayoutWnd::DrawTab(CDC* dc, const Tab& tab, bool selected) {
  // The edge facing the window area stays open; the other three are framed.
  CRect outer = tab.rect;
  CRect inner;
  switch (m_position) {
    case POS_LEFT:
      outer.right -= 1;
      inner.SetRect(outer.left + 1, outer.top + 1, outer.right, outer.bottom - 1);
      break;
    case POS_RIGHT:
      outer.left += 1;
      inner.SetRect(outer.left, outer.top + 1, outer.right - 1, outer.bottom - 1);
      break;
    case POS_TOP:
      outer.bottom -= 1;
      // The selected tab's fill goes one pixel below the frame and covers the strip's line, so the
      // tab opens into the window area.
      inner.SetRect(outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom + (selected ? 1 : 0));
      break;
    default:
      outer.top += 1;
      inner.SetRect(outer.left + 1, outer.top, outer.right - 1, outer.bottom - 1);
      break;
  }
  // A tab not laid out yet has an empty rectangle, and the one-pixel trim above leaves it
  // inverted, so it is skipped.
  if (outer.IsRectEmpty()) return;
  dc->FillSolidRect(&outer, m_borderColor);
  dc->FillSolidRect(&inner, selected ? m_selectedFill : m_otherFill);
  // The two outer corners are cut: background with one border pixel inside.
  const bool farSide = m_position == POS_RIGHT || m_position == POS_BOTTOM;
  // x1 and y1 step back by 2 because they are origins of 2 by 2 squares: with outer.right 42 the
  // square covers 40 and 41.
  const int x0 = outer.left, x1 = outer.right - 2, y0 = outer.top, y1 = outer.bottom - 2;
  CPoint corners[2];
  if (Vertical()) {
    const int x = farSide ? x1 : x0;
    corners[0] = CPoint(x, y0);
    corners[1] = CPoint(x, y1);
  } else {
    const int y = farSide ? y1 : y0;
    corners[0] = CPoint(x0, y);
    corners[1] = CPoint(x1, y);
  }
  for (const CPoint& c : corners) {
    dc->FillSolidRect(c.x, c.y, 2, 2, m_backColor);
    // The pixel of the square nearest the tab's middle.
    const int px = c.x == x0 ? c.x + 1 : c.x;
    // For a top left square at (2, 2) the border pixel is (3, 3); a right-hand square starting at
    // x 40 keeps x 40.
    const int py = c.y == y0 ? c.y + 1 : c.y;
    dc->SetPixel(px, py, m_borderColor);
  }
  const int saved = dc->SaveDC();
  dc->SelectObject(GDIResource::Font());
  dc->SetTextColor(selected ? m_selectedText : m_otherText);
  dc->SetBkMode(TRANSPARENT);
  CRect text = inner;
  text.DeflateRect(1, 1);
  if (Vertical()) {
    Qn::UI::MemDC::DrawTextVertically(dc, tab.text, text, 3, 1);
  } else {
    dc->DrawText(tab.text, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  dc->RestoreDC(saved);
}

void LayoutWnd::DrawCloseButton(CDC* dc) {
  if (!m_closeShown || m_closeRect.IsRectEmpty()) return;
  CRect button = m_closeRect;
  if (Vertical()) {
    button.top = button.bottom - button.Width();
  } else {
    // At most the rightmost 100 pixels are drawn on, while clicks count on all of m_closeRect.
    button.left = std::max(button.right - 100, button.left);
  }
  const int direction = m_closed ? m_closedArrow : m_openArrow;
  // The triangle with text belongs to a top or bottom strip whose arrow points up or down; other
  // combinations show the glyph.
  if (Vertical() || (direction != POS_TOP && direction != POS_BOTTOM)) {
    DrawArrowGlyph(dc, button, direction);
    return;
  }
  CRect triangle = button;
  // A button 60 wide gives 16 to the triangle and leaves 44 for the text.
  triangle.right = std::min(button.left + 16, button.right);
  Qn::UI::MemDC::DrawTriangle(dc, triangle, direction == POS_BOTTOM ? 1 : 0, m_selectedText);
  const int saved = dc->SaveDC();
  dc->SelectObject(GDIResource::Font());
  dc->SetTextColor(m_selectedText);
  dc->SetBkMode(TRANSPARENT);
  CRect text = button;
  text.left = triangle.right;
  dc->DrawText(m_closed ? m_closedText : m_openText, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc->RestoreDC(saved);
}

void LayoutWnd::_DrawWndArea(CDC* dc) {
  if (m_wndArea.IsRectEmpty()) return;
  dc->FillSolidRect(&m_wndArea, m_backColor);
  CPen cross(PS_SOLID, 1, kCrossColor);  // outlives the restore that deselects it
  const int saved = dc->SaveDC();
  dc->SelectObject(GDIResource::Font());
  dc->SetTextColor(m_selectedText);
  dc->SetBkMode(TRANSPARENT);
  CRect hint = m_wndArea;
  hint.DeflateRect(1, 1);
  dc->DrawText(u"右键单击可改变标签位置", &hint, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (m_closed) {
    const CRect& a = m_wndArea;
    dc->SelectObject(&cross);
    dc->MoveTo(a.left, a.top);
    dc->LineTo(a.right, a.bottom);
    // LineTo leaves out its end point, and right is one past the area. For an area from 0 to 100
    // both ways this line starts at (99, 0) and aims at (-1, 100), so its last pixel is (0, 99).
    dc->MoveTo(a.right - 1, a.top);
    dc->LineTo(a.left - 1, a.bottom);
  }
  dc->RestoreDC(saved);
}
