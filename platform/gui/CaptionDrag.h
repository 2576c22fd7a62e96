#pragma once
// Moving a window by its caption (a press that hit-tests as HTCAPTION): the
// window follows the cursor by the press's offset until the left button is
// released. The mouse goes to a hidden window of the tracker's own meanwhile,
// so the window sees no client mouse messages. One drag at a time.
#include "platform/gui/WinDef.h"

// WM_NCLBUTTONDOWN on HTCAPTION, with the press's screen point.
void TrackCaptionDrag(HWND hwnd, POINT screenPt);
