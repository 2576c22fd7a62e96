/*
 * Alternates between asking the runner whether to go on and handling one message, so a requested
 * end takes effect between messages.
 */
#include "platform/gui/ModalLoop.h"

#include "platform/gui/Paint.h"

BOOL RunModalLoop(HWND hwnd, const ModalLoopOptions& options) {
  bool showPending = options.showOnIdle && !IsWindowVisible(hwnd);
  while (options.running()) {
    if (!IsWindow(hwnd)) return FALSE;
    MSG msg;
    if (showPending && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      showPending = false;
      ShowWindow(hwnd, SW_SHOWNORMAL);
      UpdateWindow(hwnd);
      // Starts over because showing and painting can run window code that ends the loop or
      // destroys the window.
      continue;
    }
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    if (options.preTranslate && options.preTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return TRUE;
}

void WakeModalLoop(HWND hwnd) { PostMessage(hwnd, WM_NULL, 0, 0); }
