#pragma once
// AnimateWindow: shows or hides a top-level window over a time of the
// program's clock, a frame every 10 ms, and returns once it is done. AW_BLEND
// fades it through the layered alpha; otherwise it slides in from (or out
// towards) the side its direction flags name, by its own width or height.
// FALSE, nothing done, for a window that is already shown (or hidden), for a
// slide without a direction, and for AW_BLEND with AW_CENTER.
#include <functional>

#include "platform/gui/Window.h"

constexpr DWORD AW_HOR_POSITIVE = 0x00000001;  // left to right
constexpr DWORD AW_HOR_NEGATIVE = 0x00000002;  // right to left
constexpr DWORD AW_VER_POSITIVE = 0x00000004;  // top to bottom
constexpr DWORD AW_VER_NEGATIVE = 0x00000008;  // bottom to top
constexpr DWORD AW_CENTER = 0x00000010;
constexpr DWORD AW_HIDE = 0x00010000;
constexpr DWORD AW_ACTIVATE = 0x00020000;
constexpr DWORD AW_SLIDE = 0x00040000;
constexpr DWORD AW_BLEND = 0x00080000;

BOOL AnimateWindow(HWND hwnd, DWORD time, DWORD flags);

// Called after each frame drawn with how much of the animation is done, in
// thousandths. A test on a simulated clock moves the clock here; without
// that, an animation on a clock that stands still ends after its time in
// real time.
using AnimationFrameHook = std::function<void(HWND hwnd, int permille)>;
void SetAnimationFrameHook(AnimationFrameHook hook);
