#pragma once
// The inverted tracker of the splitters: a halftone pattern XORed over a
// rectangle of a window, so that drawing the same rectangle twice leaves the
// window as it was. It is drawn on the screen's device context, cut to the
// window's client area, so it shows over the window's children.
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

namespace Qn::UI {

// rect in the window's client coordinates.
void InvertTracker(CWnd* wnd, const CRect& rect);
// Inverts rect (in dc's coordinates) with the halftone pattern.
void InvertHalftone(HDC dc, const CRect& rect);

// A dragged tracker, in screen coordinates: the range the cursor may drag it
// in, where it is drawn, where it was last drawn, and the last cursor point.
struct TrackerDrag {
  CRect limit;
  CRect tracker;
  CRect last;
  CPoint lastPoint;

  // Moves the tracker along the axis (x for vert) by the cursor's change while
  // the cursor lies strictly inside the limit; true when it moved, and the
  // caller then draws the tracker, erases the last one and calls Moved.
  bool Follow(CPoint screen, bool vert);
  void Moved() { last = tracker; }
};

}  // namespace Qn::UI
