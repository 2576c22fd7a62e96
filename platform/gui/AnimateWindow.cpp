#include "platform/gui/AnimateWindow.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/gui/Paint.h"
#include "platform/gui/WindowStyles.h"

namespace {

constexpr uint64_t kFrameMs = 10;

AnimationFrameHook& FrameHook() {
  static AnimationFrameHook hook;
  return hook;
}

// Where the window stands at a point of the slide: its own place moved
// towards the side it comes from, less as the slide goes on.
POINT SlideOffset(DWORD flags, SIZE size, int shownPermille) {
  const int away = 1000 - shownPermille;
  POINT offset{0, 0};
  // Showing, the window comes from the side opposite its direction; hiding, it goes towards it.
  const int sign = (flags & AW_HIDE) ? 1 : -1;
  if (flags & AW_HOR_POSITIVE) offset.x = sign * size.cx * away / 1000;
  if (flags & AW_HOR_NEGATIVE) offset.x = -sign * size.cx * away / 1000;
  if (flags & AW_VER_POSITIVE) offset.y = sign * size.cy * away / 1000;
  if (flags & AW_VER_NEGATIVE) offset.y = -sign * size.cy * away / 1000;
  return offset;
}

// Waits for the next frame on the program's clock; false once the animation
// has taken its whole time in real time (a clock that stands still).
bool WaitFrame(uint64_t frameEnd, std::chrono::steady_clock::time_point realEnd) {
  while (GetClock().Milliseconds() < frameEnd) {
    if (std::chrono::steady_clock::now() >= realEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

void SetAnimationFrameHook(AnimationFrameHook hook) { FrameHook() = std::move(hook); }

BOOL AnimateWindow(HWND hwnd, DWORD time, DWORD flags) {
  if (!IsWindow(hwnd)) return FALSE;
  const bool hide = (flags & AW_HIDE) != 0;
  const bool blend = (flags & AW_BLEND) != 0;
  const DWORD directions = AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE | AW_VER_NEGATIVE;
  if ((IsWindowVisible(hwnd) != FALSE) != hide) return FALSE;
  if (blend ? (flags & AW_CENTER) != 0 : !(flags & (directions | AW_CENTER))) return FALSE;

  RECT home;
  GetWindowRect(hwnd, &home);
  const SIZE size{home.right - home.left, home.bottom - home.top};
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE));
  COLORREF key = 0;
  BYTE alpha = 255;
  DWORD layered = 0;
  if (blend) {
    GetLayeredWindowAttributes(hwnd, &key, &alpha, &layered);
    SetWindowLongPtr(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle | WS_EX_LAYERED));
  }
  const UINT quiet = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  auto frame = [&](int permille) {
    const int shown = hide ? 1000 - permille : permille;
    if (blend) {
      SetLayeredWindowAttributes(hwnd, key, static_cast<BYTE>(255 * shown / 1000), (layered & LWA_COLORKEY) | LWA_ALPHA);
    } else {
      const POINT offset = SlideOffset(flags, size, shown);
      SetWindowPos(hwnd, nullptr, home.left + offset.x, home.top + offset.y, 0, 0, quiet);
    }
  };

  frame(0);
  if (!hide) ShowWindow(hwnd, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
  const uint64_t start = GetClock().Milliseconds();
  const auto realEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(time);
  uint64_t drawnAt = start;  // the clock when the last frame was drawn
  for (int permille = 0;;) {
    UpdateWindow(hwnd);
    if (FrameHook()) FrameHook()(hwnd, permille);
    if (permille >= 1000 || !IsWindow(hwnd)) break;
    const bool onTime = WaitFrame(drawnAt + kFrameMs, realEnd);
    drawnAt = GetClock().Milliseconds();
    const uint64_t elapsed = drawnAt - start;
    permille = !onTime || time == 0 ? 1000 : static_cast<int>(std::min<uint64_t>(1000, elapsed * 1000 / time));
    frame(permille);
  }
  if (!IsWindow(hwnd)) return TRUE;
  if (hide) ShowWindow(hwnd, SW_HIDE);
  if (blend) {
    SetLayeredWindowAttributes(hwnd, key, alpha, layered);
    SetWindowLongPtr(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
  } else {
    SetWindowPos(hwnd, nullptr, home.left, home.top, 0, 0, quiet);
  }
  return TRUE;
}
