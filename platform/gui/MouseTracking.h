#pragma once
// Mouse leave and hover tracking: a window asks to be told once when the
// pointer leaves it (WM_MOUSELEAVE) or rests on it (WM_MOUSEHOVER), in its
// client area or, with TME_NONCLIENT, its frame. Each thread tracks one window.
#include "platform/gui/WinDef.h"

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
// The common controls' name for the same.
inline BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT track) { return TrackMouseEvent(track); }

// Input reports every mouse event: the window it goes to (null for none)
// with its hit-test code, and the pointer on the screen.
void FollowPointer(HWND target, int hit, POINT screenPt);
