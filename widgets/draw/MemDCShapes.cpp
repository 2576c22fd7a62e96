// Gradients, bars, arrows and the 3D button face.
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/MemDC.h"

namespace Qn::UI {

namespace {

// TRIVERTEX channels have 16 bits with the intensity in the high byte, so 255 becomes 0xFF00.
TRIVERTEX Vertex(int x, int y, COLORREF c) {
  return {x, y, static_cast<COLOR16>(GetRValue(c) << 8), static_cast<COLOR16>(GetGValue(c) << 8),
          static_cast<COLOR16>(GetBValue(c) << 8), 0};
}

void Gradient(CDC* dc, int left, int top, int right, int bottom, COLORREF from, COLORREF to, ULONG mode) {
  TRIVERTEX vertices[2] = {Vertex(left, top, from), Vertex(right, bottom, to)};
  GRADIENT_RECT mesh = {0, 1};
  dc->GradientFill(vertices, 2, &mesh, 1, mode);
}

}  // namespace

void MemDC::FillRect(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int vertical) {
  if (!dc) return;
  Gradient(dc, rect.left, rect.top, rect.right, rect.bottom, from, to,
           vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void MemDC::Draw_vert_bar(CDC* dc, const CRect& rect, COLORREF edge, COLORREF middle) {
  if (!dc) return;
  // Both halves have the middle colour at mid. An odd width gives the extra column to the right
  // half: left 10 and width 7 put mid at 13, so 3 columns and 4.
  const int mid = rect.left + rect.Width() / 2;
  Gradient(dc, rect.left, rect.top, mid, rect.bottom, edge, middle, GRADIENT_FILL_RECT_H);
  Gradient(dc, mid, rect.top, rect.right, rect.bottom, middle, edge, GRADIENT_FILL_RECT_H);
}

void MemDC::Draw_hori_bar(CDC* dc, const CRect& rect, COLORREF edge, COLORREF middle) {
  if (!dc) return;
  const int mid = rect.top + rect.Height() / 2;
  Gradient(dc, rect.left, rect.top, rect.right, mid, edge, middle, GRADIENT_FILL_RECT_V);
  Gradient(dc, rect.left, mid, rect.right, rect.bottom, middle, edge, GRADIENT_FILL_RECT_V);
}

// Draws a one-pixel apex and up to three lines, each two pixels longer than the last. Directions 0
// to 3 point up, down, left and right; other values and empty rectangles draw nothing.
void MemDC::DrawTriangle(CDC* dc, const CRect& rect, int direction, COLORREF color) {
  const int w = rect.Width();
  const int h = rect.Height();
  if (!dc || w <= 0 || h <= 0 || direction < 0 || direction > 3) return;
  const bool upDown = direction <= 1;
  // e is the extent inside a one-pixel margin, n the number of lines after the apex. A height of
  // 20 gives e = 18 and n = 3: an up arrow has its apex at top + 1 + 7 = top + 8 and lines down to
  // top + 11, a down arrow its apex at top + 11 and lines up to top + 8.
  const int e = upDown ? h - 2 : w - 2;
  const int n = e >= 5 ? 3 : e - 1;
  // The apex, and the step from it to line i along and across the arrow.
  int x0 = 0;
  int y0 = 0;
  int step = 0;
  if (upDown) {
    x0 = rect.left + w / 2;
    y0 = rect.top + 1 + (e - n) / 2 + (direction == 1 ? n : 0);
    step = direction == 1 ? -1 : 1;
  } else {
    x0 = rect.left + 1 + (e - n) / 2 + (direction == 3 ? n : 0);
    y0 = rect.top + h / 2;
    step = direction == 3 ? -1 : 1;
  }
  CPen pen(PS_SOLID, 1, color);  // outlives the saver, which deselects it
  DcStateSaver state(dc);
  dc->SelectObject(&pen);
  dc->SetPixel(x0, y0, color);
  for (int i = 1; i <= n; ++i) {
    if (upDown) {
      dc->MoveTo(x0 - i, y0 + step * i);
      dc->LineTo(x0 + i + 1, y0 + step * i);
    } else {
      dc->MoveTo(x0 + step * i, y0 - i);
      dc->LineTo(x0 + step * i, y0 + i + 1);
    }
  }
}

void MemDC::Draw3DButton(CDC* dc, const CRect& rect, bool pressed) {
  if (!dc) return;
  CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  DcStateSaver state(dc);
  dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
  CRect edge = rect;
  if (!pressed) {
    dc->DrawEdge(&edge, EDGE_RAISED, BF_RECT);
    return;
  }
  dc->SelectObject(&pen);
  // Rectangle also fills with the current brush; the null brush keeps the face painted above.
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&edge);
}

}  // namespace Qn::UI
