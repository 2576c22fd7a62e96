#pragma once
// The main window's messages, which the modules post to it and to its child
// frames.
#include "platform/base/Types.h"

namespace Qn::App {

// Posted to the main window: show the security whose id is in wParam (an id,
// never an object, so that a posted message outlives nothing). lParam 0.
inline constexpr UINT WM_SHOW_SECURITY = 1027;
// Posted to the main window: show the warning history.
inline constexpr UINT WM_SHOW_WARN_HISTORY = 1138;
// Posted to the main window: the fund-portfolio warning settings; when they
// are accepted the main window posts itself WM_CHECK_FUND_WARNINGS.
inline constexpr UINT WM_OPEN_FUND_WARN_SETTINGS = 1147;
// Sent to the main window before WM_SHOW_SECURITY; nothing is done with it.
inline constexpr UINT WM_MAIN_ACTIVITY_HINT = 1169;
// Posted by the main window to the open child frame of a command (wParam),
// which posts it on to its view.
inline constexpr UINT WM_FORWARD_SUBCOMMAND = 1629;
// Posted by a view to its child frame: show the menu text of the command
// (wParam) as the caption.
inline constexpr UINT WM_SET_FRAME_CAPTION = 1832;
inline constexpr UINT WM_CHECK_FUND_WARNINGS = 2226;
// Posted to the main window by the heartbeat: the connection to the server
// is lost (wParam 1) or the session is back (wParam 0). lParam 0.
inline constexpr UINT WM_CONNECTION_STATE = 2300;

// The page that shows a security.
inline constexpr UINT kSecurityPageCommand = 10401;
// The menu's commands of the warning history and the fund-portfolio warning settings.
inline constexpr UINT kWarnHistoryCommand = 13101;
inline constexpr UINT kFundWarnSettingsCommand = 13102;

}  // namespace Qn::App
