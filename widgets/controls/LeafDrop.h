#pragma once
// The end of a Ctrl-drag of a command tree's leaf: the window under the drop
// point hears WM_MENU_ITEM_DROPPED (1045) with the leaf's data and the screen
// point. Only the terminal's own windows are found, so nothing reaches
// another application; a drop over no window sends nothing.
#include "platform/mfc/CWnd.h"

constexpr UINT WM_MENU_ITEM_DROPPED = 1045;

// point is in the source window's client coordinates.
void SendLeafDropped(const CWnd& source, CPoint point, WPARAM data);
