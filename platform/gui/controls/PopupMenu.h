#pragma once
// Native pop-up menus: a menu is a list of entries (text with a command id,
// a submenu, or a separator; grey, disabled and checked states) behind an
// HMENU. TrackPopupMenu shows it in a window of our own ("#32768") that
// never takes the focus or the activation, follows the mouse and the keys
// until an item is chosen, Escape is pressed or a click lands outside, and
// then posts WM_COMMAND with the chosen id to its owner (or answers the id
// with TPM_RETURNCMD).
#include "platform/gui/Window.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

// Sent to an open menu's window ("#32768"): answers the HMENU it shows.
constexpr UINT MN_GETHMENU = 0x01E1;

HMENU CreatePopupMenu();
// A submenu (MF_POPUP, its handle in idOrSubmenu) is destroyed with the menu.
// FALSE for a handle that is not a live menu.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCTSTR text);
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// -1 for a handle that is not a live menu.
int GetMenuItemCount(HMENU menu);
// Shows the menu with its corner at (x, y) as the alignment flags say, kept
// inside the work area, and tracks it. Answers the chosen id with
// TPM_RETURNCMD (0 for none); otherwise TRUE when an item was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
