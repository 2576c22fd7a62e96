#pragma once
// Scroll bars the toolkit draws itself in any window's frame: thinner or
// thicker than the system's, flat with hot-tracked arrows and thumb, or drawn
// part by part by the parent through NM_SCROLLPARTDRAW. Installing subclasses
// the window (its state hangs on the property "CoolSBSubclassPtr"); the
// window keeps receiving WM_HSCROLL and WM_VSCROLL from its bars as from the
// system's, and its owner sets their values with SetCustomScrollInfo instead
// of SetScrollInfo. One bar of one window is pressed, dragged or hovered at
// a time in the whole process: the mouse capture keeps it that way.
#include "platform/base/HResult.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/controls/ControlMessages.h"

// Sent with WM_NOTIFY to the installed window's parent around and for each
// part of a bar it paints; the parent's answer 4 (CDRF_SKIPDEFAULT) to the
// bar's pre-paint record lets it draw every part itself.
constexpr UINT NM_SCROLLPARTDRAW = 0U - 4095U;

// Drawing stages.
constexpr DWORD CSB_PREPAINT = 0x00000001;
constexpr DWORD CSB_POSTPAINT = 0x00000002;
constexpr DWORD CSB_PARTPAINT = 0x00010001;
// Part codes, equal to the scroll codes sent for them.
constexpr int CSB_NONE = -1;
constexpr int CSB_LINEUP = 0;
constexpr int CSB_LINEDOWN = 1;
constexpr int CSB_PAGEUP = 2;
constexpr int CSB_PAGEDOWN = 3;  // also the whole track when no thumb shows
constexpr int CSB_THUMB = 5;
constexpr int CSB_CORNER = 32;  // the square between two bars, drawing only
// Part states.
constexpr UINT CSB_PRESSED = 0x01;
constexpr UINT CSB_DISABLED = 0x04;
constexpr UINT CSB_NORMAL = 0x20;
constexpr UINT CSB_HOT = 0x40;
// Bar styles.
constexpr int CSBS_NORMAL = 0;
constexpr int CSBS_FLAT = 1;
constexpr int CSBS_HOTTRACKED = 2;

// The part-drawing record. Its fields and their order are those of the
// record the parent expects; pointers are 64 bits wide here.
struct NMCSBCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rect;    // window coordinates; empty in the pre- and post-paint records
  DWORD uPart;  // part code (0 in the pre- and post-paint records)
  UINT uState;  // CSB_PRESSED, CSB_HOT, CSB_DISABLED or CSB_NORMAL (0 likewise)
  int nBar;     // SB_HORZ, SB_VERT, or SB_BOTH for the corner
};

// FALSE when already installed. Copies the platform bars' values, shows the
// bars whose style bits are set, and recalculates the frame.
BOOL InstallCustomScrollBars(HWND hwnd);
// E_FAIL when not installed. Runs by itself at WM_NCDESTROY.
HRESULT RemoveCustomScrollBars(HWND hwnd);
// Answers the bar's position (0 for a null info). Shows the bar when there
// is something to scroll or the mask has SIF_DISABLENOSCROLL, hides it
// otherwise. Not installed, or a bar other than SB_HORZ and SB_VERT: the
// platform's SetScrollInfo.
int SetCustomScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info);
// SB_HORZ, SB_VERT or SB_BOTH; only show == 1 shows. Not installed: the platform's ShowScrollBar.
BOOL ShowCustomScrollBar(HWND hwnd, int bar, BOOL show);
// bar 0 horizontal, 1 vertical. Sizes in pixels, or negative multiples of
// the system's; FALSE for 0, a size outside -8..256, or when not installed.
BOOL SetCustomScrollBarSize(HWND hwnd, int bar, int arrowLength, int thickness);
// CSBS_NORMAL, CSBS_FLAT or CSBS_HOTTRACKED for both bars; FALSE when not installed.
BOOL SetCustomScrollBarStyle(HWND hwnd, int style);
// The smallest thumb of both bars in pixels, -1 the default; FALSE when not installed.
BOOL SetCustomScrollMinThumb(HWND hwnd, int size);
