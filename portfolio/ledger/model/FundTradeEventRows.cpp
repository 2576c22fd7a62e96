/*
 * Prices fund trades and replaces their pending rows in the account's trade table. A net-value
 * update overwrites the row where it stands; an extend event inserts a new row on the trade day
 * and deletes the old one. Both take the finished row by value and set its stamp themselves.
 */
#include "portfolio/ledger/model/FundTradeEventRows.h"

#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/LedgerPrices.h"

namespace Qn::AM::LC {

namespace {

constexpr double kNoFundNav = 0.0001;
constexpr int kFundTradeStampMoves = 10;

CString FundTradeTableName(const CAssetDetails* details) {
  if (!details || !details->account) return CString();
  return details->account->GetEventTableName(CAssetAccount::kTradeEventCode);
}

}  // namespace

// Callers test for exactly 0, so a value such as 0.00005 is turned into 0 here.
double GetFundTradeNav(int securityId, int tradeDate, int tradeTime) {
  const double nav = GetFundNavOnDate(securityId, GetFundTradeNavDate(tradeDate, tradeTime));
  return nav < kNoFundNav ? 0 : nav;
}

bool RewritePendingTradeRow(const CAssetDetails* details, const CQnAMDateTime& savedStamp, int tradeDate,
                            int tradeTime, int pendingType, GL::CTradeTabRow row) {
  const CString tableName = FundTradeTableName(details);
  // An empty name also covers missing details or a missing account.
  if (tableName.IsEmpty()) return false;
  const CQnAMDateTime stamp = savedStamp.GetDate() != 0 ? savedStamp : CQnAMDateTime(tradeDate, tradeTime);
  GL::CTradeTab table(tableName);
  // The row already carries its new type, so the type expected in the table is passed separately.
  if (!table.HoldsAt(stamp.Format(), pendingType, row.securityId)) return false;
  row.date = stamp.GetDate();
  row.time = stamp.GetTime();
  if (!table.Update(row)) return false;
  // Reached only after the update succeeded, so a failed rewrite starts no rebooking.
  CAssetEventManagerProxy::RebookFromBefore(stamp);
  return true;
}

bool MovePendingTradeRow(const CAssetDetails* details, int date, int time, int pendingType, GL::CTradeTabRow row) {
  if (!details || !details->account) return false;
  const CQnAMDateTime trade = GetPendingTradeStamp(date, time);
  if (!InsertTradeRowAtFreeStamp(*details->account, row, trade.GetDate(), trade.GetTime(), kFundTradeStampMoves))
    return false;
  GL::CTradeTab table(FundTradeTableName(details));
  return table.DeleteByTypeAndDate(pendingType, CQnAMDateTime(date, time).Format());
}

}  // namespace Qn::AM::LC
