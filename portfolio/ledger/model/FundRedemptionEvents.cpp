/*
 * Books fund redemptions on an account in steps: SetRecord keeps the entry and prices it, Execute
 * changes cash and holding, Save stores the trade row. SetRecord has to run first, because the
 * other two work with the net value and proceeds it leaves in the members. When the net value is
 * known, RedeemSaleableShares pays the cash and takes the saleable shares in one go. A pending
 * redemption only sets the shares aside, and the update event later pays the cash and lowers the
 * number. Both paths share RealiseRedemption for profit and cost price, and an Execute that
 * succeeds has written its state row.
 */
#include "portfolio/ledger/model/FundRedemptionEvents.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/ledger/model/FundTradeEventRows.h"

namespace Qn::AM::LC {

namespace {

// The number of seconds a trade row may move on from its stamp while looking for a free one.
constexpr int kRedemptionStampMoves = 10;
// A holding whose number falls below this counts as emptied. It is not 0 because subtracting
// doubles can leave a tiny remainder.
constexpr double kNoRedeemedShares = 0.00001;

// The saleable numbers below which the cost price of what stays is 0: the
// priced redemption, the extend event and the net-value update each keep
// their own.
constexpr double kPricedSaleableFloor = 0.0001;
// With 0.00005 saleable shares left, the extend event still divides by them, while the priced
// redemption sets the cost price to 0.
constexpr double kExtendSaleableFloor = 0.00001;
// The comparison is a strict "greater than", so even a floor of 0 keeps the division away from
// zero.
constexpr double kUpdateSaleableFloor = 0;

// Books the profit of shares redeemed at the net value and lowers the cost
// price of the saleable shares left by the proceeds; `number` is the
// holding's number before the redemption. Answers the profit.
double RealiseRedemption(CInvestItemRow& holding, double number, double nav, double shares, double fee,
                         double proceeds, double saleableFloor) {
  // With a net value of 1.5, a buy price of 1.2, 100 shares and a fee of 2, the profit is 0.3 x
  // 100 - 2 = 28 and the proceeds are 148.
  const double profit = (nav - holding.F_AVERAGE_BUY_PRICE) * shares - fee;
  holding.F_HIS_PROFIT += profit;
  // The saleable number must already be without the redeemed shares here, while `number` still
  // includes them. From 300 shares at cost 1.2, proceeds of 148 leave 360 - 148 = 212 over 200
  // saleable shares, a cost price of 1.06. The fee is already inside the proceeds and is not taken
  // off again.
  holding.F_COST_PRICE = holding.F_SALEABLE_NUMBER > saleableFloor
                             ? (number * holding.F_COST_PRICE - proceeds) / holding.F_SALEABLE_NUMBER
                             : 0;
  return profit;
}

// Proceeds into the total cash, the shares off the saleable number, the
// profit realised: the priced redemption and the extend event.
int RedeemSaleableShares(CAssetDetails& details, CInvestItemRow& holding, double nav, double shares, double fee,
                         double proceeds, double saleableFloor, double& profit) {
  if (!details.AddTotalCash(proceeds)) return kResultShortOfCash;
  // Read before the shares are taken off, since RealiseRedemption needs the number from before the
  // redemption.
  const double number = holding.F_NUMBER;
  if (!holding.AddSaleableNumber(-shares)) return kResultShortOfShares;
  profit = RealiseRedemption(holding, number, nav, shares, fee, proceeds, saleableFloor);
  return kResultOk;
}

// Looks the holding up again by security and records it as it stands now, so the call belongs
// after the booking and before the holding is removed; without a holding it answers false.
bool WriteRedemptionState(CAssetDetails* details, int securityId, int date, int time, int type, double profit,
                          const CString& remark) {
  if (!details || !details->account) return false;
  const int index = details->FindHolding(securityId);
  if (index < 0) return false;
  const CInvestItemRow holding = *details->GetHolding(index);
  return WriteAssetStateRow(*details->account,
                            MakeHoldingStateRow(*details, holding, date, time, type, profit, remark));
}

// Leaves date and time unset: the function that stores the row fills in the stamp it finally uses.
GL::CTradeTabRow RedemptionRow(int type, int securityId, double shares, double price, double fee,
                               const CString& remark) {
  GL::CTradeTabRow row;
  row.type = type;
  row.securityId = securityId;
  row.volume = shares;
  row.price = price;
  row.charge = fee;
  row.remark = remark;
  return row;
}

// proceeds := net value x shares - fee at the trade's net value; false when
// the net value is missing.
bool PriceRedemption(int securityId, int date, int time, double shares, double fee, double& nav,
                     double& proceeds) {
  proceeds = 0;
  nav = GetFundTradeNav(securityId, date, time);
  // Comparing a double with exactly 0 works because GetFundTradeNav answers a literal 0 for a
  // missing or tiny net value. Proceeds then stay 0 instead of becoming minus the fee.
  if (nav == 0) return false;
  proceeds = nav * shares - fee;
  return true;
}

}  // namespace

// ---- CFundRedemptionEvent

CFundRedemptionEvent::CFundRedemptionEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

// Clears the derived figures first, so a reused event carries nothing over from an earlier entry.
// Types other than 14 succeed without a price and keep net value, proceeds and profit at 0.
bool CFundRedemptionEvent::SetRecord(int securityId, const CString& remark, double shares, double fee) {
  m_securityId = securityId;
  m_remark = remark;
  m_shares = shares;
  m_fee = fee;
  m_proceeds = 0;
  m_nav = 0;
  m_profit = 0;
  if (GetType() != kPriced) return true;
  return PriceRedemption(securityId, GetDate(), GetTime(), shares, fee, m_nav, m_proceeds);
}

int CFundRedemptionEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return kResultMuddled;
  CInvestItemRow& holding = *details->GetHolding(index);
  // Any type other than these two leaves cash and holding alone and only writes the state row.
  if (GetType() == kPriced) {
    if (const int result = RedeemSaleableShares(*details, holding, m_nav, m_shares, m_fee, m_proceeds,
                                                kPricedSaleableFloor, m_profit);
        result != kResultOk)
      return result;
  } else if (GetType() == kPending) {
    // Cash and the holding's number stay as they are until the net value is out.
    // CFundRedemptionNetPriceUpdateEvent then books both and does not touch the saleable number
    // again.
    if (!holding.AddSaleableNumber(-m_shares)) return kResultShortOfShares;
  }
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CFundRedemptionEvent::Save() {
  const CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  GL::CTradeTabRow row =
      RedemptionRow(GetType(), m_securityId, m_shares, GetType() == kPending ? 1 : m_nav, m_fee, m_remark);
  // Seconds the event has already moved count against the limit: after 3 moves, 7 are left.
  if (!InsertTradeRowAtFreeStamp(*details->account, row, GetDate(), GetTime(),
                                 kRedemptionStampMoves - GetSecondsMoved()))
    return false;
  // The insert may have settled on a later second than the event's own, so the stamp is read back
  // from the row. The update event needs it to find this row again.
  m_savedStamp = CQnAMDateTime(row.date, row.time);
  return true;
}

int CFundRedemptionEvent::TradeRowStampMoves() const { return kRedemptionStampMoves; }

bool CFundRedemptionEvent::SaveStateRecord() {
  return WriteRedemptionState(GetDetails(), m_securityId, GetDate(), GetTime(), GetType(), m_profit, m_remark);
}

CString CFundRedemptionEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// ---- CFundRedemptionExtendEvent

CFundRedemptionExtendEvent::CFundRedemptionExtendEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

// Prices the entry whatever the event's type, unlike CFundRedemptionEvent, which leaves a pending
// one unpriced.
bool CFundRedemptionExtendEvent::SetRecord(int securityId, const CString& remark, double shares, double fee) {
  m_securityId = securityId;
  m_remark = remark;
  m_shares = shares;
  m_fee = fee;
  m_profit = 0;
  return PriceRedemption(securityId, GetDate(), GetTime(), shares, fee, m_nav, m_proceeds);
}

int CFundRedemptionExtendEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return kResultMuddled;
  // The shares are still saleable at this point, so this event takes them off itself and uses the
  // same steps as a priced redemption, only with its own floor.
  if (const int result = RedeemSaleableShares(*details, *details->GetHolding(index), m_nav, m_shares, m_fee,
                                              m_proceeds, kExtendSaleableFloor, m_profit);
      result != kResultOk)
    return result;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CFundRedemptionExtendEvent::Save() {
  // The event's own type tells which pending row to delete, while the row stored in its place is
  // of the priced type.
  return MovePendingTradeRow(GetDetails(), GetDate(), GetTime(), GetType(),
                             RedemptionRow(CFundRedemptionEvent::kPriced, m_securityId, m_shares, m_nav, m_fee,
                                           m_remark));
}

bool CFundRedemptionExtendEvent::SaveStateRecord() {
  // The state row goes to the trade day, not to the event's own stamp, and carries the fixed type
  // 16 whatever type the event was made with.
  const CQnAMDateTime stamp = GetPendingTradeStamp(GetDate(), GetTime());
  return WriteRedemptionState(GetDetails(), m_securityId, stamp.GetDate(), stamp.GetTime(), kType, m_profit,
                              m_remark);
}

CString CFundRedemptionExtendEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// ---- CFundRedemptionNetPriceUpdateEvent

CFundRedemptionNetPriceUpdateEvent::CFundRedemptionNetPriceUpdateEvent(int date, int time, int type,
                                                                       CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

// The trade date leads and the security comes last, unlike the other two SetRecord methods. The
// net value is that of the trade date, not of the event's own date, combined with the event's
// time.
bool CFundRedemptionNetPriceUpdateEvent::SetRecord(int tradeDate, const CString& remark, double shares, double fee,
                                                   int securityId) {
  m_tradeDate = tradeDate;
  m_securityId = securityId;
  m_remark = remark;
  m_shares = shares;
  m_fee = fee;
  m_profit = 0;
  return PriceRedemption(securityId, tradeDate, GetTime(), shares, fee, m_nav, m_proceeds);
}

int CFundRedemptionNetPriceUpdateEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return kResultMuddled;
  if (!details->AddTotalCash(m_proceeds)) return kResultShortOfCash;
  if (!details->AddUsableCash(m_proceeds)) return kResultMuddled;
  CInvestItemRow& holding = *details->GetHolding(index);
  // Taken before AddNumber, because the cost price is worked out from the value of the whole
  // holding before the redemption.
  const double number = holding.F_NUMBER;
  // The saleable shares were set aside by the pending redemption.
  if (!holding.AddNumber(-m_shares)) return kResultMuddled;
  m_profit = RealiseRedemption(holding, number, m_nav, m_shares, m_fee, m_proceeds, kUpdateSaleableFloor);
  // Must come before RemoveHolding: the state row is built from the holding found by its security,
  // and once that is gone the write would fail.
  if (!SaveStateRecord()) return kResultDatabaseError;
  // `holding` refers to an entry of the details and must not be used once it is removed.
  if (holding.F_NUMBER < kNoRedeemedShares) details->RemoveHolding(index);
  return kResultOk;
}

bool CFundRedemptionNetPriceUpdateEvent::Save() {
  // The pending event must still be alive here. If its row was stored at 10:00:03 because 10:00:00
  // was taken, only its saved stamp leads to the row; the trade date and the event's time would
  // miss it.
  const CQnAMDateTime saved = m_pending ? m_pending->GetSavedStamp() : CQnAMDateTime();
  return RewritePendingTradeRow(
      GetDetails(), saved, m_tradeDate, GetTime(), CFundRedemptionEvent::kPending,
      RedemptionRow(CFundRedemptionEvent::kPriced, m_securityId, m_shares, m_nav, m_fee, m_remark));
}

bool CFundRedemptionNetPriceUpdateEvent::SaveStateRecord() {
  // The state row marks the moment of the update, while the rewritten trade row keeps the stamp of
  // the original trade.
  return WriteRedemptionState(GetDetails(), m_securityId, GetDate(), GetTime(), kType, m_profit, m_remark);
}

CString CFundRedemptionNetPriceUpdateEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

}  // namespace Qn::AM::LC
