/*
 * Answers monitor questions from the backend's list, which the queries fetch anew. A handle is
 * only a position in that list, so one kept across a change of monitors may name a different one
 * or none. Point lookups, and window lookups that obtain a rectangle, go through MonitorFromRect,
 * which prefers the largest overlap and consults the flags only when there is none.
 */
#include "platform/gui/Monitor.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/gui/backend/Backend.h"
#include "platform/gui/Rect.h"
#include "platform/gui/Window.h"

namespace {

// Monitor handles are the monitor's index + 1.
HMONITOR HandleOf(size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

long long Area(const RECT& r) {
  return IsRectEmpty(&r) ? 0 : static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

// Right and bottom edges are exclusive, hence the + 1: for a monitor spanning 0 to 1920, x = 1920
// is one pixel away and x = 1919 is inside.
long long DistanceSquared(const RECT& r, POINT p) {
  const long long dx = p.x < r.left ? r.left - p.x : p.x >= r.right ? p.x - r.right + 1 : 0;
  const long long dy = p.y < r.top ? r.top - p.y : p.y >= r.bottom ? p.y - r.bottom + 1 : 0;
  return dx * dx + dy * dy;
}

}  // namespace

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  if (!rect) return nullptr;
  const auto monitors = GetBackend().Monitors();
  long long best = 0;
  size_t bestIndex = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    RECT overlap;
    IntersectRect(&overlap, rect, &monitors[i].monitor);
    // Strictly greater, so equal overlaps go to the lower index.
    if (Area(overlap) > best) {
      best = Area(overlap);
      bestIndex = i;
    }
  }
  if (best > 0) return HandleOf(bestIndex);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(PrimaryMonitorIndex(monitors));
  const POINT center = {(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
  long long nearest = LLONG_MAX;
  for (size_t i = 0; i < monitors.size(); ++i)
    if (DistanceSquared(monitors[i].monitor, center) < nearest) {
      nearest = DistanceSquared(monitors[i].monitor, center);
      bestIndex = i;
    }
  return HandleOf(bestIndex);
}

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  // One pixel wide and high, since an empty rectangle would overlap nothing.
  const RECT r = {pt.x, pt.y, pt.x + 1, pt.y + 1};
  return MonitorFromRect(&r, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  if (!GetWindowRect(hwnd, &r))
    return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(PrimaryMonitorIndex(GetBackend().Monitors()));
  // A window without area gets one pixel, so its position can still select a monitor.
  if (IsRectEmpty(&r)) r = {r.left, r.top, r.left + 1, r.top + 1};
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  const auto monitors = GetBackend().Monitors();
  // A null handle wraps around to the largest size_t and fails the range check below.
  const size_t index = reinterpret_cast<uintptr_t>(monitor) - 1;
  if (!info || index >= monitors.size()) return FALSE;
  info->rcMonitor = monitors[index].monitor;
  info->rcWork = monitors[index].work;
  info->dwFlags = index == PrimaryMonitorIndex(monitors) ? MONITORINFOF_PRIMARY : 0;
  // The caller sets cbSize beforehand; it alone tells whether szDevice exists to be written.
  if (info->cbSize >= sizeof(MONITORINFOEX)) {
    std::u16string name = u"\\\\.\\DISPLAY";
    for (char digit : std::to_string(index + 1)) name += static_cast<char16_t>(digit);
    auto* ex = static_cast<MONITORINFOEX*>(info);
    std::fill(std::begin(ex->szDevice), std::end(ex->szDevice), u'\0');
    // Copies at most CCHDEVICENAME - 1 characters, so the last zero remains as terminator.
    std::copy_n(name.begin(), std::min<size_t>(name.size(), CCHDEVICENAME - 1), ex->szDevice);
  }
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC, const RECT* clip, MONITORENUMPROC proc, LPARAM lParam) {
  const auto monitors = GetBackend().Monitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    RECT r = monitors[i].monitor;
    // The callback receives the clipped part, not the whole monitor.
    if (clip && !IntersectRect(&r, &r, clip)) continue;
    if (!proc(HandleOf(i), nullptr, &r, lParam)) return FALSE;
  }
  return TRUE;
}

RECT GetMonitorWorkArea(HWND hwnd) {
  // Starts zeroed, so the result is an empty rectangle if GetMonitorInfo fails.
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfo(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}
