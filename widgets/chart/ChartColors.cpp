/*
 * Hands out chart colours by index from a table that is built once, on first use, and paints that
 * table as a sheet of swatches. Color and Draw are static and reach the shared table through
 * _GetInstance, so callers need no object of their own.
 */
#include "widgets/chart/ChartColors.h"

#include "widgets/draw/DcStateSaver.h"

ChartColors::ChartColors()
    : m_colors{
    RGB(0, 0, 0), RGB(153, 51, 0), RGB(51, 51, 0), RGB(0, 51, 0),
    RGB(0, 51, 102), RGB(0, 0, 128), RGB(51, 51, 153), RGB(51, 51, 51),
    RGB(128, 0, 0), RGB(255, 102, 0), RGB(128, 128, 0), RGB(0, 128, 0),
    RGB(0, 128, 128), RGB(0, 0, 255), RGB(102, 102, 153), RGB(128, 128, 128),
    RGB(255, 0, 0), RGB(255, 153, 0), RGB(153, 204, 0), RGB(51, 153, 102),
    RGB(51, 204, 204), RGB(51, 102, 255), RGB(128, 0, 128), RGB(150, 150, 150),
    RGB(255, 0, 255), RGB(255, 204, 0), RGB(255, 255, 0), RGB(0, 255, 0),
    RGB(0, 255, 255), RGB(0, 204, 255), RGB(153, 51, 102), RGB(192, 192, 192),
    RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153), RGB(204, 255, 204),
    RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
    RGB(167, 226, 255), RGB(255, 143, 255), RGB(114, 219, 194), RGB(255, 253, 120),
    RGB(251, 108, 114), RGB(249, 214, 184), RGB(200, 191, 255), RGB(255, 255, 206),
    RGB(219, 234, 241), RGB(255, 233, 167), RGB(204, 202, 255), RGB(216, 252, 178),
    RGB(208, 210, 210), RGB(255, 153, 203), RGB(163, 196, 3), RGB(187, 204, 238),
      } {}

ChartColors* ChartColors::_GetInstance() {
  // A function-local static is built on the first call and only once, even if threads race to it.
  static ChartColors instance;
  return &instance;
}

COLORREF ChartColors::Color(int index) {
  const std::vector<COLORREF>& colors = _GetInstance()->m_colors;
  return index >= 0 && index < static_cast<int>(colors.size()) ? colors[index] : colors[0];
}

void ChartColors::Draw(CDC* dc, const CRect& rect) {
  if (!dc) return;
  const DcStateSaver saver(dc);
  // Swatch positions ignore the size of rect, so the clip keeps a small rect from being overdrawn.
  dc->IntersectClipRect(&rect);
  dc->FillSolidRect(&rect, RGB(212, 208, 200));
  constexpr int kMargin = 8, kSwatch = 18, kPerRow = 8;
  for (int i = 0; i < kColorCount; ++i) {
    // Column is i % 8 and row is i / 8: entry 10 lands in column 2, row 1, with its corner at left
    // + 44, top + 26.
    const CRect square(CPoint(rect.left + kMargin + (i % kPerRow) * kSwatch, rect.top + kMargin + (i / kPerRow) * kSwatch),
                       CSize(kSwatch, kSwatch));
    CRect frame = square;
    // The 18-pixel cell shrinks to a 12-pixel grey square, then to 10 pixels of colour, which
    // leaves a one-pixel outline.
    frame.DeflateRect(3, 3);
    dc->FillSolidRect(&frame, RGB(128, 128, 128));
    frame.DeflateRect(1, 1);
    dc->FillSolidRect(&frame, Color(i));
  }
}
