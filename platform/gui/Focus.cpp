// Enabling, activation, keyboard focus and mouse capture. Each thread keeps
// its own active, focus and capture windows.
#include <algorithm>

#include "platform/base/Thread.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WebEngine.h"
#include "platform/gui/WindowData.h"

namespace {

bool OwnedByCurrentThread(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  return w && w->thread == GetCurrentThreadId();
}

bool Within(HWND hwnd, HWND ancestor) { return hwnd && (hwnd == ancestor || IsChild(ancestor, hwnd)); }

}  // namespace

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    BumpGeneration();
  }
  if (!enable) {
    if (Within(GetFocus(), hwnd)) SetFocus(nullptr);
    if (Within(GetCapture(), hwnd)) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  return w && !(w->style & WS_DISABLED);
}

HWND SetFocus(HWND hwnd) {
  ThreadData& thread = CurrentThread();
  if (hwnd) {
    if (!OwnedByCurrentThread(hwnd)) return nullptr;
    HWND top = GetAncestor(hwnd, GA_ROOT);
    if (top != GetActiveWindow()) SetActiveWindow(top);
  }
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    old = thread.focus;
    if (old == hwnd) return old;
    // The focus moves before WM_KILLFOCUS, as on Windows: the losing window
    // already sees the new focus, and hiding itself there moves nothing.
    thread.focus = hwnd;
  }
  FollowFocus(old, hwnd);
  if (old && IsWindow(old)) {
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (GetFocus() != hwnd) return old;  // moved on by the message
  }
  if (hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  return CurrentThread().focus;
}

HWND SetActiveWindow(HWND hwnd) { return Activate(hwnd, ActivatedBy::kProgram); }

HWND Activate(HWND hwnd, ActivatedBy by) {
  ThreadData& thread = CurrentThread();
  if (hwnd) {
    hwnd = GetAncestor(hwnd, GA_ROOT);
    if (!OwnedByCurrentThread(hwnd)) return nullptr;
  }
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    old = thread.active;
    if (old == hwnd) return old;
  }
  if (old && IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, static_cast<WORD>(IsIconic(old))),
                reinterpret_cast<LPARAM>(hwnd));
  }
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    thread.active = hwnd;
    if (hwnd) Windows().foreground = hwnd;
  }
  if (hwnd) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, static_cast<WORD>(IsIconic(hwnd))),
                reinterpret_cast<LPARAM>(old));
    if (by == ActivatedBy::kProgram) GetBackend().ActivateTopLevel(hwnd);
  }
  // The focus does not stay in a window that is no longer active.
  HWND focus = GetFocus();
  if (focus && (!hwnd || !Within(focus, hwnd))) SetFocus(nullptr);
  return old;
}

HWND GetActiveWindow() {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  return CurrentThread().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  if (OwnedByCurrentThread(hwnd)) {
    SetActiveWindow(hwnd);
    return TRUE;
  }
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  Windows().foreground = GetAncestor(hwnd, GA_ROOT);
  return TRUE;
}

HWND GetForegroundWindow() {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  return Windows().foreground;
}

HWND SetCapture(HWND hwnd) {
  ThreadData& thread = CurrentThread();
  if (hwnd && !OwnedByCurrentThread(hwnd)) return nullptr;
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    old = thread.capture;
    thread.capture = hwnd;
  }
  if (old && old != hwnd && IsWindow(old))
    SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  ThreadData& thread = CurrentThread();
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    old = thread.capture;
    thread.capture = nullptr;
  }
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  return CurrentThread().capture;
}

void ActivateAnotherWindow(HWND leaving) {
  if (GetActiveWindow() != leaving) return;
  HWND next = nullptr;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(leaving);
    const auto usable = [&](const WindowData* c) {
      return c && c->handle != leaving && c->thread == GetCurrentThreadId() && (c->style & WS_VISIBLE) &&
             !(c->style & WS_DISABLED) && !c->destroying && c->owner != leaving;
    };
    if (w && usable(FindWindowData(w->owner))) {
      next = w->owner;
    } else {
      for (HWND h : DesktopData()->children)
        if (usable(FindWindowData(h))) {
          next = h;
          break;
        }
    }
  }
  SetActiveWindow(next);
}
