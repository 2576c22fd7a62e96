/*
 * Builds the SELECT texts for an account's event tables. EventTable turns an event code into a
 * table name, and a missing name leads to an empty text that Query does not run. Column aliases
 * and row order matter to the series code, which reads cells by name and sums them in date order.
 */
#include "portfolio/app/queries/LedgerEventQueries.h"

#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"

namespace Qn::AM::OpFn {

namespace eventq {

// These two are F_TYPE values of rows inside the state table, whereas the bonus and right codes
// below select a table through EventTable.
constexpr int kInterestCalculationCode = GL::CAssetStateTab::kInterestCalculation;
constexpr int kInterestSettlementCode = GL::CAssetStateTab::kInterestSettlement;
constexpr int kBonusCode = 26;
constexpr int kRightCode = 27;

// OnTable passes just the table name, so a format given to it must hold exactly one %s.
constexpr const char16_t* kNewestFirst = u"select * from %s order by F_Date desc";

// The format filled with the table name, or empty without one.
CString OnTable(const char16_t* format, const CString& table) {
  CString sql;
  if (!table.IsEmpty()) sql.Format(format, table);
  return sql;
}

}  // namespace eventq

using LC::CAssetAccount;

CString CCashInOutInfoQuery::GetSQL() {
  // GetNetCashInSeries expects exactly these four columns and walks the rows from last to first;
  // changing the column count or the order breaks its running sum.
  return eventq::OnTable(
      u"select A.F_Date as F_Date, A.F_TYPE as F_TYPE, A.F_SUM as F_ChangedCash, A.F_REMARK as F_REMARK \t \t\t\t\t\t "
      u"from %s as A order by A.F_Date desc",
      EventTable(Bind(m_account), CAssetAccount::kCashEventCode));
}

CString CBonusInfoQuery::GetSQL() {
  return eventq::OnTable(eventq::kNewestFirst, EventTable(CurrentAccount(), eventq::kBonusCode));
}

CString CRightInfoQuery::GetSQL() {
  return eventq::OnTable(eventq::kNewestFirst, EventTable(CurrentAccount(), eventq::kRightCode));
}

CString CInterestInfoQuery::GetSQL() {
  const CString table = EventTable(Bind(m_account), CAssetAccount::kAssetStateEventCode);
  CString sql;
  // Both kinds of row share the state table, so F_TYPE stays in the result to tell them apart.
  if (!table.IsEmpty())
    sql.Format(
        u"select F_DATE, F_TYPE, F_USEABLE_CASH as F_CASH, F_PROFIT as F_INTEREST, F_REMARK from %s as A "
        u"where (A.F_TYPE=%d or A.F_TYPE=%d) order by A.F_Date",
        table, eventq::kInterestCalculationCode, eventq::kInterestSettlementCode);
  return sql;
}

CString CInterestToCashInfoQuery::GetSQL() {
  const CString table = EventTable(Bind(m_account), CAssetAccount::kAssetStateEventCode);
  CString sql;
  // The ascending order lets GetInterestSeries add up amounts as it reads, and it rejects a result
  // without exactly three columns.
  if (!table.IsEmpty())
    sql.Format(
        u"select F_DATE, F_TYPE,F_PROFIT as F_INTEREST from %s as A where  A.F_TYPE=%d and F_PROFIT > 0 "
        u"order by A.F_Date",
        table, eventq::kInterestSettlementCode);
  return sql;
}

CString CStockTradeInfoQuery::GetSQL() {
  const CAssetAccount* account = CurrentAccount();
  const CString states = EventTable(account, CAssetAccount::kAssetStateEventCode);
  const CString trades = EventTable(account, CAssetAccount::kTradeEventCode);
  CString sql;
  // The arguments follow the %s order, trades first: the left join then keeps trades that have no
  // state record. F_Cost leaves out the charge, so 200 shares at 10.5 give 2100 whatever F_Charge
  // holds.
  if (!states.IsEmpty() && !trades.IsEmpty())
    sql.Format(
        u"SELECT a.F_Date as F_Date,a.F_TYPE as F_TYPE, a.F_ID as F_ID, a.F_Price as F_Price, a.F_Volume as "
        u"F_Volume,\t\t\t\t\t (a.F_Price*a.F_Volume) As F_Cost, a.F_Charge as F_Charge,\t\t\t\t\t b.F_PROFIT as "
        u"F_CurEarn,\t\t\t\t\t b.F_USEABLE_CASH as F_USEABLE_CASH,a.F_Remark as F_Remark from %s as a left join %s "
        u"as b on a.F_Date = b.F_Date order by a.F_Date desc",
        trades, states);
  return sql;
}

}  // namespace Qn::AM::OpFn
