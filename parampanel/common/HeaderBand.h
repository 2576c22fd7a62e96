#pragma once
// The header band of the calculation windows: a strip of the non-client
// area above the client area, separated from it by a two-pixel sunken line,
// in which the window writes its title. The window makes the room itself
// (WM_NCCALCSIZE) and paints the band after the default non-client
// painting (WM_NCPAINT).
#include <functional>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"
#include "platform/mfc/CRect.h"

class CDC;
class CWnd;

// Paints into the window's DC, outside its client area: the sunken line in
// the two rows right above the client area over the whole window width (its
// lower row ends in `panel`), then the band from the window's top edge to the
// line, by drawHeader, in window coordinates.
void PaintHeaderBand(CWnd& wnd, COLORREF panel, const std::function<void(CDC*, const CRect&)>& drawHeader);

// Fills the band with `fill` and writes `title` in black in the calculation
// font, inset 4 pixels, single line, vertically centred.
void DrawHeaderTitle(CDC* dc, const CRect& rect, COLORREF fill, const CString& title, UINT extraFormat = 0);
