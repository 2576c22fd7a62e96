/*
 * Holds the arithmetic and the storing steps that the asset events have in common. An event takes
 * its prices and dates from the small functions, stores its trade at a free stamp, then builds a
 * state row from the account's details and writes it. Table names come from the account, and an
 * empty one ends the writing with false.
 */
#include "portfolio/ledger/model/AssetEventConventions.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CEventDataTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"

namespace Qn::AM::LC {

namespace {

// Share counts are doubles; a remainder this small counts as nothing and is not divided by.
constexpr double kNoShares = 0.00001;

}  // namespace

double NewHoldingPrice(double outlay, double shares) { return shares > kNoShares ? outlay / shares : 0; }

// 100 shares at 10 with an outlay of 1,100 for 100 more give (1,000 + 1,100) / 200 = 10.5.
double WeightedPrice(double number, double price, double outlay, double newNumber) {
  return newNumber > kNoShares ? (number * price + outlay) / newNumber : 0;
}

// Times are hhmmss numbers: 150000 still belongs to the day, 150001 to the next.
int GetFundTradeNavDate(int date, int time) { return time > 150000 ? AddOneDay(date) : date; }

CString FindFreeEventStamp(const GL::CEventDataTab& table, int date, int time, int maxMoves) {
  CQnAMDateTime stamp(date, time);
  // With 10 moves and rows at 10:00:00 to 10:00:09, the answer is 10:00:10, which has not been
  // looked up.
  for (int moves = 0; moves < maxMoves && table.ExistsAt(stamp.Format()); ++moves) stamp.AddSeconds(1);
  return stamp.Format();
}

bool WriteAssetStateRow(const CAssetAccount& account, const GL::CAssetStateTabRow& row) {
  const CString tableName = account.GetEventTableName(CAssetAccount::kAssetStateEventCode);
  if (tableName.IsEmpty()) return false;
  GL::CAssetStateTab table(tableName);
  // Deleting first lets an event be written again at its stamp without leaving two rows. Only the
  // insert's result is answered.
  table.DeleteAt(row.date);
  return table.Insert(row);
}

// Copies the figures as they stand in the details, so an event has to be booked there before its
// row can show the effect.
GL::CAssetStateTabRow MakeCashStateRow(CAssetDetails& details, int date, int time, int type, double profit,
                                       const CString& remark) {
  GL::CAssetStateTabRow row;
  row.date = CQnAMDateTime(date, time).Format();
  row.type = type;
  row.profit = profit;
  row.money = details.F_TOTALCASH;
  row.usableCash = details.F_USEABLECASH;
  row.stockValue = details.CalcStockValueOn(date);
  row.remark = remark;
  return row;
}

GL::CAssetStateTabRow MakeHoldingStateRow(CAssetDetails& details, const CInvestItemRow& holding, int date, int time,
                                          int type, double profit, const CString& remark) {
  GL::CAssetStateTabRow row = MakeCashStateRow(details, date, time, type, profit, remark);
  row.securityId = holding.F_SECURITIES_ID;
  row.costPrice = holding.F_AVERAGE_BUY_PRICE;
  row.storage = holding.F_NUMBER;
  return row;
}

CQnAMDateTime GetPendingTradeStamp(int date, int time) {
  CQnAMDateTime stamp(date, time);
  // The time of day stays: 10 May 14:30 gives 9 May 14:30, while 10 May 15:30 gives 8 May 15:30.
  stamp.AddDays(time > 150000 ? -2 : -1);
  return stamp;
}

bool InsertTradeRowAtFreeStamp(const CAssetAccount& account, GL::CTradeTabRow& row, int date, int time,
                               int maxMoves) {
  const CString tableName = account.GetEventTableName(CAssetAccount::kTradeEventCode);
  if (tableName.IsEmpty()) return false;
  GL::CTradeTab table(tableName);
  const CQnAMDateTime stamp(FindFreeEventStamp(table, date, time, maxMoves));
  // The row takes the stamp before the insert, which builds its key from these two fields. If the
  // last stamp tried is taken as well, the insert fails on that key.
  row.date = stamp.GetDate();
  row.time = stamp.GetTime();
  return table.Insert(row);
}

CString GetSecurityEventErrorText(int eventTypeCode, int securityId, int resultCode) {
  // Has to come first, as the code indexes ResultTexts below.
  if (resultCode < 0 || resultCode >= kResultCount) return CString();
  CString securityName;
  GetSecurityName(securityId, securityName);
  CString text;
  text.Format(u"处理%s(%s)业务时发生错误:%s!\n", EventTypeNameOf(eventTypeCode), static_cast<const WCHAR*>(securityName),
              ResultTexts[static_cast<size_t>(resultCode)]);
  return text;
}

}  // namespace Qn::AM::LC
