#pragma once
// The control library's resources: its resource module, the texts that
// registration and hosts read, and the property page's dialog.
#include "platform/gui/WinDef.h"

namespace QNWebBrowserULib {

inline constexpr char16_t kControlTypeName[] = u"QNOCX.QNWebBrowserU";       // string 1
inline constexpr char16_t kPageTypeName[] = u"QNWebBrowserU Property Page";  // string 2
inline constexpr char16_t kPageCaption[] = u"常规";                          // string 200
inline constexpr UINT kPageDialogId = 200;

// The library's resource module, registered with its resources on first use.
HINSTANCE QNWebBrowserUModule();

}  // namespace QNWebBrowserULib
