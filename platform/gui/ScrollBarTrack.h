#pragma once
// Presses on the scroll bars in windows' frames. The window gets the
// WM_HSCROLL / WM_VSCROLL requests that a scroll bar control sends its
// parent (with lParam 0) and moves the position itself. One press is
// tracked at a time.
#include "platform/gui/controls/ScrollBarParts.h"

// WM_NCLBUTTONDOWN on HTHSCROLL or HTVSCROLL: the press's request, then the
// mouse and the repeat timer go to a hidden window of the tracker's own
// until the button is released, so the window sees no client mouse messages
// meanwhile.
void TrackWindowScrollBar(HWND hwnd, int hit, POINT screenPt);
// For a window that keeps the capture and passes the mouse on itself (a
// dropped combo box over its list). Begin answers false, and does nothing,
// when the hit is no bar or the bar has nothing to scroll.
bool BeginScrollTrack(HWND hwnd, int hit, POINT screenPt);
void MoveScrollTrack(POINT screenPt);
// The repeat timer's tick (kScrollRepeatTimer): the press's request again
// while the mouse stays on the part pressed.
void RepeatScrollTrack();
// SB_THUMBPOSITION after a drag, then SB_ENDSCROLL.
void EndScrollTrack();
// Puts the state of a drag of hwnd's bar into its values.
void AddScrollTrack(HWND hwnd, int bar, ScrollBarValues& values);
