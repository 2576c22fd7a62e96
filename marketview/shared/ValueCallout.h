#pragma once
// The labelled marker of a series' extreme: an elbow line from the point to
// a framed box holding the text, on the side of the plot with room.
#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"

class CDC;

namespace Qn::MarketView {

void DrawValueCallout(const CString& text, const CRect& plot, CDC* dc, int x, int y);

}  // namespace Qn::MarketView
