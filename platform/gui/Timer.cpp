// Window timers on the program's clock.
#include <algorithm>
#include <cstdint>

#include "platform/base/Clock.h"
#include "platform/base/Thread.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"

namespace {

// An elapse of 0 becomes 10 milliseconds, and 0xFFFFFFFF becomes 0x7FFFFFFF.
UINT Clamp(UINT elapse) { return std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM); }

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd) {
    // Released at the end of this block, so the window lock and the thread's mutex are never held
    // together here.
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w || w->thread != GetCurrentThreadId()) return 0;
  }
  ThreadData& thread = CurrentThread();
  std::lock_guard<std::mutex> guard(thread.mutex);
  const uint64_t due = GetClock().Milliseconds() + Clamp(elapse);
  if (!hwnd) {
    // A timer without a window gets a fresh id unless it names one of its own.
    const auto mine = [&](UINT_PTR candidate) {
      return std::any_of(thread.timers.begin(), thread.timers.end(),
                         [&](const TimerData& t) { return !t.hwnd && t.id == candidate; });
    };
    // With no timers set, id 5 is replaced by 0x7FF0 and the next new timer gets 0x7FF1; passing
    // 0x7FF0 again restarts the first.
    if (!id || !mine(id)) {
      id = 0x7FF0;
      while (mine(id)) ++id;
    }
  }
  for (TimerData& t : thread.timers)
    if (t.hwnd == hwnd && t.id == id && t.message == WM_TIMER) {
      t = {hwnd, id, Clamp(elapse), due, proc};
      ++thread.wakeCount;
      return hwnd ? (id ? id : 1) : id;
    }
  thread.timers.push_back({hwnd, id, Clamp(elapse), due, proc});
  ++thread.wakeCount;
  // A window timer with id 0 answers 1, since 0 means failure; the stored id stays 0.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  ThreadData& thread = CurrentThread();
  std::lock_guard<std::mutex> guard(thread.mutex);
  const auto n = std::erase_if(thread.timers, [&](const TimerData& t) {
    // One-time messages such as mouse hover share this list and must survive.
    return t.hwnd == hwnd && t.id == id && t.message == WM_TIMER;
  });
  return n > 0;
}

bool TakeDueTimer(ThreadData& thread, const WindowFilter& filter, UINT filterMin, UINT filterMax, bool remove,
                  MSG* msg) {
  const uint64_t now = GetClock().Milliseconds();
  for (auto it = thread.timers.begin(); it != thread.timers.end(); ++it) {
    TimerData& t = *it;
    // The first match in list order wins, even if a later entry has been due for longer.
    if (t.due > now || !FilterAccepts(filter, t.hwnd) || !InRange(t.message, filterMin, filterMax)) continue;
    if (t.message != WM_TIMER) {
      *msg = {t.hwnd, t.message, t.wParam, t.lParam, 0, {0, 0}};
      if (remove) thread.timers.erase(it);
      return true;
    }
    *msg = {t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), 0, {0, 0}};
    // Counted from now, so missed periods merge: due at 100 with period 50 and taken at 180, it is
    // next due at 230. A mere peek leaves it due.
    if (remove) t.due = now + t.period;
    return true;
  }
  return false;
}

uint64_t NextTimerDue(const ThreadData& thread) {
  uint64_t due = UINT64_MAX;
  for (const TimerData& t : thread.timers) due = std::min(due, t.due);
  return due;
}
