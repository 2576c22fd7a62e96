// Where the custom scroll bars and their parts lie.
#include <algorithm>
#include <utility>

#include "platform/base/MulDiv.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/trees/CustomScrollState.h"

namespace customscroll {

namespace {

// A size in pixels: negative values count the system size |n| times.
int Resolve(int value, int systemMetric) { return value < 0 ? -value * GetSystemMetrics(systemMetric) : value; }

// Ranges above this are too wide for a thumb of their own.
constexpr unsigned kWidestRange = 0x7FFFFFFE;

// Subtracting as unsigned keeps a span wider than int from overflowing: nMin -2000000000 and nMax
// 2000000000 give 4000000000, which ThumbOf can then compare with kWidestRange.
unsigned Range(const SCROLLINFO& si) { return static_cast<unsigned>(si.nMax) - static_cast<unsigned>(si.nMin); }

}  // namespace

int ArrowLength(const CustomScrollBarState& bar) {
  return Resolve(bar.arrowLength, bar.direction == SB_HORZ ? SM_CXHSCROLL : SM_CYVSCROLL);
}

int Thickness(const CustomScrollBarState& bar) {
  return Resolve(bar.thickness, bar.direction == SB_HORZ ? SM_CYHSCROLL : SM_CXVSCROLL);
}

// Swapping is its own inverse, so the same call turns a rectangle along the bar back into window
// coordinates, as PartRect does when painting.
RECT Along(const CustomScrollBarState& bar, RECT r) {
  if (bar.direction == SB_VERT) {
    std::swap(r.left, r.top);
    std::swap(r.right, r.bottom);
  }
  return r;
}

POINT Along(const CustomScrollBarState& bar, POINT p) {
  if (bar.direction == SB_VERT) std::swap(p.x, p.y);
  return p;
}

// Both bars stop short of each other when both show, which leaves the square that PaintCorner
// fills. A hidden bar counts as zero thick, so the other one then runs the full length inside the
// insets.
RECT BarRect(HWND hwnd, CustomScrollWindowState& st, int bar) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  const int vThick = st.vert.visible ? Thickness(st.vert) : 0;
  const int hThick = st.horz.visible ? Thickness(st.horz) : 0;
  RECT r{};
  if (bar == SB_HORZ) {
    r.bottom = window.bottom - st.insetBottom;
    r.top = r.bottom - hThick;
    r.left = window.left + st.insetLeft + (st.leftScrollBar ? vThick : 0);
    r.right = window.right - st.insetRight - (st.leftScrollBar ? 0 : vThick);
  } else {
    r.top = window.top + st.insetTop;
    r.bottom = window.bottom - st.insetBottom - hThick;
    if (st.leftScrollBar) {
      r.left = window.left + st.insetLeft;
      r.right = r.left + vThick;
    } else {
      r.right = window.right - st.insetRight;
      r.left = r.right - vThick;
    }
  }
  return r;
}

// The length is the page's share of the track, and the offset is the position's share of the room
// left over. For values 0 to 99, page 10, arrows of 17 and a bar from 0 to 134, the track is 100
// and the thumb 10 long (if minThumb is no larger); position 45 of 90 steps starts it at 17 + 45 =
// 62. A zero page gives a thumb as long as an arrow.
Thumb ThumbOf(const CustomScrollBarState& bar, int x0, int x1) {
  const SCROLLINFO& si = bar.info;
  const int arrow = ArrowLength(bar);
  const int track = x1 - x0 - 2 * arrow;
  const unsigned range = Range(si);
  int length = arrow;
  if (si.nPage != 0) {
    length = range > kWidestRange ? 0
                                  : std::max(MulDiv(static_cast<int>(si.nPage), track, static_cast<int>(range) + 1),
                                             bar.minThumb);
  }
  int offset = 0;
  if (range <= kWidestRange) {
    const int steps = static_cast<int>(range) - std::max(static_cast<int>(si.nPage), 1) + 1;
    offset = std::clamp(MulDiv(si.nPos - si.nMin, track - length, steps), 0, std::max(0, track - length));
  }
  return {length, x0 + arrow + offset};
}

int HitTestBar(const CustomScrollBarState& bar, const RECT& along, POINT pt) {
  if (pt.y < along.top || pt.y >= along.bottom) return CSB_NONE;
  const int length = along.right - along.left;
  int arrow = ArrowLength(bar);
  // A bar too short for both arrows is split between them, as PaintBar draws it: 31 pixels give 15
  // to each.
  if (2 * arrow >= length) arrow = length / 2;
  if (pt.x < along.left + arrow) return CSB_LINEUP;
  if (pt.x >= along.right - arrow) return CSB_LINEDOWN;
  const Thumb thumb = ThumbOf(bar, along.left, along.right);
  // A thumb filling the track leaves nothing to drag or page, so no part is hit between the
  // arrows.
  if (thumb.length >= length - 2 * ArrowLength(bar)) return CSB_NONE;
  if (pt.x >= thumb.start && pt.x < thumb.start + thumb.length) return CSB_THUMB;
  if (pt.x >= along.left + arrow && pt.x < thumb.start) return CSB_PAGEUP;
  if (pt.x >= thumb.start + thumb.length && pt.x < along.right - arrow) return CSB_PAGEDOWN;
  return CSB_NONE;
}

// With values 0 to 99, a page of 99 still scrolls by one step, while a page of 100 shows
// everything.
bool CanScroll(const CustomScrollBarState& bar) {
  const SCROLLINFO& si = bar.info;
  return si.nPage <= static_cast<unsigned>(si.nMax) && si.nMin < si.nMax && si.nMax != 0;
}

}  // namespace customscroll
