#pragma once
// LockWindowUpdate: one window at a time whose drawing is held back. While it
// is locked, device contexts of the window and of its descendants draw
// nothing, except those asked for with DCX_LOCKWINDOWUPDATE (how a tracker
// draws over a window it keeps still). The paint cycle itself goes on.
#include "platform/gui/WinDef.h"

// A window locks (FALSE when another one is locked or it is no window); null
// unlocks.
BOOL LockWindowUpdate(HWND hwnd);
// Whether hwnd or one of its ancestors is the locked window.
bool IsWindowUpdateLocked(HWND hwnd);

// Holds a window's drawing back for a scope: nothing when another window
// holds the lock.
class WindowUpdateGuard {
 public:
  explicit WindowUpdateGuard(HWND hwnd) : m_locked(LockWindowUpdate(hwnd) != FALSE) {}
  ~WindowUpdateGuard() {
    if (m_locked) LockWindowUpdate(nullptr);
  }
  WindowUpdateGuard(const WindowUpdateGuard&) = delete;
  WindowUpdateGuard& operator=(const WindowUpdateGuard&) = delete;

 private:
  bool m_locked;
};
