#pragma once
// Rules every asset event shares, kept apart from the event classes: the
// weighted prices of a holding that grows, the net-value day of a fund trade,
// the free stamp of an event's stored record, the account-state row written
// after an event, and the failure text of an event with a security.
#include "platform/base/CString.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::GL {
class CEventDataTab;
struct CAssetStateTabRow;
struct CTradeTabRow;
}  // namespace Qn::AM::GL

namespace Qn::AM::LC {

class CAssetAccount;
class CAssetDetails;
struct CInvestItemRow;

// A newly created holding's price: outlay / shares, 0 when the shares are not
// above 0.00001.
double NewHoldingPrice(double outlay, double shares);
// (number x price + outlay) / newNumber for a holding going from `number` to
// `newNumber` shares at `outlay`; 0 when the new number is not above 0.00001.
double WeightedPrice(double number, double price, double outlay, double newNumber);

// The day whose net value prices an open-end fund trade: the trade day, or
// the next calendar day for a trade after 15:00:00.
int GetFundTradeNavDate(int date, int time);

// The stamp an event's record is stored at: (date, time) moved a second
// later while the table holds a row at it, at most `maxMoves` times (10, or
// 20 where an event says so). The stamp reached is answered whether or not
// it is free; a failed query counts as free.
CString FindFreeEventStamp(const GL::CEventDataTab& table, int date, int time, int maxMoves);

// Replaces the account-state rows at the row's stamp by the row, in the
// account's asset-state table; false when the account has none or the insert
// fails.
bool WriteAssetStateRow(const CAssetAccount& account, const GL::CAssetStateTabRow& row);

// The account-state row of an event without a security, stamped (date,
// time): F_ID, F_COSTPRICE and F_STORAGE 0, the profit and remark given, the
// cash figures of the details and their securities value on the date
// (CalcStockValueOn, which also stores it in the details).
GL::CAssetStateTabRow MakeCashStateRow(CAssetDetails& details, int date, int time, int type, double profit,
                                       const CString& remark);

// The account-state row of an event on a holding, stamped (date, time):
// F_ID the holding's security, F_COSTPRICE its average buying price,
// F_STORAGE its number, the profit and remark given, the cash figures of the
// details and their securities value on the date.
GL::CAssetStateTabRow MakeHoldingStateRow(CAssetDetails& details, const CInvestItemRow& holding, int date, int time,
                                          int type, double profit, const CString& remark);

// Where a pending fund trade (types 13 and 16) is booked, stored and
// settled: a day before the event, and another day back after 15:00:00.
CQnAMDateTime GetPendingTradeStamp(int date, int time);

// Stores the trade row in the account's trade table at the first free stamp
// from (date, time), moving at most `maxMoves` seconds; the row's stamp
// becomes the one tried. False without a trade table or when the insert
// fails.
bool InsertTradeRowAtFreeStamp(const CAssetAccount& account, GL::CTradeTabRow& row, int date, int time,
                               int maxMoves);

// "处理%s(%s)业务时发生错误:%s!\n" with the event type's name, the security's
// name ("未知" when unknown) and the result text; empty for a code outside
// 0-16.
CString GetSecurityEventErrorText(int eventTypeCode, int securityId, int resultCode);

}  // namespace Qn::AM::LC
