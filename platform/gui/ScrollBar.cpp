// The scroll bar control: a range, a page and a position; clicks on its
// arrows and track and drags of its thumb become WM_HSCROLL / WM_VSCROLL
// requests to the parent, which moves the position itself.
#include <algorithm>

#include "platform/gui/ControlMessages.h"
#include "platform/gui/ControlSupport.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/GdiDraw.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// One per window, reached through the pointer in the window's extra bytes. The setters keep pos
// between min and MaxPos. trackPos counts only while dragging, so the thumb can follow the mouse
// before the parent has moved pos.
struct BarState {
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool dragging = false;
  int grab = 0;  // pixels between the press and the thumb's start
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool Vertical(HWND hwnd) { return (Style(hwnd) & SBS_VERT) != 0; }
BarState& State(HWND hwnd) { return *reinterpret_cast<BarState*>(GetWindowLongPtr(hwnd, 0)); }

// The highest position that still shows a full page: a range of 0 to 100 with page 10 gives 100 -
// 9 = 91. A page of 0 or 1 allows max itself.
int MaxPos(const BarState& st) { return std::max(st.min, st.max - std::max(static_cast<int>(st.page) - 1, 0)); }

// Lengths along the bar: its whole length, an arrow's, and the thumb's
// start and length (its start is the arrow's end when there is no room).
struct Geometry {
  int length;
  int arrow;
  int thumbStart;
  int thumbLength;
};

Geometry Measure(HWND hwnd, int pos) {
  const BarState& st = State(hwnd);
  RECT r;
  GetClientRect(hwnd, &r);
  Geometry g{};
  g.length = Vertical(hwnd) ? r.bottom : r.right;
  const int thickness = Vertical(hwnd) ? r.right : r.bottom;
  // The arrows are square until the bar is shorter than two of them, then they share its length:
  // thickness 16 and length 20 give arrows of 10 and no track.
  g.arrow = std::min(thickness, g.length / 2);
  const int track = g.length - 2 * g.arrow;
  const int span = st.max - st.min + 1;
  // With a page, the thumb takes the page's share of the track, but at least 8 pixels: track 200,
  // page 10 and range 0 to 99 give 200 * 10 / 100 = 20. Without a page it is as long as the bar is
  // thick.
  g.thumbLength = st.page ? std::max(track * static_cast<int>(st.page) / std::max(span, 1), 8) : std::min(thickness, track);
  g.thumbLength = std::min(g.thumbLength, track);
  const int room = track - g.thumbLength;
  const int range = MaxPos(st) - st.min;
  // Scales the position to the free room, in 64 bits because the product can exceed an int. With
  // room 180 and positions 0 to 90, position 45 puts the thumb 90 pixels after the arrow.
  g.thumbStart = g.arrow + (range > 0 ? static_cast<int>(int64_t{room} * (pos - st.min) / range) : 0);
  return g;
}

RECT Along(HWND hwnd, int start, int end) {
  RECT r;
  GetClientRect(hwnd, &r);
  if (Vertical(hwnd)) return {r.left, start, r.right, end};
  return {start, r.top, end, r.bottom};
}

void Paint(HWND hwnd, HDC hdc) {
  const BarState& st = State(hwnd);
  const Geometry g = Measure(hwnd, st.dragging ? st.trackPos : st.pos);
  RECT track = Along(hwnd, g.arrow, g.length - g.arrow);
  FillRect(hdc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  for (RECT box : {Along(hwnd, 0, g.arrow), Along(hwnd, g.length - g.arrow, g.length),
                   Along(hwnd, g.thumbStart, g.thumbStart + g.thumbLength)}) {
    FillRect(hdc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &box, EDGE_RAISED, BF_RECT);
  }
}

// Only the low 16 bits of the position fit in the message. While a drag lasts, the parent can get
// the full value with SBM_GETSCROLLINFO and SIF_TRACKPOS.
void Request(HWND hwnd, WORD code, int pos = 0) {
  SendMessage(GetParent(hwnd), Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
              MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(hwnd));
}

int Offset(HWND hwnd, LPARAM lParam) { return Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam); }

void OnButtonDown(HWND hwnd, LPARAM lParam) {
  BarState& st = State(hwnd);
  const Geometry g = Measure(hwnd, st.pos);
  const int at = Offset(hwnd, lParam);
  // WM_LBUTTONUP sends SB_ENDSCROLL only while this window has the capture, so it is taken before
  // any request goes to the parent.
  SetCapture(hwnd);
  if (at < g.arrow) Request(hwnd, SB_LINEUP);
  else if (at >= g.length - g.arrow) Request(hwnd, SB_LINEDOWN);
  else if (at < g.thumbStart) Request(hwnd, SB_PAGEUP);
  else if (at >= g.thumbStart + g.thumbLength) Request(hwnd, SB_PAGEDOWN);
  else {
    // A press on the thumb sends nothing yet; requests start when the mouse reaches another
    // position. Keeping grab stops the thumb from jumping to the pointer.
    st.dragging = true;
    st.trackPos = st.pos;
    st.grab = at - g.thumbStart;
  }
}

// The position whose thumb starts nearest to the pixel.
int PositionAt(HWND hwnd, int thumbStart) {
  const BarState& st = State(hwnd);
  // Only the arrow and the thumb's length are used from this, and neither depends on the position
  // passed.
  const Geometry g = Measure(hwnd, st.min);
  const int room = g.length - 2 * g.arrow - g.thumbLength;
  if (room <= 0) return st.min;
  const int pixel = std::clamp(thumbStart - g.arrow, 0, room);
  // The inverse of the scaling in Measure, with half the room added to round to the nearest: room
  // 180, positions 0 to 90 and pixel 45 give (4050 + 90) / 180 = 23.
  return st.min + static_cast<int>((int64_t{pixel} * (MaxPos(st) - st.min) + room / 2) / room);
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  BarState* state = ControlState<BarState>(hwnd, message, wParam, lParam, result);
  if (!state) return result;
  BarState& st = *state;
  switch (message) {
    case WM_PAINT: return PaintControl(hwnd, Paint);
    // Paint covers the whole bar, so erasing the background first would only make it flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, lParam); return 0;
    case WM_MOUSEMOVE:
      if (st.dragging) {
        const int pos = PositionAt(hwnd, Offset(hwnd, lParam) - st.grab);
        // Moves that stay on the same position send nothing, so the parent gets one request per
        // change.
        if (pos != st.trackPos) {
          st.trackPos = pos;
          InvalidateRect(hwnd, nullptr, FALSE);
          Request(hwnd, SB_THUMBTRACK, pos);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      const bool dragged = st.dragging;  // releasing the capture ends the drag
      ReleaseCapture();
      if (dragged) Request(hwnd, SB_THUMBPOSITION, st.trackPos);
      Request(hwnd, SB_ENDSCROLL);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_CAPTURECHANGED: st.dragging = false; return 0;
    case SBM_GETPOS: return st.pos;
    case SBM_SETPOS: {
      const int old = st.pos;
      st.pos = std::clamp(static_cast<int>(wParam), st.min, MaxPos(st));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case SBM_SETRANGE: {
      // Goes through SBM_SETSCROLLINFO so that the position is brought into the new range as well.
      SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
      SendMessage(hwnd, SBM_SETSCROLLINFO, FALSE, reinterpret_cast<LPARAM>(&info));
      return st.pos;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = st.min;
      if (lParam) *reinterpret_cast<int*>(lParam) = st.max;
      return 0;
    case SBM_SETSCROLLINFO: {
      const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
      if (info->fMask & SIF_RANGE) {
        st.min = info->nMin;
        // A maximum below the minimum is raised to it, which keeps the range valid for the clamp
        // below.
        st.max = std::max(info->nMax, info->nMin);
      }
      if (info->fMask & SIF_PAGE) st.page = std::min<UINT>(info->nPage, static_cast<UINT>(st.max - st.min + 1));
      if (info->fMask & SIF_POS) st.pos = info->nPos;
      // Needed even when only the range or page changed: at position 91 of 0 to 100, a new page of
      // 20 lowers the position to 81.
      st.pos = std::clamp(st.pos, st.min, MaxPos(st));
      if (wParam) InvalidateRect(hwnd, nullptr, FALSE);
      return st.pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
      if (info->fMask & SIF_RANGE) {
        info->nMin = st.min;
        info->nMax = st.max;
      }
      if (info->fMask & SIF_PAGE) info->nPage = st.page;
      if (info->fMask & SIF_POS) info->nPos = st.pos;
      if (info->fMask & SIF_TRACKPOS) info->nTrackPos = st.dragging ? st.trackPos : st.pos;
      return TRUE;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX ScrollBarClass() {
  // The extra bytes hold the BarState pointer. With CS_DBLCLKS the second of two quick presses
  // comes as WM_LBUTTONDBLCLK, which the procedure treats as another press.
  return ControlClass(u"ScrollBar", ScrollBarProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
