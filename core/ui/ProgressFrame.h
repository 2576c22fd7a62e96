#pragma once
// What the two progress windows share in making and painting their window;
// the hourglass window takes its font from here too.
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

namespace Qn::Core {

// The fonts of the progress windows: "宋体" with a character height of 12
// pixels, normal or bold.
void CreateProgressFont(CFont& font, bool bold);

// Creates the hidden, layered, fully opaque pop-up of the progress windows,
// 5 pixels wider and higher than its picture.
BOOL CreateProgressWindow(CWnd& wnd, SIZE picture);

// Stops the auto-hide and repaint timers and hides the window, when it exists.
void StopAndHide(CWnd& wnd);

// Invalidates the whole client area with erasing and paints at once, when
// the window exists.
void RepaintNow(CWnd& wnd);

// The timers of the progress windows.
constexpr UINT_PTR kAutoHideTimer = 11;
constexpr UINT_PTR kRepaintTimer = 12;
// The private message that removes complete items and repaints.
constexpr UINT kClearCompleteMessage = WM_USER + 3;

// Centres the window in the work area of the monitor that shows the
// application's main window (the primary monitor when there is none).
void CentreInMainWorkArea(CWnd& wnd);

// The size of a bitmap resource of the library; (0, 0) when it is missing.
SIZE CoreBitmapSize(UINT id);

// Fills the client area with a bitmap resource of the library as a tiling pattern.
void FillWithPicture(CDC& dc, const CRect& client, HBITMAP picture);

// The width of the filled part of a bar for a fraction, truncated to whole pixels.
int FilledWidth(const CRect& inner, double fraction);

// The fraction as a whole percent ("43%"), centred on one line in the bar.
void DrawPercent(CDC& dc, const CRect& inner, double fraction, CFont& bold, COLORREF color);

}  // namespace Qn::Core
