/*
 * Fund purchases are priced from the money paid, booked on the holding and stored as trade rows. A
 * purchase with a known net value takes usable cash and books its shares in one event; a pending
 * one sets the cash aside, and a later event prices and books it. SetRecord does the pricing and
 * reports a missing net value, Execute changes cash and holding and writes the state row, and Save
 * stores or rewrites the trade row. Usable and total cash are separate figures, lowered by
 * different events.
 */
#include "portfolio/ledger/model/FundPurchaseEvents.h"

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

// Limit on the seconds a purchase's trade row may move to find a free stamp.
constexpr int kPurchaseStampMoves = 10;

// Shares bought for `outlay` (fee included) join the holding at weighted
// prices; a fund not held gets a new holding priced outlay / shares.
int BookBoughtShares(CAssetDetails& details, int securityId, double shares, double outlay, double nav) {
  const int index = details.FindHolding(securityId);
  // Stands in for the holding when the fund is not held, so both cases share the code below. It
  // joins the account's list only at the end.
  CInvestItemRow fresh(securityId, 0, 0, 0, nav);
  CInvestItemRow& holding = index < 0 ? fresh : *details.GetHolding(index);
  // The number before the addition is the weight of the old price.
  const double number = holding.F_NUMBER;
  // A refusal leaves here before the prices change or a new holding is added.
  if (!holding.AddNumber(shares)) return kResultMuddled;
  // The outlay includes the fee, so the cost price lies above the net value: 1000 paid with a fee
  // of 10 at 1.10 buys 900 shares, costing 1000 / 900, about 1.111 each.
  holding.F_COST_PRICE = WeightedPrice(number, holding.F_COST_PRICE, outlay, holding.F_NUMBER);
  holding.F_AVERAGE_BUY_PRICE = WeightedPrice(number, holding.F_AVERAGE_BUY_PRICE, outlay, holding.F_NUMBER);
  if (index < 0) details.holdings.push_back(fresh);
  return kResultOk;
}

// The state row of a purchase on its holding (profit 0); false without an
// account or a holding of the security.
bool WritePurchaseState(CAssetDetails* details, int securityId, int date, int time, int type,
                        const CString& remark) {
  if (!details || !details->account) return false;
  const int index = details->FindHolding(securityId);
  // The row is built from the holding, so Execute has to book or create it first.
  if (index < 0) return false;
  const CInvestItemRow holding = *details->GetHolding(index);
  return WriteAssetStateRow(*details->account, MakeHoldingStateRow(*details, holding, date, time, type, 0, remark));
}

// Date and time are left unset here; the helpers that store the row work with the stamp they are
// given.
GL::CTradeTabRow PurchaseRow(int type, int securityId, double volume, double price, double fee,
                             const CString& remark) {
  GL::CTradeTabRow row;
  row.type = type;
  row.securityId = securityId;
  row.volume = volume;
  row.price = price;
  row.charge = fee;
  row.remark = remark;
  return row;
}

// shares := (amount - fee) / net value of the trade; false when the net value
// is missing.
bool PricePurchase(int securityId, int date, int time, double amount, double fee, double& nav, double& shares) {
  // Cleared first, so a missing net value leaves 0 shares and not those of an earlier pricing.
  shares = 0;
  nav = GetFundTradeNav(securityId, date, time);
  // A net value of 0 means none is known, and the test also guards the division.
  if (nav == 0) return false;
  shares = (amount - fee) / nav;
  return true;
}

}  // namespace

// ---- CFundPurchaseEvent

CFundPurchaseEvent::CFundPurchaseEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

bool CFundPurchaseEvent::SetRecord(int securityId, const CString& remark, double amount, double fee) {
  m_securityId = securityId;
  m_remark = remark;
  m_amount = amount;
  m_fee = fee;
  m_shares = 0;
  m_nav = 0;
  // A pending purchase succeeds without a net value; its shares and net value stay 0.
  if (GetType() != kPriced) return true;
  return PricePurchase(securityId, GetDate(), GetTime(), amount, fee, m_nav, m_shares);
}

int CFundPurchaseEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  if (GetType() == kPriced) {
    // The full amount, fee included, leaves usable cash. Total cash is not touched by either type
    // here.
    if (!details->AddUsableCash(-m_amount)) return kResultShortOfCash;
    // Passes on the amount rather than the amount less the fee, so the fee becomes part of the
    // cost.
    if (const int result = BookBoughtShares(*details, m_securityId, m_shares, m_amount, m_nav); result != kResultOk)
      return result;
  } else if (GetType() == kPending) {
    if (!details->AddUsableCash(-m_amount)) return kResultShortOfCash;
    // The fund shows with no shares until the purchase is priced.
    if (details->FindHolding(m_securityId) < 0) details->holdings.emplace_back(m_securityId, 0, 0, 0, 0);
  }
  // For a pending purchase this relies on the empty holding made above, as the state row cannot be
  // written without one.
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CFundPurchaseEvent::Save() {
  const CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  // With price 1 the volume is money, so volume times price plus fee gives back the amount: 1000
  // with a fee of 10 is stored as 990 at 1, fee 10.
  GL::CTradeTabRow row = GetType() == kPending
                             ? PurchaseRow(GetType(), m_securityId, m_amount - m_fee, 1, m_fee, m_remark)
                             : PurchaseRow(GetType(), m_securityId, m_shares, m_nav, m_fee, m_remark);
  // Seconds the event has already moved count against the limit: after 3 moves, 7 remain.
  if (!InsertTradeRowAtFreeStamp(*details->account, row, GetDate(), GetTime(),
                                 kPurchaseStampMoves - GetSecondsMoved()))
    return false;
  // The insert may have settled on a later second, so the stamp is read back from the row. The net
  // price update uses it to find this row again.
  m_savedStamp = CQnAMDateTime(row.date, row.time);
  return true;
}

// Exposes the limit that Save applies, so that both count against the same number.
int CFundPurchaseEvent::TradeRowStampMoves() const { return kPurchaseStampMoves; }

bool CFundPurchaseEvent::SaveStateRecord() {
  return WritePurchaseState(GetDetails(), m_securityId, GetDate(), GetTime(), GetType(), m_remark);
}

CString CFundPurchaseEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// ---- CFundPurchaseExtendEvent

CFundPurchaseExtendEvent::CFundPurchaseExtendEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

bool CFundPurchaseExtendEvent::SetRecord(int securityId, const CString& remark, double amount, double fee) {
  m_securityId = securityId;
  m_remark = remark;
  m_amount = amount;
  m_fee = fee;
  // The net value is looked up for the event's own stamp, not for the trade day's stamp that Save
  // and SaveStateRecord use.
  return PricePurchase(securityId, GetDate(), GetTime(), amount, fee, m_nav, m_shares);
}

// Shares are booked without moving cash and are not made saleable here.
int CFundPurchaseExtendEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  if (const int result = BookBoughtShares(*details, m_securityId, m_shares, m_amount, m_nav); result != kResultOk)
    return result;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CFundPurchaseExtendEvent::Save() {
  // Looks for the pending row under type 13 and stores its replacement as type 11, now with real
  // shares and net value in place of the pending figures.
  return MovePendingTradeRow(GetDetails(), GetDate(), GetTime(), kType,
                             PurchaseRow(CFundPurchaseEvent::kPriced, m_securityId, m_shares, m_nav, m_fee, m_remark));
}

bool CFundPurchaseExtendEvent::SaveStateRecord() {
  // The state belongs to the day of the trade, so the event's stamp is converted back before
  // writing, and the type is that of a pending purchase.
  const CQnAMDateTime stamp = GetPendingTradeStamp(GetDate(), GetTime());
  return WritePurchaseState(GetDetails(), m_securityId, stamp.GetDate(), stamp.GetTime(),
                            CFundPurchaseEvent::kPending, m_remark);
}

CString CFundPurchaseExtendEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// ---- CFundPurchaseNetPriceUpdateEvent

CFundPurchaseNetPriceUpdateEvent::CFundPurchaseNetPriceUpdateEvent(int date, int time, int type,
                                                                   CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

bool CFundPurchaseNetPriceUpdateEvent::SetRecord(int tradeDate, const CString& remark, double amount, double fee,
                                                 int securityId) {
  m_tradeDate = tradeDate;
  m_securityId = securityId;
  m_remark = remark;
  m_amount = amount;
  m_fee = fee;
  // Priced by the trade date and not the event's date, because the event takes place later, when
  // the net value is out.
  return PricePurchase(securityId, tradeDate, GetTime(), amount, fee, m_nav, m_shares);
}

// Completes a pending purchase in a fixed order: total cash, then shares, then saleable shares.
// The last step looks the holding up again, as the booking may have just created it.
int CFundPurchaseNetPriceUpdateEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  // The usable cash was set aside by the pending purchase.
  if (!details->AddTotalCash(-m_amount)) return kResultMuddled;
  // Raises the holding's number and prices; the saleable number is a separate step below.
  if (const int result = BookBoughtShares(*details, m_securityId, m_shares, m_amount, m_nav); result != kResultOk)
    return result;
  // The purchase is settled: its stored row, rewritten as a priced one, is
  // not replayed by rebuilds starting after it, so no settlement would ever
  // make these shares saleable.
  if (!details->GetHolding(details->FindHolding(m_securityId))->AddSaleableNumber(m_shares)) return kResultMuddled;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CFundPurchaseNetPriceUpdateEvent::Save() {
  // The pending purchase may have been stored some seconds after its entry time, so its saved
  // stamp is preferred. It must have been saved and still exist at this point.
  const CQnAMDateTime saved = m_pending ? m_pending->GetSavedStamp() : CQnAMDateTime();
  // The row is expected as type 12 and becomes type 11, taking the shares, net value and fee
  // worked out in SetRecord.
  return RewritePendingTradeRow(
      GetDetails(), saved, m_tradeDate, GetTime(), CFundPurchaseEvent::kPending,
      PurchaseRow(CFundPurchaseEvent::kPriced, m_securityId, m_shares, m_nav, m_fee, m_remark));
}

bool CFundPurchaseNetPriceUpdateEvent::SaveStateRecord() {
  // Uses the event's own date, unlike the trade row, which belongs to the trade date. The holding
  // must already be booked.
  return WritePurchaseState(GetDetails(), m_securityId, GetDate(), GetTime(), CFundPurchaseEvent::kPriced, m_remark);
}

CString CFundPurchaseNetPriceUpdateEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

}  // namespace Qn::AM::LC
