// Mouse tracking. The hover message waits in the tracked window's thread's
// timer list, so it comes when due like a timer and goes with the window.
#include "platform/gui/MouseTracking.h"

#include <algorithm>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Thread.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"

namespace {

constexpr UINT kDefaultHoverTime = 400;
constexpr int kHoverSize = 4;  // the square the pointer may wander in while resting

struct Tracking {
  DWORD thread;
  HWND hwnd;
  DWORD flags;  // TME_HOVER, TME_LEAVE, TME_NONCLIENT
  UINT hoverTime;
  RECT hoverRect;      // on the screen
  uint64_t hoverDue;   // when the hover message comes
};

// One per thread, guarded by the window system's lock.
// Never destroyed, like the window system it belongs to: a backend thread may
// still follow the pointer while the process exits.
std::vector<Tracking>& AllTracking() {
  static auto* const all = new std::vector<Tracking>;
  return *all;
}

Tracking* FindTracking(DWORD thread) {
  auto& all = AllTracking();
  const auto it = std::find_if(all.begin(), all.end(), [&](const Tracking& t) { return t.thread == thread; });
  return it == all.end() ? nullptr : &*it;
}

bool Inside(const Tracking& t, HWND target, int hit) {
  return target == t.hwnd && ((t.flags & TME_NONCLIENT) ? hit != HTCLIENT : hit == HTCLIENT);
}

// A hover already given ends hover tracking.
void ForgetGivenHover(Tracking& t) {
  if ((t.flags & TME_HOVER) && GetClock().Milliseconds() >= t.hoverDue) t.flags &= ~TME_HOVER;
}

// Drops the window's waiting hover message and, when asked, waits a new one
// for the pointer resting at pt.
void ScheduleHover(Tracking& t, bool start, POINT pt, int hit) {
  const auto thread = FindThread(t.thread);
  if (!thread) return;
  TimerData hover{t.hwnd, 0, 0, 0, nullptr};
  if (start) {
    t.hoverRect = {pt.x - kHoverSize / 2, pt.y - kHoverSize / 2, pt.x + kHoverSize / 2 + 1, pt.y + kHoverSize / 2 + 1};
    t.hoverDue = hover.due = GetClock().Milliseconds() + t.hoverTime;
    if (t.flags & TME_NONCLIENT) {
      hover.message = WM_NCMOUSEHOVER;
      hover.wParam = static_cast<WPARAM>(hit);
      hover.lParam = MAKEPOINTLPARAM(pt.x, pt.y);
    } else {
      POINT client = pt;
      ScreenToClient(t.hwnd, &client);
      hover.message = WM_MOUSEHOVER;
      hover.wParam = MouseKeys();
      hover.lParam = MAKEPOINTLPARAM(client.x, client.y);
    }
  }
  std::lock_guard<std::mutex> guard(thread->mutex);
  std::erase_if(thread->timers, [&](const TimerData& d) { return d.hwnd == t.hwnd && d.message != WM_TIMER; });
  if (!start || !thread->alive) return;
  thread->timers.push_back(hover);
  thread->WakeLocked();
}

void Leave(const Tracking& t) {
  if (t.flags & TME_LEAVE) PostMessage(t.hwnd, (t.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

}  // namespace

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  const DWORD self = GetCurrentThreadId();
  const DWORD flags = track->dwFlags & (TME_HOVER | TME_LEAVE | TME_NONCLIENT);
  if (track->dwFlags & TME_QUERY) {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    Tracking* current = FindTracking(self);
    if (current) ForgetGivenHover(*current);
    const bool tracking = current && (current->flags & (TME_HOVER | TME_LEAVE));
    *track = {sizeof(TRACKMOUSEEVENT), tracking ? current->flags : 0u, tracking ? current->hwnd : nullptr,
              tracking ? current->hoverTime : 0u};
    return TRUE;
  }
  if (GetWindowThreadProcessId(track->hwndTrack, nullptr) != self) return FALSE;
  // Where the pointer is, as this thread's input sees it (asked before locking).
  const POINT pt = CursorPosition();
  int hit = HTCLIENT;
  HWND target = GetCapture();
  if (!target && (target = WindowFromPoint(pt)))
    hit = static_cast<int>(SendMessage(target, WM_NCHITTEST, 0, MAKEPOINTLPARAM(pt.x, pt.y)));

  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  Tracking* current = FindTracking(self);
  const auto same = [&] {
    return current && current->hwnd == track->hwndTrack &&
           (current->flags & TME_NONCLIENT) == (flags & TME_NONCLIENT);
  };
  if (track->dwFlags & TME_CANCEL) {
    if (!same()) return TRUE;
    if (flags & TME_HOVER) ScheduleHover(*current, false, {}, 0);
    current->flags &= ~(flags & (TME_HOVER | TME_LEAVE));
  } else {
    // A new window or area replaces what was tracked; the same one adds to it.
    if (current && !same()) {
      ScheduleHover(*current, false, {}, 0);
      current->flags = 0;
    }
    if (!current) {
      AllTracking().push_back({self, track->hwndTrack, 0, 0, {}, 0});
      current = &AllTracking().back();
    }
    current->hwnd = track->hwndTrack;
    current->flags = (current->flags & (TME_HOVER | TME_LEAVE)) | flags;
    if (!Inside(*current, target, hit)) {
      // Already outside: the leave comes at once and nothing is tracked.
      ScheduleHover(*current, false, {}, 0);
      Leave(*current);
      current->flags = 0;
    } else if (flags & TME_HOVER) {
      current->hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : track->dwHoverTime;
      ScheduleHover(*current, true, pt, hit);
    }
  }
  std::erase_if(AllTracking(), [](const Tracking& t) { return !(t.flags & (TME_HOVER | TME_LEAVE)); });
  return TRUE;
}

void FollowPointer(HWND target, int hit, POINT pt) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  auto& all = AllTracking();
  for (Tracking& t : all) {
    if (!FindWindowData(t.hwnd)) {
      t.flags = 0;
      continue;
    }
    ForgetGivenHover(t);
    if (!(t.flags & (TME_HOVER | TME_LEAVE))) continue;
    if (!Inside(t, target, hit)) {
      ScheduleHover(t, false, {}, 0);
      Leave(t);
      t.flags = 0;
    } else if ((t.flags & TME_HOVER) && !PtInRect(&t.hoverRect, pt)) {
      ScheduleHover(t, true, pt, hit);
    }
  }
  std::erase_if(all, [](const Tracking& t) { return !(t.flags & (TME_HOVER | TME_LEAVE)); });
}
