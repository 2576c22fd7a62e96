/*
 * Turns a press on a frame scroll bar into scroll requests to its window. BeginScrollTrack records
 * the press in one shared Track, MoveScrollTrack and RepeatScrollTrack send further requests from
 * it, and EndScrollTrack clears it and sends the closing ones. TrackWindowScrollBar drives these
 * through a hidden helper window that has the capture and the repeat timer. The Track is used only
 * under its lock, and messages go out after the lock is released, because their handlers may call
 * back into these functions.
 */
#include "platform/gui/ScrollBarTrack.h"

#include <mutex>

#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/NonClient.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/Timer.h"
#include "platform/gui/Window.h"

namespace {

struct Track {
  HWND hwnd = nullptr;  // none while no press is tracked
  int bar = SB_VERT;
  ScrollBarValues drag;   // dragging, trackPos and grab
  HWND helper = nullptr;  // holds the capture for TrackWindowScrollBar
};

std::mutex& TrackLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

Track& CurrentTrack() {
  static Track* track = new Track;
  return *track;
}

// Gives callers a copy, so that they can send messages without holding the lock.
Track TrackSnapshot() {
  std::lock_guard<std::mutex> guard(TrackLock());
  return CurrentTrack();
}

// The bar in screen coordinates.
RECT BarOnScreen(HWND hwnd, int bar) {
  RECT box = WindowScrollBarRect(hwnd, bar);
  RECT window;
  GetWindowRect(hwnd, &window);
  // The bar's rectangle is relative to the window's corner: a left edge of 180 in a window at 100
  // becomes 280 on the screen.
  OffsetRect(&box, window.left, window.top);
  return box;
}

void RequestWindowScroll(HWND hwnd, int bar, WORD code, int pos = 0) {
  SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

// The hidden window that holds the capture for TrackWindowScrollBar until
// the track ends; it is at the screen's origin, so its client coordinates
// are screen coordinates.
LRESULT CALLBACK TrackerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (wParam & MK_LBUTTON) MoveScrollTrack({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      else EndScrollTrack();  // the release went elsewhere
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: EndScrollTrack(); return 0;
    case WM_TIMER:
      if (wParam != kScrollRepeatTimer) break;
      RepeatScrollTrack();
      // The first tick comes after kScrollRepeatDelay; setting the same timer again changes it to
      // kScrollRepeatPeriod.
      SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatPeriod, nullptr);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LPCTSTR TrackerClass() {
  // The static initializer registers the class once, on first use, even when several threads
  // arrive together.
  static const ATOM atom = [] {
    const WNDCLASSEX wc = ControlClass(u"QnScrollTracker", TrackerProc, 0, 0, IDC_ARROW);
    return RegisterClassEx(&wc);
  }();
  (void)atom;
  return u"QnScrollTracker";
}

}  // namespace

bool BeginScrollTrack(HWND hwnd, int hit, POINT pt) {
  if (hit != HTVSCROLL && hit != HTHSCROLL) return false;
  // A press still being tracked gets its closing requests before the new one takes over the Track.
  EndScrollTrack();
  const int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  ScrollBarValues values = WindowScrollValues(hwnd, bar);
  const RECT box = BarOnScreen(hwnd, bar);
  if (ScrollsNothing(values) || !PtInRect(&box, pt)) return false;
  const WORD code = PressScrollBar(values, box, bar == SB_VERT, pt);
  {
    std::lock_guard<std::mutex> guard(TrackLock());
    // Stored before the request is sent, so a handler that asks for the bar's values already sees
    // this press.
    CurrentTrack() = {hwnd, bar, values};
  }
  // A press on the thumb scrolls nothing by itself, so the bar is only drawn again.
  if (code == SB_THUMBTRACK) DrawWindowScrollBar(hwnd, bar);
  else RequestWindowScroll(hwnd, bar, code);
  return true;
}

void MoveScrollTrack(POINT pt) {
  const Track track = TrackSnapshot();
  if (!track.hwnd || !track.drag.dragging || !IsWindow(track.hwnd)) return;
  ScrollBarValues values = WindowScrollValues(track.hwnd, track.bar);
  if (!DragScrollBar(values, BarOnScreen(track.hwnd, track.bar), track.bar == SB_VERT, pt)) return;
  {
    std::lock_guard<std::mutex> guard(TrackLock());
    // Written back first, so that WindowScrollValues reports the new drag position to the handler
    // of the request below.
    CurrentTrack().drag.trackPos = values.trackPos;
  }
  DrawWindowScrollBar(track.hwnd, track.bar);
  RequestWindowScroll(track.hwnd, track.bar, SB_THUMBTRACK, values.trackPos);
}

void RepeatScrollTrack() {
  const Track track = TrackSnapshot();
  if (!track.hwnd || !IsWindow(track.hwnd)) return;
  ScrollBarValues values = WindowScrollValues(track.hwnd, track.bar);
  // AddScrollTrack does not fill in the part pressed, so it is taken from the track here.
  values.pressed = track.drag.pressed;
  if (PressRepeats(values, BarOnScreen(track.hwnd, track.bar), track.bar == SB_VERT, CursorPosition()))
    RequestWindowScroll(track.hwnd, track.bar, values.pressed);
}

void EndScrollTrack() {
  Track track;
  {
    std::lock_guard<std::mutex> guard(TrackLock());
    track = CurrentTrack();
    // Cleared before anything is sent: the requests and the helper's destruction can lead back
    // here, and the second call then finds neither a window nor a helper to deal with.
    CurrentTrack() = {};
  }
  if (track.hwnd && IsWindow(track.hwnd)) {
    if (track.drag.dragging) RequestWindowScroll(track.hwnd, track.bar, SB_THUMBPOSITION, track.drag.trackPos);
    RequestWindowScroll(track.hwnd, track.bar, SB_ENDSCROLL);
    DrawWindowScrollBar(track.hwnd, track.bar);
  }
  if (track.helper) DestroyWindow(track.helper);
}

// Leaves the values alone unless the tracked press is on this very bar. WindowScrollValues calls
// this after releasing its own lock, so the two locks are not nested.
void AddScrollTrack(HWND hwnd, int bar, ScrollBarValues& values) {
  std::lock_guard<std::mutex> guard(TrackLock());
  const Track& track = CurrentTrack();
  if (track.hwnd != hwnd || track.bar != bar) return;
  values.dragging = track.drag.dragging;
  values.trackPos = track.drag.trackPos;
  values.grab = track.drag.grab;
}

void TrackWindowScrollBar(HWND hwnd, int hit, POINT pt) {
  if (!BeginScrollTrack(hwnd, hit, pt)) return;
  // Input is routed as it comes: a release that came before the capture
  // went to the window, and the press was a click.
  if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
    EndScrollTrack();
    return;
  }
  HWND helper = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, TrackerClass(), u"", WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr, nullptr, nullptr);
  if (!helper) {
    // Without a helper there is nothing to receive the release, so the track ends at once and the
    // press counts as a click.
    EndScrollTrack();
    return;
  }
  {
    std::lock_guard<std::mutex> guard(TrackLock());
    // Recorded before the capture is taken, so that an end of the track from then on also destroys
    // the helper.
    CurrentTrack().helper = helper;
  }
  SetCapture(helper);
  SetTimer(helper, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
}
