#pragma once
// The default non-client area: borders by style, a caption with its
// buttons, client edges and the room of standard scroll bars, from outside in.
#include "platform/gui/WinDef.h"

struct FrameLayout {
  int border = 0;      // frame ring on each side
  int caption = 0;     // caption height below the top ring
  int edge = 0;        // client edge ring
  int vscroll = 0;     // width of the vertical scroll bar
  int hscroll = 0;     // height of the horizontal scroll bar
  bool leftScroll = false;
  bool thick = false;  // a sizing frame
};

FrameLayout LayoutFrame(DWORD style, DWORD exStyle);
// The client rectangle inside a window rectangle (same coordinates).
RECT ClientInside(const FrameLayout& layout, const RECT& window);

// The window's caption strip in window coordinates; empty when it has none.
RECT CaptionRect(HWND hwnd);
LRESULT DefNcCalcSize(HWND hwnd, WPARAM calcValidRects, LPARAM lParam);
LRESULT DefNcHitTest(HWND hwnd, POINT screenPt);
void DefNcPaint(HWND hwnd);
// A standard scroll bar (SB_HORZ, SB_VERT) of the frame in window
// coordinates, empty when the window shows none; drawing it now.
RECT WindowScrollBarRect(HWND hwnd, int bar);
void DrawWindowScrollBar(HWND hwnd, int bar);
