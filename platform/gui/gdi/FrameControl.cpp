// Frame controls. Caption buttons and scroll arrows: a raised (pushed: sunken;
// flat: a one-pixel shadow frame) button face with the glyph in the
// button-text colour, grey when inactive. Check boxes: a sunken (flat: framed)
// white box with a tick, grey in the third state and when inactive.
#include <algorithm>

#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ScrollBarParts.h"
#include "platform/gui/gdi/FrameControl.h"

namespace {

void Fill(HDC hdc, int left, int top, int right, int bottom, HBRUSH brush) {
  const RECT r{left, top, right, bottom};
  FillRect(hdc, &r, brush);
}

// The glyph in the square at (x, y) of side s.
void DrawGlyph(HDC hdc, UINT kind, int x, int y, int s, HBRUSH ink, HBRUSH face) {
  switch (kind) {
    case DFCS_CAPTIONCLOSE:
      // Each row gets two runs of two pixels, one stepping right and one stepping left. With s =
      // 8, row 0 covers columns 0-1 and 7-8, so the cross is s + 1 columns wide, one more than the
      // square.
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
      // A second row of ink under the frame's top line makes the title bar two pixels thick.
      Fill(hdc, x, y + 1, x + s, y + 2, ink);
      break;
    }
    case DFCS_CAPTIONRESTORE: {
      const int part = s * 2 / 3;
      // The order matters: the back window (upper right) is drawn first, then the front one (lower
      // left), whose face fill hides the overlapped outline. With s = 9 each is 6 wide and they
      // are offset by 3.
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

BOOL DrawCaptionButton(HDC hdc, RECT r, UINT state) {
  const UINT kind = state & 0xFF;
  if (kind > DFCS_CAPTIONRESTORE) return FALSE;
  const bool pushed = state & DFCS_PUSHED;
  if (!DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE)) return FALSE;
  const int width = r.right - r.left - 4;
  const int height = r.bottom - r.top - 4;
  // Without BF_ADJUST r is still the outer rectangle, so the two-pixel edges are taken off by hand
  // above. An 18 by 16 button leaves 14 by 12 and a glyph of side 8.
  const int side = std::min(width, height) - 4;
  // A button too small for a glyph still counts as drawn, with its face and edge alone.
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

// Three ridges of a highlight line over two shadow lines, running across the
// corner square at the bottom right (bottom left when mirrored).
void DrawSizeGrip(HDC hdc, const RECT& r, bool mirrored) {
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const int side = std::min(r.right - r.left, r.bottom - r.top);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  // Each ridge takes three diagonals and leaves a fourth in the face colour. The longest reach is
  // ridge + 3, which the condition keeps below side, so no pixel leaves the square.
  for (int ridge = 0; ridge + 3 < side; ridge += 4) {
    for (int line = 0; line < 3; ++line) {
      const int reach = ridge + line + 1;  // pixels from the corner along each edge
      for (int k = 0; k < reach; ++k) {
        const int fromEdge = reach - 1 - k;
        const int x = mirrored ? r.left + fromEdge : r.right - 1 - fromEdge;
        SetPixelV(hdc, x, r.bottom - 1 - k, line == 0 ? light : dark);
      }
    }
  }
}

BOOL DrawScrollPart(HDC hdc, RECT r, UINT state) {
  const UINT kind = state & 0xFF;
  // The grip values lie above DFCS_SCROLLRIGHT, so they must be handled before the range test
  // below refuses them.
  if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
    DrawSizeGrip(hdc, r, kind == DFCS_SCROLLSIZEGRIPRIGHT);
    return TRUE;
  }
  if (kind > DFCS_SCROLLRIGHT) return FALSE;
  const bool pushed = state & DFCS_PUSHED;
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (state & DFCS_FLAT)
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  else
    DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (pushed) OffsetRect(&r, 1, 1);
  // Indexed by kind, so the order must follow DFCS_SCROLLUP (0) to DFCS_SCROLLRIGHT (3).
  constexpr ArrowDirection kDirections[] = {ArrowDirection::kUp, ArrowDirection::kDown, ArrowDirection::kLeft,
                                            ArrowDirection::kRight};
  DrawArrowGlyph(hdc, r, kDirections[kind], state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  return TRUE;
}

// A tick seven pixels wide: each column three pixels tall, starting this many
// rows down.
constexpr int kTickRows[] = {2, 3, 4, 3, 2, 1, 0};

BOOL DrawCheckBox(HDC hdc, const RECT& r, UINT state) {
  const UINT kind = state & 0xFF;
  if (kind != DFCS_BUTTONCHECK && kind != DFCS_BUTTON3STATE) return FALSE;
  const int side = std::min(r.right - r.left, r.bottom - r.top);
  if (side <= 0) return TRUE;
  // The box keeps to the left edge and is centred vertically: in a 13 by 17 rectangle it starts
  // two rows down.
  RECT box{r.left, r.top + (r.bottom - r.top - side) / 2, r.left + side, 0};
  box.bottom = box.top + side;
  const bool checked = state & DFCS_CHECKED;
  const bool third = checked && kind == DFCS_BUTTON3STATE;
  // Pushing greys the box but not the tick; the ink below looks at the inactive flag and the third
  // state.
  const bool dim = state & (DFCS_INACTIVE | DFCS_PUSHED);
  if (state & DFCS_FLAT) {
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    // Shrinks the box to its interior, as BF_ADJUST does in the other branch, so the fill and the
    // tick leave the border alone.
    InflateRect(&box, -1, -1);
  } else {
    DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  FillRect(hdc, &box, GetSysColorBrush(dim || third ? COLOR_BTNFACE : COLOR_WINDOW));
  if (!checked) return TRUE;
  const COLORREF ink = GetSysColor(third || (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  const int x0 = (box.left + box.right - 7) / 2;
  const int y0 = (box.top + box.bottom - 7) / 2;
  for (int column = 0; column < 7; ++column)
    for (int row = 0; row < 3; ++row) {
      const int x = x0 + column;
      const int y = y0 + kTickRows[column] + row;
      // An interior narrower or lower than seven pixels cuts the tick off instead of letting it
      // spill over the border.
      if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) SetPixelV(hdc, x, y, ink);
    }
  return TRUE;
}

}  // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  if (!rect) return FALSE;
  switch (type) {
    // The helpers get the rectangle by value or const reference, so the caller's own is never
    // changed.
    case DFC_CAPTION: return DrawCaptionButton(hdc, *rect, state);
    case DFC_SCROLL: return DrawScrollPart(hdc, *rect, state);
    case DFC_BUTTON: return DrawCheckBox(hdc, *rect, state);
    default: return FALSE;
  }
}
