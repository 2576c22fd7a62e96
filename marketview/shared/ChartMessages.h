#pragma once
// The messages the NAV chart and the yield chart share: the toolbar's zoom
// and export messages (the NAV chart passes them on to the yield chart while
// it shows), what both send their parent, and the main window's command
// that opens the fund's page.
#include "platform/base/Types.h"

namespace Qn::MarketView {

inline constexpr UINT kZoomInMessage = 1096;
inline constexpr UINT kZoomOutMessage = 1097;
inline constexpr UINT kExportExcelMessage = 1825;
inline constexpr UINT kExportTextMessage = 1826;
inline constexpr UINT kExportClipboardMessage = 1827;
inline constexpr UINT kExportPictureMessage = 1872;
// To the parent: the Page keys, down and up, and the side switch (wParam 1 on).
inline constexpr UINT kPageKeyDownMessage = 1680;
inline constexpr UINT kPageKeyUpMessage = 1681;
inline constexpr UINT kSideFlagMessage = 1855;
inline constexpr UINT kSecurityPageCommand = 10401;

// Posts the fund page's command to the main window, if there is one.
void PostSecurityPageCommand();

}  // namespace Qn::MarketView
