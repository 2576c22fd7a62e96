/*
 * Turns a bar's values into pixels and pixels back into values, without sending messages or
 * keeping state of its own. MeasureBar is the common base: drawing, pressing and dragging take
 * their geometry from it, so what is drawn and what is hit agree. A press on the thumb records the
 * grab offset, which later drags need to turn the pointer into a track position. Dragging changes
 * only trackPos; pos changes through ApplyScrollInfo, which also keeps the limits that the
 * geometry relies on.
 */
#include "platform/gui/controls/ScrollBarParts.h"

#include <algorithm>

#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// Lengths along the bar: its whole length, an arrow's, and the thumb's
// start and length (its start is the arrow's end when there is no room).
struct Geometry {
  int length;
  int arrow;
  int thumbStart;
  int thumbLength;
};

int Along(POINT pt, const RECT& bar, bool vertical) { return vertical ? pt.y - bar.top : pt.x - bar.left; }

// For a bar 200 long and 16 thick, range 0..99, page 10 and pos 45: the arrows take 16 each, the
// track is 168, the thumb 168 * 10 / 100 = 16, the room 152 and the highest position 90, so the
// thumb starts at 16 + 152 * 45 / 90 = 92.
Geometry MeasureBar(const ScrollBarValues& v, const RECT& bar, bool vertical, int pos) {
  Geometry g{};
  g.length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // On a short bar the arrows share the length: 20 long and 16 thick gives two arrows of 10 and no
  // track.
  g.arrow = std::min(thickness, g.length / 2);
  const int track = g.length - 2 * g.arrow;
  const int64_t span = int64_t{v.max} - v.min + 1;
  // The 64-bit products keep wide ranges from overflowing. A page of 0 gives a thumb as long as
  // the bar is thick; otherwise it is at least 8 pixels.
  g.thumbLength = v.page ? static_cast<int>(std::max<int64_t>(track * int64_t{v.page} / std::max<int64_t>(span, 1), 8))
                         : std::min(thickness, track);
  // Must follow the minimum of 8, or the thumb could outgrow a tiny track and make room negative.
  g.thumbLength = std::min(g.thumbLength, track);
  const int room = track - g.thumbLength;
  const int64_t range = int64_t{MaxScrollPos(v)} - v.min;
  g.thumbStart = g.arrow + (range > 0 ? static_cast<int>(room * (int64_t{pos} - v.min) / range) : 0);
  return g;
}

RECT Part(const RECT& bar, bool vertical, int start, int end) {
  if (vertical) return {bar.left, bar.top + start, bar.right, bar.top + end};
  return {bar.left + start, bar.top, bar.left + end, bar.bottom};
}

// The position whose thumb starts nearest to the pixel.
int PositionAt(const ScrollBarValues& v, const RECT& bar, bool vertical, int thumbStart) {
  // Thumb length and room do not depend on the position, so any position would do here.
  const Geometry g = MeasureBar(v, bar, vertical, v.min);
  const int room = g.length - 2 * g.arrow - g.thumbLength;
  if (room <= 0) return v.min;
  const int pixel = std::clamp(thumbStart - g.arrow, 0, room);
  // Adding room / 2 rounds to the nearest position: with room 152 and highest position 90, pixel
  // 77 gives (6930 + 76) / 152 = 46.
  return v.min + static_cast<int>((int64_t{pixel} * (int64_t{MaxScrollPos(v)} - v.min) + room / 2) / room);
}

}  // namespace

int MaxScrollPos(const ScrollBarValues& v) {
  // Pages 0 and 1 both leave max reachable; range 0..99 with page 10 stops at 90.
  return static_cast<int>(std::max<int64_t>(v.min, int64_t{v.max} - std::max<int64_t>(int64_t{v.page} - 1, 0)));
}

bool ScrollsNothing(const ScrollBarValues& v) { return MaxScrollPos(v) <= v.min; }

int ApplyScrollInfo(ScrollBarValues& v, const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    v.min = info.nMin;
    v.max = std::max(info.nMax, info.nMin);
  }
  if (info.fMask & SIF_PAGE) v.page = info.nPage;
  if (info.fMask & SIF_POS) v.pos = info.nPos;
  // Runs whatever the mask names, since a new range alone can make the old page or position
  // invalid. The page comes first because MaxScrollPos depends on it: range 0..9 with page 50
  // gives page 10 and position 0.
  v.page = static_cast<UINT>(std::min<int64_t>(v.page, int64_t{v.max} - v.min + 1));
  v.pos = std::clamp(v.pos, v.min, MaxScrollPos(v));
  return v.pos;
}

void ReadScrollInfo(const ScrollBarValues& v, SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    info.nMin = v.min;
    info.nMax = v.max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = v.page;
  if (info.fMask & SIF_POS) info.nPos = v.pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = v.dragging ? v.trackPos : v.pos;
}

void DrawScrollBar(HDC hdc, const ScrollBarValues& v, const RECT& bar, bool vertical) {
  // During a drag the thumb follows trackPos, even if the parent has not moved pos.
  const Geometry g = MeasureBar(v, bar, vertical, v.dragging ? v.trackPos : v.pos);
  const bool idle = ScrollsNothing(v);
  RECT track = Part(bar, vertical, g.arrow, g.length - g.arrow);
  FillRect(hdc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  const struct {
    RECT box;
    ArrowDirection direction;
  } arrows[] = {
      {Part(bar, vertical, 0, g.arrow), vertical ? ArrowDirection::kUp : ArrowDirection::kLeft},
      {Part(bar, vertical, g.length - g.arrow, g.length), vertical ? ArrowDirection::kDown : ArrowDirection::kRight}};
  for (auto arrow : arrows) {
    FillRect(hdc, &arrow.box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &arrow.box, EDGE_RAISED, BF_RECT);
    DrawArrowGlyph(hdc, arrow.box, arrow.direction, idle ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  }
  if (idle) return;
  RECT thumb = Part(bar, vertical, g.thumbStart, g.thumbStart + g.thumbLength);
  FillRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
}

void DrawArrowGlyph(HDC hdc, const RECT& box, ArrowDirection direction, int sysColor) {
  // Four lines narrowing by two pixels each, from the base to the tip.
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  for (int line = 0; line < 4; ++line) {
    // The half-open spans from..to are 7, 5, 3 and 1 pixels wide.
    const int from = -3 + line;
    const int to = 4 - line;
    RECT r{};
    switch (direction) {
      case ArrowDirection::kDown: r = {cx + from, cy - 1 + line, cx + to, cy + line}; break;
      case ArrowDirection::kUp: r = {cx + from, cy + 2 - line, cx + to, cy + 3 - line}; break;
      case ArrowDirection::kRight: r = {cx - 1 + line, cy + from, cx + line, cy + to}; break;
      case ArrowDirection::kLeft: r = {cx + 2 - line, cy + from, cx + 3 - line, cy + to}; break;
    }
    FillRect(hdc, &r, GetSysColorBrush(sysColor));
  }
}

WORD PressScrollBar(ScrollBarValues& v, const RECT& bar, bool vertical, POINT pt) {
  const Geometry g = MeasureBar(v, bar, vertical, v.pos);
  const int at = Along(pt, bar, vertical);
  // The tests run from the start of the bar to its end, so each relies on the earlier ones having
  // failed. Horizontal bars use the same codes, as SB_LINELEFT and the rest share these values.
  v.pressed = at < g.arrow                         ? SB_LINEUP
              : at >= g.length - g.arrow           ? SB_LINEDOWN
              : at < g.thumbStart                  ? SB_PAGEUP
              : at >= g.thumbStart + g.thumbLength ? SB_PAGEDOWN
                                                   : SB_ENDSCROLL;
  // SB_ENDSCROLL stands for no arrow or track part held, which also keeps PressRepeats false
  // during a drag.
  if (v.pressed != SB_ENDSCROLL) return v.pressed;
  v.dragging = true;
  v.trackPos = v.pos;
  v.grab = at - g.thumbStart;
  return SB_THUMBTRACK;
}

bool DragScrollBar(ScrollBarValues& v, const RECT& bar, bool vertical, POINT pt) {
  if (!v.dragging) return false;
  // Subtracting grab keeps the thumb from jumping to the pointer: taken at 97 with its start at
  // 92, it has grab 5, and a move to 102 asks for start 97.
  const int pos = PositionAt(v, bar, vertical, Along(pt, bar, vertical) - v.grab);
  if (pos == v.trackPos) return false;
  v.trackPos = pos;
  return true;
}

bool PressRepeats(const ScrollBarValues& v, const RECT& bar, bool vertical, POINT pt) {
  if (v.pressed == SB_ENDSCROLL) return false;
  // The press is tried on a copy because PressScrollBar writes to its values and would start a
  // drag once the thumb lies under the point.
  ScrollBarValues now = v;
  return PressScrollBar(now, bar, vertical, pt) == v.pressed;
}
