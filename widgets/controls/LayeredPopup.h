#pragma once
// What the balloon tip and the information panel share: a layered pop-up
// owned by the main window whose colour key makes the parts of its frame it
// paints in that colour transparent, a position held inside a limit
// rectangle, and a client area painted through a memory DC.
#include <functional>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

namespace LayeredPopup {

// Makes the window, once, at (0, 0) with the size; false when it cannot.
bool Create(CWnd& wnd, LPCTSTR caption, CSize size, COLORREF key);
// Moves a position the window is about to take inside limit (a size change
// alone is left as it is).
void KeepInside(WINDOWPOS* pos, const RECT& limit, CSize size);
// Shows the window at pt with the size, on top and not activated.
void ShowAt(CWnd& wnd, CPoint pt, CSize size);
// Resizes a visible window in place; nothing for a hidden one.
void ResizeIfVisible(CWnd& wnd, CSize size);
// Hides the window where it is, without activating another.
void HideInPlace(CWnd& wnd);
// WM_PAINT: the client area filled with background, then draw(memory DC, client rectangle).
void PaintClient(CWnd& wnd, COLORREF background, const std::function<void(CDC*, const CRect&)>& draw);
// The bases' demonstration text: centred on one line in the toolkit's default font.
void DrawCentredText(CDC* dc, const CRect& rect, LPCTSTR text, COLORREF color);

}  // namespace LayeredPopup
