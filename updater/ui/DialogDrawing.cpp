/*
 * Draws the framed, two-part gradient faces and the text of the updater's dialog. A face is two
 * nested one-pixel outlines around a body that is cut at a given share of its height, each part
 * filled by GDI between its own pair of colours.
 */
#include "updater/ui/DialogDrawing.h"

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"

namespace Qn::Updater {

namespace dialogdrawing {

// GDI wants 16-bit channels, so the 8-bit value moves to the high byte: 0xF0 becomes 0xF000.
TRIVERTEX Vertex(LONG x, LONG y, COLORREF color) {
  return {x, y, static_cast<COLOR16>(GetRValue(color) << 8), static_cast<COLOR16>(GetGValue(color) << 8),
          static_cast<COLOR16>(GetBValue(color) << 8), 0};
}

bool FillPart(HDC dc, const RECT& part, COLORREF first, COLORREF last, bool vertical) {
  const TRIVERTEX corners[] = {Vertex(part.left, part.top, first), Vertex(part.right, part.bottom, last)};
  // One rectangle, spanned by the vertices 0 and 1 of the array above.
  const GRADIENT_RECT mesh = {0, 1};
  return ::GradientFill(dc, corners, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

}  // namespace dialogdrawing

bool DrawFramedGradient(HDC dc, const RECT& rect, COLORREF outline, COLORREF inner, COLORREF upperTop,
                        COLORREF upperBottom, COLORREF lowerTop, COLORREF lowerBottom, bool vertical, float split) {
  const LONG l = rect.left;
  const LONG t = rect.top;
  const LONG r = rect.right;
  const LONG b = rect.bottom;
  HPEN outlinePen = ::CreatePen(PS_SOLID, 1, outline);
  HPEN innerPen = ::CreatePen(PS_SOLID, 1, inner);
  HGDIOBJ oldPen = ::SelectObject(dc, outlinePen);
  // The right and bottom edges of a RECT lie outside it, so the last column drawn is r - 1 and the
  // last row b - 1.
  const POINT outer[] = {{l, t}, {l, b - 1}, {r - 1, b - 1}, {r - 1, t}, {l, t}};
  ::Polyline(dc, outer, 5);
  ::SelectObject(dc, innerPen);
  const POINT within[] = {{l + 1, t + 1}, {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t + 1}, {l + 1, t + 1}};
  ::Polyline(dc, within, 5);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(outlinePen);
  ::DeleteObject(innerPen);

  // Two pixels per side are left to the outlines. For a height of 17 the body is 13 high, half of
  // that is cut to 6, and the parts get 6 and 7 rows.
  const RECT body = {l + 2, t + 2, r - 2, b - 2};
  // The share is a float, as the callers give it, so the product is rounded as a float before it is cut.
  const LONG splitY = body.top + static_cast<LONG>(static_cast<float>(body.bottom - body.top) * split);
  const bool upper =
      dialogdrawing::FillPart(dc, {body.left, body.top, body.right, splitY}, upperTop, upperBottom, vertical);
  const bool lower =
      dialogdrawing::FillPart(dc, {body.left, splitY, body.right, body.bottom}, lowerTop, lowerBottom, vertical);
  // Both fills have already run here, so a failure of the upper one does not leave the lower one
  // undrawn.
  return upper && lower;
}

bool DrawFramedGradient(HDC dc, const RECT& rect, const FramedGradientColors& colors) {
  return DrawFramedGradient(dc, rect, colors.outline, colors.inner, colors.upperTop, colors.upperBottom,
                            colors.lowerTop, colors.lowerBottom, true, colors.split);
}

int DrawTextWithShadow(HDC dc, const char16_t* text, int length, RECT* rect, UINT format, COLORREF textColor,
                       [[maybe_unused]] COLORREF shadowColor, [[maybe_unused]] int dx, [[maybe_unused]] int dy) {
  // The platform has no shadow-text drawing, so the text is drawn plainly in its colour.
  const COLORREF oldColor = ::SetTextColor(dc, textColor);
  const int result = ::DrawText(dc, text, length, rect, format);
  ::SetTextColor(dc, oldColor);
  return result;
}

}  // namespace Qn::Updater
