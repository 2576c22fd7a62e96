#include "platform/gui/WindowUpdateLock.h"

#include <mutex>

#include "platform/gui/Window.h"

namespace {

struct UpdateLock {
  std::mutex lock;
  HWND locked = nullptr;
};

UpdateLock& Lock() {
  static UpdateLock state;
  return state;
}

}  // namespace

BOOL LockWindowUpdate(HWND hwnd) {
  UpdateLock& state = Lock();
  std::lock_guard<std::mutex> guard(state.lock);
  if (!hwnd) {
    state.locked = nullptr;
    return TRUE;
  }
  if (!IsWindow(hwnd) || (state.locked && state.locked != hwnd && IsWindow(state.locked))) return FALSE;
  state.locked = hwnd;
  return TRUE;
}

bool IsWindowUpdateLocked(HWND hwnd) {
  HWND locked;
  {
    UpdateLock& state = Lock();
    std::lock_guard<std::mutex> guard(state.lock);
    locked = state.locked;
  }
  if (!locked || !hwnd) return false;
  return hwnd == locked || IsChild(locked, hwnd);
}
