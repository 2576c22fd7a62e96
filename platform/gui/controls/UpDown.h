#pragma once
// The up-down control ("msctls_updown32"): a pair of arrow buttons that step
// a position within a range, usually shown in a buddy edit as an integer.
// A step first asks the parent with WM_NOTIFY UDN_DELTAPOS (which may change
// or refuse it), then moves the position and tells the parent with
// WM_VSCROLL SB_THUMBPOSITION (WM_HSCROLL with UDS_HORZ); releasing the
// button or key sends SB_ENDSCROLL. A held button or key steps faster as
// time passes, by the acceleration table (UDM_SETACCEL).
#include "platform/gui/Messages.h"

inline constexpr const char16_t* UPDOWN_CLASS = u"msctls_updown32";

// Styles. A step beyond either limit goes on from the other one
// (UDS_WRAP) instead of stopping there. The buddy's text follows the
// position (UDS_SETBUDDYINT), in groups of three digits unless
// UDS_NOTHOUSANDS; UDS_ALIGNRIGHT moves the control onto the buddy's right
// edge, narrowing the buddy by its width, and UDS_ALIGNLEFT onto its left
// edge, moving the buddy right by the width (the left edge wins when both
// are given); UDS_AUTOBUDDY takes the sibling before it in z-order as buddy;
// with UDS_ARROWKEYS the up and down keys in the buddy step too. UDS_HORZ
// puts the arrows side by side, pointing left and right: the right one steps
// towards the upper limit.
constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// wParam the buddy; answers the previous one.
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// wParam the number of UDACCEL entries, lParam the entries, in ascending
// order of nSec; answers FALSE (keeping the table) for none. A step nSec
// seconds or more into a held press moves by that entry's nInc; the first
// entry's nInc holds before any other is reached. The table starts as 1,
// then 5 after 2 seconds, then 20 after 5.
constexpr UINT UDM_SETACCEL = WM_USER + 107;
// wParam how many entries lParam has room for (lParam may be null); answers
// how many the table holds.
constexpr UINT UDM_GETACCEL = WM_USER + 108;
// wParam 10 or 16: the buddy shows the position in decimal, or as an
// unsigned hexadecimal "0x" with at least four upper-case digits, and is
// rewritten at once. Answers the previous base, or 0 (changing nothing)
// for any other base.
constexpr UINT UDM_SETBASE = WM_USER + 109;
constexpr UINT UDM_GETBASE = WM_USER + 110;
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

struct UDACCEL {
  UINT nSec;
  UINT nInc;
};
using LPUDACCEL = UDACCEL*;

enum class UpDownArrows { kVertical, kHorizontal };

// The two arrow buttons: the upper and lower halves of box, or with
// kHorizontal its right and left halves. pressed is +1 for the upper (right)
// one held down, -1 for the lower (left), 0 for neither.
void DrawUpDownButtons(HDC hdc, const RECT& box, int pressed, bool enabled,
                       UpDownArrows arrows = UpDownArrows::kVertical);
