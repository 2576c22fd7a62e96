#pragma once
// The trade entry dialogs the holdings and trade pages open: one for each of
// their five trade commands, and the buy or sell dialog to modify a row.
#include "platform/mfc/CWnd.h"
#include "portfolio/ledger/db/CTradeTab.h"

namespace Qn::AM::UI {

class CQnAMNormalDataWnd;

// A trade command: WM_AM_BUY, WM_AM_SELL, WM_AM_FUND_SUBSCRIBE,
// WM_AM_FUND_PURCHASE or WM_AM_FUND_REDEEM.
bool IsTradeCommand(UINT message);
// Runs the command's dialog modally for the security (an id of 0 or below
// leaves the dialog's own), placed beside `owner`'s row when one is given;
// the dialog's result.
INT_PTR RunTradeDialog(UINT message, CWnd* parent, int securityId, CQnAMNormalDataWnd* owner);
// Runs the buy (kind 0) or sell (kind 1) dialog to modify the row; -1 for
// any other kind.
INT_PTR RunTradeModifyDialog(CWnd* parent, const GL::CTradeTabRow& row);

}  // namespace Qn::AM::UI
