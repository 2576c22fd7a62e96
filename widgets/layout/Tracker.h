#pragma once
// The inverted tracker of the splitters: a halftone pattern XORed over a
// rectangle of a window, so that drawing the same rectangle twice leaves the
// window as it was. It is drawn on the window's own device context, cut to its
// client area: our windows are all the tracker may cover.
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

namespace Qn::UI {

// rect in the window's client coordinates.
void InvertTracker(CWnd* wnd, const CRect& rect);

}  // namespace Qn::UI
