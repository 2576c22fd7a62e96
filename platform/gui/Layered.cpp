// Layered window attributes; the screen composition reads them.
#include "platform/gui/WindowData.h"

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    // Both values are stored whatever the flags say; bits other than the two known ones are
    // dropped, so GetLayeredWindowAttributes does not report them.
    w->colorKey = key;
    w->alpha = alpha;
    w->layeredFlags = flags & (LWA_ALPHA | LWA_COLORKEY);
    if (!IsTopLevel(*w)) return TRUE;
  }
  // Reached with the lock released, and for a top-level window alone: a child keeps its attributes
  // stored and has returned above.
  PresentWindow(hwnd);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  if (key) *key = w->colorKey;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = w->layeredFlags;
  return TRUE;
}
