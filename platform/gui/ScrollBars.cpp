/*
 * Stores the scroll values of windows' frame bars in one process-wide map; for SB_CTL the calls
 * act on the control itself. The position and range functions are built on SetScrollInfo and
 * GetScrollInfo. A new range or page can lead SetScrollInfo to ShowScrollBar, which changes the
 * style bits and has the frame laid out again. The map is used only under its lock, which is
 * released before any message or redraw.
 */
#include "platform/gui/ScrollBars.h"

#include <map>
#include <mutex>

#include "platform/gui/MessageQueue.h"
#include "platform/gui/NonClient.h"
#include "platform/gui/Paint.h"
#include "platform/gui/ScrollBarTrack.h"
#include "platform/gui/Window.h"

namespace {

struct FrameBars {
  ScrollBarValues bars[2];  // SB_HORZ, SB_VERT
  // Lets GetScrollInfo go on answering for a bar that is hidden at the moment.
  bool known[2] = {false, false};  // set or shown once
};

// The values of the frame bars of every window that has set or shown one.
struct FrameBarStore {
  std::mutex lock;
  std::map<HWND, FrameBars> windows;
};

FrameBarStore& Bars() {
  static FrameBarStore* store = new FrameBarStore;  // windows may outlive static objects
  return *store;
}

bool IsFrameBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// The frame is drawn again at the next paint: a list that sets its bar for
// every item added draws it once.
void RedrawFrame(HWND hwnd) {
  // The empty rectangle adds none of the client area; the request is for the frame alone.
  const RECT none{};
  RedrawWindow(hwnd, &none, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}
DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }
bool Shows(HWND hwnd, int bar) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & StyleBit(bar)) != 0; }

// The bar indexes a two-element array, so the caller has to pass the IsFrameBar test first.
bool Known(HWND hwnd, int bar) {
  std::lock_guard<std::mutex> guard(Bars().lock);
  const auto found = Bars().windows.find(hwnd);
  return found != Bars().windows.end() && found->second.known[bar];
}

}  // namespace

ScrollBarValues WindowScrollValues(HWND hwnd, int bar) {
  ScrollBarValues values;
  {
    std::lock_guard<std::mutex> guard(Bars().lock);
    const auto found = Bars().windows.find(hwnd);
    if (found != Bars().windows.end()) values = found->second.bars[bar];
  }
  // Done outside the block above, so that the track's lock is not taken while the map's is held. A
  // window without an entry starts from default values.
  AddScrollTrack(hwnd, bar, values);
  return values;
}

void ForgetWindowScrollBars(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Bars().lock);
  // If the entry stayed, a later window given the same handle would begin with the old values.
  Bars().windows.erase(hwnd);
}

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info || !IsWindow(hwnd)) return 0;
  if (bar == SB_CTL)
    return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  if (!IsFrameBar(bar)) return 0;
  // Both results are worked out under the lock and used after it, because ShowScrollBar takes the
  // same lock and a std::mutex cannot be locked twice by one thread.
  int pos;
  bool needed;
  {
    std::lock_guard<std::mutex> guard(Bars().lock);
    // The first set creates the window's entry, with default values for the other bar.
    FrameBars& bars = Bars().windows[hwnd];
    bars.known[bar] = true;
    ScrollBarValues& values = bars.bars[bar];
    pos = ApplyScrollInfo(values, *info);
    needed = !ScrollsNothing(values);
  }
  // As on Windows, only a new range or page shows or hides the bar.
  const bool show = needed || (info->fMask & SIF_DISABLENOSCROLL);
  // ShowScrollBar has the frame laid out again, so a separate redraw is asked for only when the
  // bar's visibility stays as it is.
  if ((info->fMask & (SIF_RANGE | SIF_PAGE)) && show != Shows(hwnd, bar)) ShowScrollBar(hwnd, bar, show);
  else if (redraw) RedrawFrame(hwnd);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info || !IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (!IsFrameBar(bar) || (!Shows(hwnd, bar) && !Known(hwnd, bar))) return FALSE;
  ReadScrollInfo(WindowScrollValues(hwnd, bar), *info);
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  // Read before the change, since SetScrollInfo answers the new position; it is 0 for a frame bar
  // without values.
  const int old = GetScrollPos(hwnd, bar);
  const SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  if (!IsWindow(hwnd)) return FALSE;
  const SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  const BOOL known = GetScrollInfo(hwnd, bar, &info);
  // Written whatever the answer: a frame bar that is neither shown nor known gives FALSE and
  // leaves both at 0.
  if (min) *min = info.nMin;
  if (max) *max = info.nMax;
  return known;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD bits = 0;
  if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
  if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
  // No bit is set when the value is none of SB_HORZ, SB_VERT and SB_BOTH.
  if (!bits) return FALSE;
  {
    // A bar shown once keeps its values when hidden.
    std::lock_guard<std::mutex> guard(Bars().lock);
    FrameBars& bars = Bars().windows[hwnd];
    for (int b : {SB_HORZ, SB_VERT})
      if (bits & StyleBit(b)) bars.known[b] = true;
  }
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  const DWORD now = show ? style | bits : style & ~bits;
  // A bar already in the wanted state needs no new layout. If SB_BOTH is asked for and only the
  // vertical bar shows, the styles differ and the work goes on.
  if (now == style) return TRUE;
  SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(now));
  // SWP_FRAMECHANGED has the client area calculated again, so that it gives up or regains the
  // bar's space; the other flags keep place, size, order and activation.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}
