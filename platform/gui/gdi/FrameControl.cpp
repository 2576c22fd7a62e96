// Caption buttons drawn like the window frame's: a raised (or, pushed, sunken)
// button face with the glyph in the button-text colour, grey when inactive.
#include <algorithm>

#include "platform/gui/SystemMetrics.h"
#include "platform/gui/gdi/GdiDraw.h"

namespace {

void Fill(HDC hdc, int left, int top, int right, int bottom, HBRUSH brush) {
  const RECT r{left, top, right, bottom};
  FillRect(hdc, &r, brush);
}

// The glyph in the square at (x, y) of side s.
void DrawGlyph(HDC hdc, UINT kind, int x, int y, int s, HBRUSH ink, HBRUSH face) {
  switch (kind) {
    case DFCS_CAPTIONCLOSE:
      for (int i = 0; i < s; ++i) {
        Fill(hdc, x + i, y + i, x + i + 2, y + i + 1, ink);
        Fill(hdc, x + s - i - 1, y + i, x + s - i + 1, y + i + 1, ink);
      }
      break;
    case DFCS_CAPTIONMIN:
      Fill(hdc, x, y + s - 2, x + s * 2 / 3, y + s, ink);
      break;
    case DFCS_CAPTIONMAX: {
      const RECT box{x, y, x + s, y + s};
      FrameRect(hdc, &box, ink);
      Fill(hdc, x, y + 1, x + s, y + 2, ink);
      break;
    }
    case DFCS_CAPTIONRESTORE: {
      const int part = s * 2 / 3;
      for (const RECT box : {RECT{x + s - part, y, x + s, y + part}, RECT{x, y + s - part, x + part, y + s}}) {
        FillRect(hdc, &box, face);
        FrameRect(hdc, &box, ink);
        Fill(hdc, box.left, box.top + 1, box.right, box.top + 2, ink);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  const UINT kind = state & 0xFF;
  if (type != DFC_CAPTION || !rect || kind > DFCS_CAPTIONRESTORE) return FALSE;
  RECT r = *rect;
  const bool pushed = state & DFCS_PUSHED;
  if (!DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE)) return FALSE;
  const int width = r.right - r.left - 4;
  const int height = r.bottom - r.top - 4;
  const int side = std::min(width, height) - 4;
  if (side < 2) return TRUE;
  HBRUSH ink = CreateSolidBrush(GetSysColor(state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  const int shift = pushed ? 1 : 0;
  DrawGlyph(hdc, kind, r.left + 2 + (width - side) / 2 + shift, r.top + 2 + (height - side) / 2 + shift, side, ink,
            face);
  DeleteObject(ink);
  DeleteObject(face);
  return TRUE;
}
