#pragma once
// Scroll bars by window: the bars in a window's frame (SB_HORZ, SB_VERT; the
// window system keeps their values and shows them with WS_HSCROLL and
// WS_VSCROLL), or a "ScrollBar" control itself (SB_CTL, through its SBM_*
// messages).
#include "platform/gui/controls/ScrollBarParts.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// Answers the new position. A frame bar whose range or page changes shows
// when there is something to scroll and hides when not, unless the mask has
// SIF_DISABLENOSCROLL, which shows it without a thumb instead.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
// FALSE for a frame bar the window neither shows nor has values for.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
// Answers the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
// Sets or clears WS_HSCROLL / WS_VSCROLL (both for SB_BOTH) and lays the
// frame out again; shows or hides a control.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

// Within the window system: the values of a frame bar (the thumb's drag
// included), and forgetting them when the window goes.
ScrollBarValues WindowScrollValues(HWND hwnd, int bar);
void ForgetWindowScrollBars(HWND hwnd);
