#pragma once
// User input as the backend (or a test) reports it. Mouse input goes to the
// window under the point, or to the capture; keys go to the focus of the
// foreground window's thread. Each becomes a message in that thread's input
// queue, after the hit test, the cursor and the activation a real click gives.
#include <functional>
#include <optional>

#include "platform/gui/WinDef.h"

using SHORT = int16_t;

// Where a key goes that the backend took from a widget of its own (a web
// page with the toolkit's focus) when our windows leave it to their default
// handling: back to that widget. Run at most once, on the thread that took
// the key.
using UnhandledKey = std::function<void()>;

// WM_MOUSEMOVE, WM_[LRM]BUTTONDOWN/UP or WM_MOUSEWHEEL (with wheelDelta) at a
// screen point. deviceTime is when the device gave the input, in
// milliseconds of the backend's own clock (the X server's wraps at 2^32):
// two presses that both carry it make a double click by those times, so
// that a busy program still sees the user's quick clicks as one; without
// it the time the input is injected counts.
void InjectMouse(UINT message, POINT screenPt, int wheelDelta = 0, std::optional<DWORD> deviceTime = {});
// The pointer went on to a window that is not ours.
void InjectPointerLeft(POINT screenPt);
// WM_KEYDOWN or WM_KEYUP of a virtual key (WM_SYSKEY* while VK_MENU is down).
// A key no window of ours can take (none has the focus) goes on at once.
void InjectKey(UINT message, UINT vk, UnhandledKey unhandled = {});
// A typed character, as an input method delivers it.
void InjectChar(WCHAR ch);
// The desktop gave the keyboard to one of our top-level windows, or to
// another application (null): the window's thread activates it, or the
// thread of our foreground window deactivates it, when it next looks for
// messages; the backend is not asked for that focus again. A backend that may hear of the desktop's focus after the program
// asked for an activation of its own passes `due`, which that thread asks
// first: false drops the activation, as the program's request decides.
void InjectActivation(HWND topLevel, std::function<bool()> due = {});
// The desktop destroyed the top-level window's own window (another client
// did, not the close it asks for): the window's thread destroys ours when it
// next looks for messages, as DestroyWindow would.
void InjectDestroyed(HWND topLevel);
// A focused control's caret, in its client coordinates: the input method
// shows what is being composed there.
void PlaceInputMethod(HWND hwnd, const RECT& caret);

// The MK_* flags of the mouse buttons, shift and control keys now down.
WPARAM MouseKeys();
POINT CursorPosition();
BOOL GetCursorPos(LPPOINT pt);
BOOL SetCursorPos(int x, int y);
// High bit: down; low bit: toggled (caps lock).
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
// The character a key gives with the current shift and control state; 0 for none.
WCHAR CharacterOfKey(UINT vk);
// Milliseconds within which a second click makes a double click.
UINT GetDoubleClickTime();
