#pragma once
// The portfolio windows' private messages: the frame, the information strip,
// the work window, the pages, their grids and the dialogs talk only through
// these. The numbers are the contract. 0x484 to 0x496 are also the command
// ids of the grids' right-button menus: a grid sends the chosen id to its data
// window, which sends it on to its page.
#include "platform/base/Types.h"

namespace Qn::AM::UI {

inline constexpr UINT WM_AM_CASH_IN = 0x484;
inline constexpr UINT WM_AM_CASH_OUT = 0x485;
inline constexpr UINT WM_AM_BUY = 0x486;
inline constexpr UINT WM_AM_SELL = 0x487;
inline constexpr UINT WM_AM_BATCH_INPUT = 0x488;
inline constexpr UINT WM_AM_IMPORT_PORTFOLIO = 0x489;
inline constexpr UINT WM_AM_FUND_SUBSCRIBE = 0x48A;
inline constexpr UINT WM_AM_FUND_PURCHASE = 0x48B;
inline constexpr UINT WM_AM_FUND_REDEEM = 0x48C;
inline constexpr UINT WM_AM_DELETE_RECORD = 0x48D;
inline constexpr UINT WM_AM_MODIFY_RECORD = 0x48E;
inline constexpr UINT WM_AM_IMPORT_RECORDS = 0x48F;
// Recalculate from the account's last stored state, then reload.
inline constexpr UINT WM_AM_REFRESH = 0x490;
// The page's full recalculation.
inline constexpr UINT WM_AM_RECALCULATE = 0x491;
inline constexpr UINT WM_AM_AUTO_REFRESH_SETTINGS = 0x494;
inline constexpr UINT WM_AM_INTEREST_DISPLAY_SETTINGS = 0x495;
inline constexpr UINT WM_AM_DISPLAY_SETTINGS = 0x496;
// The range of grid menu commands that data windows pass on to their pages.
inline constexpr UINT kFirstGridCommand = WM_AM_CASH_IN;
inline constexpr UINT kLastGridCommand = WM_AM_DISPLAY_SETTINGS;

// Sent to a page it shows (and by a page to its data window): reload.
inline constexpr UINT WM_AM_PAGE_SHOW = 0x3401;
// Sent by the strip to the frame after a user or account change: the work
// window shows the current page again.
inline constexpr UINT WM_AM_REFRESH_PAGE = 0x3402;
// Sent to the strip: refill the user and account lists.
inline constexpr UINT WM_AM_RELOAD_LISTS = 0x3403;
// To the strip: recompute the totals.
inline constexpr UINT WM_AM_UPDATE_TOTALS = 0x3404;
// Sent to the page the work window hides: drop the page's data.
inline constexpr UINT WM_AM_PAGE_HIDE = 0x3405;
// Sent to the strip: run the account choice again.
inline constexpr UINT WM_AM_REAPPLY_ACCOUNT = 0x3406;
// A view's reload; nothing in the portfolio sends it.
inline constexpr UINT WM_AM_VIEW_RELOAD = 0x3407;
// To a data window: select a row. wParam the row's security id (1 when
// none), lParam the row (-1: none).
inline constexpr UINT WM_AM_ROW_SELECTED = 0x3409;
// Select the grid row of the security in wParam.
inline constexpr UINT WM_AM_SELECT_ROW = 0x3410;
// The NAV page's table (wParam, a Qn::Core::Table_Display*): sent by the data
// window to its page after every build, posted on by the page to the chart.
inline constexpr UINT WM_AM_NAV_TABLE = 0x465;

}  // namespace Qn::AM::UI
