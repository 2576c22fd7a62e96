#pragma once
// The control library's resources: its resource module, the texts that
// registration and hosts read, and the property page's dialog.
#include "platform/gui/WinDef.h"

namespace QNWebBrowserULib {

inline constexpr char16_t kControlTypeName[] = u"QNOCX.QNWebBrowserU";       // string 1
inline constexpr char16_t kPageTypeName[] = u"QNWebBrowserU Property Page";  // string 2
inline constexpr char16_t kPageCaption[] = u"常规";                          // string 200
inline constexpr UINT kPageDialogId = 200;
// The page shown when a navigation fails (ErrorPage.h): an HTML resource, GBK text.
inline constexpr char16_t kErrorTemplateName[] = u"HTML_STD_ERROR";

// The library's resource module, registered with its resources on first use.
HINSTANCE QNWebBrowserUModule();

}  // namespace QNWebBrowserULib
