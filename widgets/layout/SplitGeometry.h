#pragma once
// What SplitterBar and SplitterBarWnd share: how a layout rectangle divides
// into a first pane, a bar and a second pane, where a hide button lies, how a
// bar and its hide buttons are drawn, the tips, and how a tracker's limit and
// its dropped place follow from the bar's settings. "vert" names a vertical
// bar (panes left and right, positions along x).
#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"

class CDC;

namespace Qn::UI::Split {

constexpr int kButtonLength = 30;

struct Panes {
  CRect first, bar, second;
};

// The edges of r along the bar's axis.
inline int& Near(CRect& r, bool vert) { return vert ? r.left : r.top; }
inline int& Far(CRect& r, bool vert) { return vert ? r.right : r.bottom; }
inline int Extent(const CRect& r, bool vert) { return vert ? r.Width() : r.Height(); }
// Half the bar width, at least 1.
inline int Half(int barWidth) { return barWidth < 2 ? 1 : barWidth / 2; }
// Whether r lacks width or height, as a hidden part does.
inline bool HasNoArea(const CRect& r) { return r.Width() <= 0 || r.Height() <= 0; }

// A layout rectangle as a bar takes it: normalised, and empty when wider or
// higher than 32767 pixels.
CRect NormalLayout(const CRect& rect);
// The position at a bar's first layout: the middle (at least the minimum)
// when the position is unset or beyond the extent.
int FirstPosition(int position, int extent, int min);

// forceHide 1 or 2 collapses that pane; a position that leaves no room for
// the bar gives the primary pane the whole layout.
Panes Divide(const CRect& layout, bool vert, int barWidth, int forceHide, int position, bool firstPrimary);
// A hide button offset pixels along the bar's length from its start.
CRect ButtonAt(const CRect& bar, bool vert, int offset);
// The centred button of modes 1 and 2 (button 1 or 2), empty on a bar too short.
void CentredButton(const CRect& bar, bool vert, int button, CRect& first, CRect& second);

void DrawBar(CDC* dc, const CRect& bar, bool vert, COLORREF color, bool style3d);
// collapsed: the button's pane is the collapsed one.
void DrawHideButton(CDC* dc, const CRect& button, bool vert, int which, bool collapsed);
CString TipText(bool vert, int forceHide, int button);

// Where the bar's middle may be dragged, in the layout's coordinates, before
// it is shrunk by half the bar width; empty when the minimum does not fit.
// A maximum not above the minimum limits nothing.
CRect TrackLimit(const CRect& layout, bool vert, int min, int max, bool firstPrimary);
// The position a dropped tracker gives, at most the extent less the bar.
int DroppedPosition(const CRect& tracker, const CRect& layout, bool vert, int barWidth, bool firstPrimary);

}  // namespace Qn::UI::Split
