#pragma once
// The low-level keyboard hook: procedures that see every key event of our
// own input routing (InjectKey, which the toolkit's key events go through)
// before it is queued, and may swallow it. Each procedure runs on the thread
// that installed it; an event from another thread waits for that thread's
// answer, at most kKeyboardHookTimeoutMs, after which it passes on. The
// newest hook is asked first and decides; the older ones hear of the event
// only through CallNextHookEx.
#include "platform/gui/WinDef.h"

inline constexpr int WH_KEYBOARD_LL = 13;
inline constexpr int HC_ACTION = 0;

// KBDLLHOOKSTRUCT::flags.
inline constexpr DWORD LLKHF_EXTENDED = 0x01;
inline constexpr DWORD LLKHF_INJECTED = 0x10;
inline constexpr DWORD LLKHF_ALTDOWN = 0x20;
inline constexpr DWORD LLKHF_UP = 0x80;

inline constexpr unsigned kKeyboardHookTimeoutMs = 1000;

// What a low-level keyboard procedure gets in lParam; wParam is WM_KEYDOWN,
// WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP.
struct KBDLLHOOKSTRUCT {
  DWORD vkCode = 0;
  DWORD scanCode = 0;
  DWORD flags = 0;
  DWORD time = 0;
  ULONG_PTR dwExtraInfo = 0;
};
using PKBDLLHOOKSTRUCT = KBDLLHOOKSTRUCT*;
using LPKBDLLHOOKSTRUCT = KBDLLHOOKSTRUCT*;

// A nonzero answer swallows the event.
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Only WH_KEYBOARD_LL with threadId 0 (the hook sees all our input) is
// known; anything else, or a null procedure, answers null. The module is not used.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
// FALSE for a handle that is not (or no longer) installed.
BOOL UnhookWindowsHookEx(HHOOK hook);
// Passes the event to the hook installed before the one whose procedure is
// running (before `hook` outside a procedure); 0 when there is none.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// For the input routing: asks the hooks about a key event about to be
// queued; true when one swallowed it.
bool KeyboardHooksSwallow(UINT message, UINT vk, bool altDown);
