/*
 * Runs a client area whose children each fill it entirely, with the active one raised to the top.
 * The window procedure turns the MDI messages into calls of Activate, which records the child,
 * sizes it and tells the losing and gaining children. The recorded handle can outlive its window,
 * so it is checked with IsOwnChild before it is relied on.
 */
#include "platform/gui/controls/MdiClient.h"

#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"

namespace {

struct MdiState {
  HWND active = nullptr;
};

bool IsOwnChild(HWND client, HWND child) { return child && ::IsWindow(child) && ::GetParent(child) == client; }

void FillClient(HWND client, HWND child) {
  RECT r;
  ::GetClientRect(client, &r);
  ::SetWindowPos(child, HWND_TOP, 0, 0, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
}

void Activate(HWND client, MdiState& state, HWND child) {
  if (!IsOwnChild(client, child))
    return;
  const HWND previous = IsOwnChild(client, state.active) ? state.active : nullptr;
  // Recorded before any message goes out, so a child that asks for the active window while
  // handling one gets the new answer.
  state.active = child;
  FillClient(client, child);
  // Activating the active child again still raises and resizes it, but sends no notice.
  if (previous == child)
    return;
  const LPARAM gaining = reinterpret_cast<LPARAM>(child);
  const WPARAM losing = reinterpret_cast<WPARAM>(previous);
  if (previous)
    ::SendMessage(previous, WM_MDIACTIVATE, losing, gaining);
  // The losing child's handler may have destroyed the new one.
  if (::IsWindow(child))
    ::SendMessage(child, WM_MDIACTIVATE, losing, gaining);
}

// The topmost child other than `except`.
HWND TopChild(HWND client, HWND except) {
  for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (child != except)
      return child;
  return nullptr;
}

void PaintBackground(HWND hwnd, HDC hdc) {
  RECT r;
  ::GetClientRect(hwnd, &r);
  ::FillRect(hdc, &r, ::GetSysColorBrush(COLOR_APPWORKSPACE));
}

LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  MdiState* state = ControlState<MdiState>(hwnd, message, wParam, lParam, result);
  if (!state)
    return result;
  switch (message) {
    case WM_MDIACTIVATE:
      Activate(hwnd, *state, reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_MDIGETACTIVE:
      if (!IsOwnChild(hwnd, state->active))
        state->active = nullptr;
      return reinterpret_cast<LRESULT>(state->active);
    case WM_MDIDESTROY: {
      const HWND child = reinterpret_cast<HWND>(wParam);
      if (!IsOwnChild(hwnd, child))
        return 0;
      ::DestroyWindow(child);
      // Destroying an inactive child leaves the active one alone; otherwise the topmost remaining
      // child takes over, and with none left Activate ignores the null.
      if (state->active == child || !IsOwnChild(hwnd, state->active)) {
        state->active = nullptr;
        Activate(hwnd, *state, TopChild(hwnd, child));
      }
      return 0;
    }
    case WM_MDINEXT:
      // With a single child there is no other to find, and nothing changes.
      Activate(hwnd, *state, TopChild(hwnd, IsOwnChild(hwnd, state->active) ? state->active : nullptr));
      return 0;
    case WM_SIZE:
      for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        ::GetClientRect(hwnd, &r);
        ::SetWindowPos(child, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_PAINT:
      return PaintControl(hwnd, PaintBackground);
    case WM_ERASEBKGND:
      // Claims the erasing as done, since WM_PAINT fills the background itself.
      return 1;
  }
  return ::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

WNDCLASSEX MdiClientClass() {
  return ControlClass(u"MDIClient", MdiClientProc, 0, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
