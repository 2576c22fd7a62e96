#pragma once
// What the fund purchase and redemption events share: the net value a trade
// is priced at, the stored row a net-value update rewrites, and the pending
// row an extend event moves to its trade day.
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::GL {
struct CTradeTabRow;
}  // namespace Qn::AM::GL

namespace Qn::AM::LC {

class CAssetDetails;

// The fund's net value of the trade's net-value day; 0 when it is missing or
// below 0.0001, which leaves the trade pending.
double GetFundTradeNav(int securityId, int tradeDate, int tradeTime);

// Rewrites the pending trade row stored at `savedStamp`, or at (tradeDate,
// tradeTime) when that is empty, with the row's type, security, volume,
// price, charge and remark. False without a trade table or when the row
// stored there is not of `pendingType` and the row's security: another
// trade at that second is never rewritten. A rewrite is noted with the
// running rebuild (CAssetEventManagerProxy::RebookFromBefore), which then
// books the account again from before the trade.
bool RewritePendingTradeRow(const CAssetDetails* details, const CQnAMDateTime& savedStamp, int tradeDate,
                            int tradeTime, int pendingType, GL::CTradeTabRow row);

// Stores the row at the first free second from the pending trade's stamp
// (GetPendingTradeStamp of the event's), then deletes the pending row of
// `pendingType` at the event's own stamp. The pending row stays when the
// insert fails, so the trade is never lost; true only when both succeed.
bool MovePendingTradeRow(const CAssetDetails* details, int date, int time, int pendingType, GL::CTradeTabRow row);

}  // namespace Qn::AM::LC
