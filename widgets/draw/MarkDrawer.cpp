/*
 * Paints the marks with solid filled rectangles, the triangle and the sort mark one scan line at a
 * time. The setters swap in a new value and return the old one, so a caller can put it back, and
 * each Draw restores the DC's state through DcStateSaver.
 */
#include "widgets/draw/MarkDrawer.h"

#include <utility>

#include "widgets/draw/DcStateSaver.h"

COLORREF MarkDrawer::SetMarkColor(COLORREF color) { return std::exchange(m_color, color); }

void MarkDrawer::Draw(CDC* dc, const CRect& rect, unsigned long) {
  if (!dc) return;
  DcStateSaver state(dc);
  dc->FillSolidRect(&rect, m_color);
}

int CornerMarkDrawer::SetWidth(int width) { return std::exchange(m_width, width); }

void CornerMarkDrawer::Draw(CDC* dc, const CRect& rect, unsigned long corner) {
  if (!dc || corner > 3) return;
  const int w = m_width;
  const bool right = corner == 1 || corner == 2;
  const bool bottom = corner == 2 || corner == 3;
  DcStateSaver state(dc);
  // Row k is w - k pixels long, from the corner's side.
  for (int k = 0; k < w; ++k) {
    const int y = bottom ? rect.bottom - 2 - k : rect.top + k;
    // With right 50 and width 7, row 0 covers columns 42 to 48 and row 6 only 48, so the right
    // edge is straight and column 49 stays free.
    const int left = right ? rect.right - 1 - w + k : rect.left;
    dc->FillSolidRect(left, y, w - k, 1, m_color);
  }
}

int SortMarkDrawer::SetWidth(int width) { return std::exchange(m_width, width); }

void SortMarkDrawer::Draw(CDC* dc, const CRect& rect, unsigned long direction) {
  const int w = m_width;
  if (!dc || w <= 0) return;
  // A 20-pixel cell and width 6 give (20 - 12) / 2 + 1 = 5 below the top, with steps at 5, 7 and
  // so on to 15.
  const int y0 = rect.top + (rect.Height() - 2 * w) / 2 + 1;
  const int x0 = rect.right - w - 3;
  DcStateSaver state(dc);
  for (int i = 0; i < w; ++i) dc->FillSolidRect(x0, y0 + 2 * i, direction == 1 ? i + 1 : w - i, 1, m_color);
}
