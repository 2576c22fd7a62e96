#pragma once
// Messages: one queue per thread, posting, synchronous sending (also to the
// windows of other threads), retrieval and dispatch, and the quit request.
#include "platform/base/Thread.h"
#include "platform/gui/Window.h"

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// Null hwnd posts to the calling thread. FALSE when the window is gone.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE when the thread has no queue (it never used the window system).
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// A send to another thread's window waits until that thread has handled it
// (0 when the window or its thread goes away first); while it waits, the
// calling thread still handles the sends made to it.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage();

// Retrieval order: sends made to the thread, posted messages, input, the
// quit request, WM_PAINT, WM_TIMER. A filter of 0, 0 takes every number.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// 0 for WM_QUIT; waits otherwise.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL WaitMessage();
LRESULT DispatchMessage(const MSG* msg);
// Posts WM_CHAR (WM_SYSCHAR) for a key-down that gives a character.
BOOL TranslateMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
DWORD GetMessagePos();
LONG GetMessageTime();

constexpr bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}
