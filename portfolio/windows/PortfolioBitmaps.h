#pragma once
// The Portfolio library's bitmaps, drawn by our own code and registered in
// its resource module (PortfolioModule) when the module is first asked for.
#include "platform/gui/WinDef.h"

namespace Qn::AM::UI {

// The navigation tree's images, 16 x 16 each in one 48 x 16 strip: an open
// group, a closed group, an item. The background is kTreeImageMask.
inline constexpr UINT IDB_AM_TREE = 6005;
inline constexpr int kTreeImageSide = 16;
inline constexpr COLORREF kTreeImageMask = RGB(255, 0, 255);

void RegisterPortfolioBitmaps(HINSTANCE module);

}  // namespace Qn::AM::UI
