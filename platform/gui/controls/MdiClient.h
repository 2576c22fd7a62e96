#pragma once
// "MDIClient": the client area of an MDI frame and the parent of its child
// frames. Every child is shown maximised, filling the client; the active
// child is on top. The client keeps the active child and activates the
// topmost remaining one when the active child goes.
#include "platform/gui/Window.h"

// wParam: the child; the client activates it (it must be the client's child).
constexpr UINT WM_MDIACTIVATE = 0x0222;
// wParam: the child; the client destroys it.
constexpr UINT WM_MDIDESTROY = 0x0221;
// Activates the topmost child that is not the active one (the remaining one
// after the active child was destroyed).
constexpr UINT WM_MDINEXT = 0x0224;
// The active child; null when there is none.
constexpr UINT WM_MDIGETACTIVE = 0x0229;

// A child frame gets WM_MDIACTIVATE with wParam = the child losing the
// activation and lParam = the child gaining it.
WNDCLASSEX MdiClientClass();
