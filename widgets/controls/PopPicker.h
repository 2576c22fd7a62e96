#pragma once
// What the drop-down calendar and time pop-ups share: their window, where
// they go on the screen, and the owner's caption kept active while they hold
// the activation.
#include "platform/mfc/CWnd.h"

namespace PopPicker {

// The answer both pop-ups post: to themselves to close (wParam 0 cancelled,
// 1 chosen), and for a choice to their owner with the value in lParam.
constexpr UINT kAnswerMessage = WM_USER + 27;
// The child control's id.
constexpr int kControlId = 4097;

// Creates the hidden pop-up (WS_POPUP | WS_CLIPSIBLINGS, the button-face
// class) with the owner's window as parent; false when creation fails.
bool Create(CWnd& popup, CWnd* owner);
// The screen rectangle of the owner's top-level window, or the work area
// without an owner window or when that rectangle is empty.
CRect Bounds(CWnd* owner);
// A size at a point, moved inside the bounds horizontally (the left edge
// first) and, when asked, vertically (the top edge first).
CRect Place(CPoint pt, CSize size, const CRect& bounds, bool clampVertically);
// Shows the pop-up topmost at the rectangle and paints it at once.
void Show(CWnd& popup, const CRect& rect);
// WM_SIZE: the child control fills the client area.
void FillClient(CWnd& popup, CWnd& child);
// kAnswerMessage: the pop-up hides and passes a choice on to the owner.
void Answer(CWnd& popup, CWnd* owner, WPARAM wParam, LPARAM lParam);
// WM_PAINT: the client area in the button-face colour.
void PaintFace(CWnd& popup);
// Tells the owner's nearest non-child window to keep its active caption.
void KeepOwnerCaption(CWnd* owner);

}  // namespace PopPicker
