#pragma once
// Scrolling a window's content, and how far a wheel notch scrolls.
#include "platform/gui/WinDef.h"

// SystemParametersInfo: the lines one wheel notch scrolls (3) into a UINT.
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;

// Scrolls the client area (or `rect`) by (dx, dy), limited to `clip`. The
// surface is not shifted: the scrolled area is invalidated and repaints.
// Without a rectangle the children move by (dx, dy) as well.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);
