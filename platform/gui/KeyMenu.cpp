#include "platform/gui/KeyMenu.h"

#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace {

// VK_MENU or VK_F10 while it is the last key pressed; 0 otherwise. Keys go to
// the windows of the focus's thread, one at a time.
thread_local UINT t_menuKeyAlone = 0;

void AskForMenu(HWND hwnd, WCHAR ch) {
  if (HWND top = GetAncestor(hwnd, GA_ROOT)) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ch);
}

}  // namespace

void FollowMenuKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto vk = static_cast<UINT>(wParam);
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      t_menuKeyAlone = vk == VK_MENU || vk == VK_F10 ? vk : 0;
      return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool alone = vk == t_menuKeyAlone;
      t_menuKeyAlone = 0;
      if (alone) AskForMenu(hwnd, 0);
      return;
    }
    case WM_SYSCHAR:
      // Alt+Space and the control characters are no mnemonics.
      if ((lParam & (1 << 29)) && wParam > u' ') AskForMenu(hwnd, static_cast<WCHAR>(wParam));
      return;
  }
}
