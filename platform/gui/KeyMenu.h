#pragma once
// The keys that ask a top-level window for its menu, as WM_SYSCOMMAND
// SC_KEYMENU with the character in lParam (0 for none): Alt pressed and
// released with no other key between, F10, and Alt with a character. They
// come from the default processing of the focus window's keys, so a window
// that handles a key itself keeps it from the menu.
#include "platform/gui/WinDef.h"

// WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP or WM_SYSCHAR.
void FollowMenuKeys(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
