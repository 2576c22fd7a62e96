#pragma once
// The splitter bar of the pages that show charts below their table: a dark
// red 3D bar across the page, the table above it 300 pixels high, the charts
// below taking the rest and never less than 50 pixels.
#include "platform/mfc/CDC.h"

class CWnd;
class SplitterBarWnd;

namespace Qn::AM::UI {

inline constexpr int kPageSplitterPosition = 300;
inline constexpr int kLeastBelowPageSplitter = 50;

// Creates the bar as the page's child `id` between the two windows.
void CreatePageSplitter(SplitterBarWnd& bar, CWnd& page, UINT id, CWnd& upper, CWnd& lower, int hideButton);
// Shows the bar and lets it place both windows in the client rectangle,
// moving it up when 50 pixels or fewer would stay below it.
void LayOutPageSplitter(SplitterBarWnd& bar, const CRect& client);

}  // namespace Qn::AM::UI
