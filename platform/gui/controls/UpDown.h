#pragma once
// The up-down control ("msctls_updown32"): a pair of arrow buttons that step
// a position within a range, usually shown in a buddy edit as an integer.
// A step first asks the parent with WM_NOTIFY UDN_DELTAPOS (which may change
// or refuse it), then moves the position and tells the parent with
// WM_VSCROLL SB_THUMBPOSITION; releasing the button or key sends
// SB_ENDSCROLL.
#include "platform/gui/Messages.h"

inline constexpr const char16_t* UPDOWN_CLASS = u"msctls_updown32";

// Styles. The buddy's text follows the position (UDS_SETBUDDYINT), in
// groups of three digits unless UDS_NOTHOUSANDS; UDS_ALIGNRIGHT moves the
// control onto the buddy's right edge, narrowing the buddy by its width;
// UDS_AUTOBUDDY takes the sibling before it in z-order as buddy; with
// UDS_ARROWKEYS the up and down keys in the buddy step too.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// wParam the buddy; answers the previous one.
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// wParam the lower limit, lParam the upper; the up arrow moves towards the
// upper one, which may be the smaller. The range starts as 100 to 0.
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
// wParam and lParam int* for the lower and upper limits (either null).
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
// lParam the position, kept within the range; answers the previous one.
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
// With UDS_SETBUDDYINT the position is first read from the buddy's text;
// lParam a BOOL* (or null) set when that text is no integer within the
// range (the position then stays, or is the nearest limit).
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

constexpr UINT UDN_DELTAPOS = 0U - 722U;

// UDN_DELTAPOS: the position and the step proposed; the parent may change
// iDelta, or answer nonzero to refuse the step.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// The two arrow buttons, the upper and lower halves of box; pressed is +1
// for the upper one held down, -1 for the lower, 0 for neither.
void DrawUpDownButtons(HDC hdc, const RECT& box, int pressed, bool enabled);
