// Placement: SetWindowPos with its messages, z-order, showing, and finding
// the window under a point.
#include <algorithm>
#include <cstdint>

#include "platform/base/Thread.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"

namespace {

bool IsTopMost(const WindowData& w) { return (w.exStyle & WS_EX_TOPMOST) != 0; }

// Places a window in its parent's z-order, with the lock held. Top-level
// windows keep the topmost band above the others and their owned windows
// above themselves.
void PlaceInZOrder(WindowData& w, HWND after) {
  auto& list = SiblingList(w);
  std::erase(list, w.handle);
  if (!IsTopLevel(w)) {
    size_t at = 0;
    if (after == HWND_BOTTOM) at = list.size();
    else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
      const auto it = std::find(list.begin(), list.end(), after);
      at = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
    }
    list.insert(list.begin() + static_cast<ptrdiff_t>(at), w.handle);
    return;
  }
  if (after == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST || after == HWND_BOTTOM) w.exStyle &= ~WS_EX_TOPMOST;
  const auto bandEnd = [&] {
    size_t n = 0;
    while (n < list.size() && IsTopMost(*FindWindowData(list[n]))) ++n;
    return n;
  };
  size_t at;
  if (after == HWND_BOTTOM) {
    at = list.size();
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    at = IsTopMost(w) ? 0 : bandEnd();
  } else {
    const auto it = std::find(list.begin(), list.end(), after);
    at = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
    const size_t band = bandEnd();
    at = IsTopMost(w) ? std::min(at, band) : std::max(at, band);
  }
  list.insert(list.begin() + static_cast<ptrdiff_t>(at), w.handle);
  std::vector<HWND> owned;
  CollectOwned(w.handle, owned);
  if (owned.empty()) return;
  // Owned windows move just above the owner, keeping their own order.
  std::vector<HWND> ordered;
  for (HWND h : list)
    if (std::find(owned.begin(), owned.end(), h) != owned.end()) ordered.push_back(h);
  std::erase_if(list, [&](HWND h) { return std::find(owned.begin(), owned.end(), h) != owned.end(); });
  const auto self = std::find(list.begin(), list.end(), w.handle);
  list.insert(self, ordered.begin(), ordered.end());
}

RECT ParentClientRect(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  const WindowData* parent = w ? FindWindowData(w->parent) : nullptr;
  if (!parent) return {};
  if (IsTopLevel(*w)) return GetMonitorWorkArea(hwnd);
  return ClientBounds(*parent);
}

const WindowData* ChildAt(const WindowData& parent, POINT screenPt, const std::vector<HWND>& passed) {
  for (HWND h : parent.children) {
    const WindowData* c = FindWindowData(h);
    if (!(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
    if (std::find(passed.begin(), passed.end(), h) != passed.end()) continue;
    const RECT r = WindowScreenRect(*c);
    if (!PtInRect(&r, screenPt)) continue;
    const RECT client = ClientScreenRect(*c);
    if (PtInRect(&client, screenPt))
      if (const WindowData* deeper = ChildAt(*c, screenPt, passed)) return deeper;
    return c;
  }
  return nullptr;
}

}  // namespace

RECT WindowRectAt(int x, int y, int cx, int cy) {
  const int left = std::clamp(x, INT16_MIN, INT16_MAX);
  const int top = std::clamp(y, INT16_MIN, INT16_MAX);
  return {left, top, left + std::clamp(cx, 0, INT16_MAX), top + std::clamp(cy, 0, INT16_MAX)};
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  auto& ws = Windows();
  WINDOWPOS wp{};
  RECT oldRect;
  RECT oldClient;
  {
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w || hwnd == ws.desktop) return FALSE;
    oldRect = w->rect;
    oldClient = w->client;
  }
  wp = {hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = oldRect.left;
    wp.y = oldRect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = oldRect.right - oldRect.left;
    wp.cy = oldRect.bottom - oldRect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  flags = wp.flags;
  const RECT newRect = WindowRectAt(wp.x, wp.y, wp.cx, wp.cy);
  const bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                     (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  RECT newClient = oldClient;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    OffsetRect(&params.rgrc[2], oldRect.left, oldRect.top);
    params.lppos = &wp;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    newClient = params.rgrc[0];
    OffsetRect(&newClient, -newRect.left, -newRect.top);
  }

  bool wasVisible;
  bool nowVisible;
  bool topLevel;
  bool zChanged = false;
  HWND parent;
  RECT oldInParent = oldRect;
  {
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return FALSE;
    topLevel = IsTopLevel(*w);
    parent = w->parent;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    w->rect = newRect;
    w->client = newClient;
    if (topLevel && sized) w->surface = Surface::Create(newRect.right - newRect.left, newRect.bottom - newRect.top);
    if (!(flags & SWP_NOZORDER)) {
      const auto& list = SiblingList(*w);
      const std::vector<HWND> before = list;
      PlaceInZOrder(*w, insertAfter);
      zChanged = before != SiblingList(*w);
    }
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    nowVisible = (w->style & WS_VISIBLE) != 0;
    if (flags & SWP_FRAMECHANGED) w->frame = true;
    if (WindowData* top = TopLevelOf(w)) top->presentDue = true;
    BumpGeneration();
  }

  if (!(flags & SWP_NOREDRAW)) {
    const bool uncovered = wasVisible && (!nowVisible || moved || sized || zChanged);
    if (!topLevel && uncovered)
      RedrawWindow(parent, &oldInParent, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    const bool exposed = nowVisible && (!wasVisible || sized || (flags & SWP_FRAMECHANGED) ||
                                        (!topLevel && (moved || zChanged)));
    // The frame and background of what becomes visible are painted at once,
    // the client area when the queue gets to it.
    if (exposed)
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASENOW);
  }

  if (topLevel && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    if (nowVisible && !(flags & SWP_NOACTIVATE) && (!wasVisible || zChanged || !(flags & SWP_NOZORDER)))
      SetActiveWindow(hwnd);
    if (wasVisible && !nowVisible) ActivateAnotherWindow(hwnd);
  }
  // A window given its own size again hears no WM_SIZE, so a child that
  // tells its parent of its resizes cannot set off the parent's layout again.
  wp.flags = sized ? flags : flags | SWP_NOSIZE;
  wp.x = newRect.left;
  wp.y = newRect.top;
  wp.cx = newRect.right - newRect.left;
  wp.cy = newRect.bottom - newRect.top;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  DWORD style;
  RECT restore;
  bool restoreMaximized;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w) return FALSE;
    style = w->style;
    restore = w->restore;
    restoreMaximized = w->restoreMaximized;
  }
  const bool wasVisible = (style & WS_VISIBLE) != 0;
  const bool child = (style & WS_CHILD) != 0;
  // Maximised, or minimised from maximised: then restoring maximises again.
  const bool zoomed = (style & WS_MAXIMIZE) || ((style & WS_MINIMIZE) && restoreMaximized);
  if (cmd == SW_RESTORE && (style & WS_MINIMIZE) && zoomed) cmd = SW_SHOWMAXIMIZED;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE;
  if (child) flags |= SWP_NOZORDER | SWP_NOACTIVATE;
  DWORD newStyle = style;
  RECT placement{};
  bool place = false;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // A hidden child keeps no focus: it goes back to the parent, so the
      // child sees WM_KILLFOCUS (an in-place editor commits on it).
      if (child && GetFocus() == hwnd) SetFocus(GetParent(hwnd));
      return TRUE;
    case SW_SHOWNOACTIVATE:
      flags |= SWP_NOACTIVATE;
      break;
    case SW_SHOWNA:
      flags |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      newStyle = (style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      if (cmd != SW_SHOWMINIMIZED) flags |= SWP_NOACTIVATE;
      break;
    case SW_SHOWMAXIMIZED:
      if (!zoomed) {
        GetWindowRect(hwnd, &restore);
        if (child) MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<LPPOINT>(&restore), 2);
      }
      newStyle = (style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      placement = ParentClientRect(hwnd);
      place = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      if (zoomed) {
        placement = restore;
        place = true;
      }
      newStyle = style & ~(WS_MAXIMIZE | WS_MINIMIZE);
      break;
    default:
      break;
  }
  if (newStyle != style) {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    if (WindowData* w = FindWindowData(hwnd)) {
      w->style = newStyle;
      if (newStyle & WS_MAXIMIZE) w->restore = restore;
      w->restoreMaximized = (newStyle & WS_MINIMIZE) && zoomed;
      BumpGeneration();
    }
  }
  if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
  if (place) {
    flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    flags |= SWP_FRAMECHANGED;
  }
  SetWindowPos(hwnd, HWND_TOP, placement.left, placement.top, placement.right - placement.left,
               placement.bottom - placement.top, flags | SWP_SHOWWINDOW);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  return w && IsReallyVisible(*w);
}

BOOL IsIconic(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0; }

BOOL IsZoomed(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_MAXIMIZE) != 0; }

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND WindowFromPoint(POINT pt) { return WindowAtPoint(pt, {}); }

HWND WindowAtPoint(POINT pt, const std::vector<HWND>& passed) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  for (HWND h : DesktopData()->children) {
    const WindowData* w = FindWindowData(h);
    if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    if (std::find(passed.begin(), passed.end(), h) != passed.end()) continue;
    if ((w->exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT)) continue;
    const RECT r = WindowScreenRect(*w);
    if (!PtInRect(&r, pt)) continue;
    const RECT client = ClientScreenRect(*w);
    if (PtInRect(&client, pt))
      if (const WindowData* c = ChildAt(*w, pt, passed)) return c->handle;
    return h;
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(parent);
  if (!w) return nullptr;
  const RECT client = ClientBounds(*w);
  if (!PtInRect(&client, pt)) return nullptr;
  for (HWND h : w->children) {
    const WindowData* c = FindWindowData(h);
    if (PtInRect(&c->rect, pt)) return h;
  }
  return parent;
}
