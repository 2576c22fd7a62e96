// The keyboard hook of the indicator trees' drags: while the mouse carries
// indicators, the keys that would switch away from the window (Alt+Tab,
// Alt+Esc, Ctrl+Esc, the Windows keys) do nothing. It sees only the input
// of our own windows.
#include "parampanel/picker/IndicatorTreeCtrl.h"
#include "platform/gui/Input.h"
#include "platform/gui/KeyboardHook.h"

namespace {

// One for every tree of the library, on the thread that installed it.
HHOOK g_indicatorTreeHook = nullptr;

bool SwitchesAway(const KBDLLHOOKSTRUCT& key) {
  const bool alt = (key.flags & LLKHF_ALTDOWN) != 0;
  const bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
  switch (key.vkCode) {
    case VK_TAB: return alt;
    case VK_ESCAPE: return alt || ctrl;
    case VK_LWIN:
    case VK_RWIN: return true;
    default: return false;
  }
}

}  // namespace

void IndicatorTreeCtrl::InstallKeyboardHook() {
  if (!g_indicatorTreeHook) g_indicatorTreeHook = SetWindowsHookEx(WH_KEYBOARD_LL, KeyboardProc, nullptr, 0);
}

void IndicatorTreeCtrl::RemoveKeyboardHook() {
  if (!g_indicatorTreeHook) return;
  UnhookWindowsHookEx(g_indicatorTreeHook);
  g_indicatorTreeHook = nullptr;
}

LRESULT CALLBACK IndicatorTreeCtrl::KeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  const bool keyEvent = wParam == WM_KEYDOWN || wParam == WM_KEYUP || wParam == WM_SYSKEYDOWN || wParam == WM_SYSKEYUP;
  if (code == HC_ACTION && keyEvent && SwitchesAway(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam))) return 1;
  return CallNextHookEx(g_indicatorTreeHook, code, wParam, lParam);
}
