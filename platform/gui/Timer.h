#pragma once
// Window timers on the program's replaceable clock: a due timer gives one
// WM_TIMER when the queue has nothing else, and its next period starts when
// that message is taken.
#include "platform/gui/WinDef.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// With a window: id names the timer (setting it again restarts it) and is
// answered. Without: a new id is made. 0 when hwnd belongs to another thread.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
