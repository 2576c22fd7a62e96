#pragma once
// The buttons at the right end of a caption. A window with WS_SYSMENU has a
// close button; with WS_MINIMIZEBOX or WS_MAXIMIZEBOX also the minimise and
// maximise buttons (the one whose box the style lacks shown greyed), the
// maximise button showing "restore" while the window is zoomed. A tool
// window's small caption has the close button only.
//
// A press on an enabled button draws it pushed and holds the mouse (in a
// hidden window of the tracker's own, so the window sees no client mouse
// messages); released over the button, the window gets the button's
// WM_SYSCOMMAND, released anywhere else nothing. One press at a time.
#include <vector>

#include "platform/gui/WinDef.h"

struct CaptionButton {
  int hit;       // HTCLOSE, HTMAXBUTTON or HTMINBUTTON
  UINT glyph;    // DFCS_CAPTIONCLOSE, _MAX, _RESTORE or _MIN
  bool enabled;
  RECT rect;  // in the coordinates of the caption given
};

// The buttons of a caption strip, right to left; none without WS_SYSMENU.
std::vector<CaptionButton> LayoutCaptionButtons(DWORD style, DWORD exStyle, const RECT& caption);
// The command of the button.
WPARAM CaptionButtonCommand(const CaptionButton& button);
// Paints the window's buttons into its window DC, the one being pressed
// pushed; the caption in window coordinates. Answers the left edge of the
// leftmost button (caption.right when there is none).
int DrawCaptionButtons(HWND hwnd, HDC hdc, const RECT& caption);

// WM_NCLBUTTONDOWN (or DBLCLK) on HTCLOSE, HTMINBUTTON or HTMAXBUTTON, with
// the press's screen point.
void TrackCaptionButton(HWND hwnd, int hit, POINT screenPt);
// WM_NCLBUTTONUP: input is routed as it comes, so a release that came
// before the tracker held the mouse went to the window; over the pressed
// button it completes the click.
void ReleaseCaptionButton(HWND hwnd, int hit, POINT screenPt);
