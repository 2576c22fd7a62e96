/*
 * Applies money-market fund trades, their later confirmations and the daily income to one
 * account's CAssetDetails. Each Execute looks the fund up by security id, changes the holding and,
 * for trades and the closing event, the cash, and writes its state record once those changes are
 * accepted. The events depend on each other through the two share counts of the holding: trades
 * move F_NUMBER, confirmations move F_SALEABLE_NUMBER, and income is earned on the latter. A full
 * redemption therefore leaves a holding with number 0 and saleable shares, which is the condition
 * the closing event checks before it removes the row.
 */
#include "portfolio/ledger/model/MoneyFundEvents.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/ledger/model/CorporateActionEventRows.h"

namespace Qn::AM::LC {

namespace {

// A holding this small has no shares to spread a price over.
constexpr double kNoShares = 0.00001;
// Ten times kNoShares, and used where a price is divided by a new or reduced number. A first
// purchase of 0.00005 shares gets prices of 0, while an existing holding of that size still passes
// the kNoShares test and is reweighted.
constexpr double kNoSharesForPrice = 0.0001;

// Takes details, date, time and type from the event itself, so every state record here is filed
// under the stamp of the event that caused it.
bool SaveMoneyFundState(const CAssetChangeEvent& event, bool found, int32_t securityId, double profit,
                        const CString& remark) {
  return WriteFoundEventState(event.GetDetails(), found, securityId, event.GetDate(), event.GetTime(),
                              event.GetType(), profit, remark);
}

// What the confirmation and the income do when the fund is gone: only the
// state record at the stamp goes.
int ForgetMissingHolding(CAssetChangeEvent& event, uint8_t& found, int32_t securityId) {
  // Writes through to the event's own flag, so IsFound turns false. Nothing sets it back to 1, so
  // run an event object only once. A missing fund is not an error: the result is kResultOk unless
  // the database refuses.
  found = 0;
  return SaveMoneyFundState(event, false, securityId, 0, CString()) ? kResultOk : kResultDatabaseError;
}

}  // namespace

// ---- CCFundTradeEvent ----

int CCFundTradeEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  int result = kResultOk;
  // A type other than these three changes neither cash nor holding and only gets a state record.
  if (GetType() == kSubscription || GetType() == kPurchase)
    result = ExecutePurchase(*details);
  else if (GetType() == kRedemption)
    result = ExecuteRedemption(*details);
  if (result != kResultOk) return result;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

int CCFundTradeEvent::ExecutePurchase(CAssetDetails& details) {
  const double cost = m_shares * m_price + m_fee;
  // Usable cash goes first because its refusal is the ordinary case of too little money, and at
  // this point nothing has been changed yet.
  if (!details.AddUsableCash(-cost)) return kResultShortOfCash;
  if (!details.AddTotalCash(-cost)) return kResultMuddled;

  const int index = details.FindHolding(m_securityId);
  if (index < 0) {
    // The row joins the holdings only after AddNumber has accepted the shares, so a refusal leaves
    // no empty holding behind. The saleable number is not raised here; that waits for the
    // confirmation.
    CInvestItemRow holding(m_securityId, 0, 0, 0, m_price);
    if (!holding.AddNumber(m_shares)) return kResultMuddled;
    // The fee is part of the price: 1,000 shares at 1.00 with fee 5 cost 1,005, so both prices
    // become 1.005.
    holding.F_COST_PRICE = holding.F_AVERAGE_BUY_PRICE =
        holding.F_NUMBER > kNoSharesForPrice ? cost / holding.F_NUMBER : 0;
    details.holdings.push_back(holding);
    return kResultOk;
  }
  CInvestItemRow& holding = *details.GetHolding(index);
  // The count before the purchase is needed as the weight of the old prices, and AddNumber
  // overwrites it.
  const double number = holding.F_NUMBER;
  if (!holding.AddNumber(m_shares)) return kResultMuddled;
  if (holding.F_NUMBER > kNoShares) {
    holding.F_COST_PRICE = WeightedPrice(number, holding.F_COST_PRICE, cost, holding.F_NUMBER);
    holding.F_AVERAGE_BUY_PRICE = WeightedPrice(number, holding.F_AVERAGE_BUY_PRICE, cost, holding.F_NUMBER);
  }
  return kResultOk;
}

int CCFundTradeEvent::ExecuteRedemption(CAssetDetails& details) {
  const int index = details.FindHolding(m_securityId);
  if (index < 0) return kResultShortOfShares;
  CInvestItemRow& holding = *details.GetHolding(index);
  const double number = holding.F_NUMBER;
  // The limit is the number, not the saleable number, which keeps its value until the confirmation
  // brings in its negative share change.
  if (!holding.AddNumber(-m_shares)) return kResultShortOfShares;

  const double gross = m_shares * m_price;
  // The average buy price already holds the purchase fee, so both fees count. With an average of
  // 1.005, 400 shares redeemed at 1.00 with fee 2 give -0.005 x 400 - 2 = -4. The average itself
  // stays as it is; only the cost price moves.
  m_profit = (m_price - holding.F_AVERAGE_BUY_PRICE) * m_shares - m_fee;
  holding.F_HIS_PROFIT += m_profit;
  // A holding redeemed whole keeps its cost price: nothing to divide by.
  if (holding.F_NUMBER > kNoSharesForPrice)
    holding.F_COST_PRICE = WeightedPrice(number, holding.F_COST_PRICE, m_fee - gross, holding.F_NUMBER);
  // A fee above the gross amount makes this negative, and a cash figure that refuses it then ends
  // in kResultMuddled.
  const double proceeds = gross - m_fee;
  if (!details.AddTotalCash(proceeds) || !details.AddUsableCash(proceeds)) return kResultMuddled;
  return kResultOk;
}

bool CCFundTradeEvent::SaveStateRecord() {
  // Purchases realise nothing, so they record a profit of 0.
  return SaveMoneyFundState(*this, true, m_securityId, GetType() == kRedemption ? m_profit : 0, m_remark);
}

// ---- CCurrencyFundSharesInoutUpdateEvent ----

CCurrencyFundSharesInoutUpdateEvent::CCurrencyFundSharesInoutUpdateEvent(int date, int time, int type,
                                                                         CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

bool CCurrencyFundSharesInoutUpdateEvent::SetRecord(int32_t securityId, double shareChange) {
  m_securityId = securityId;
  m_shareChange = shareChange;
  return true;
}

int CCurrencyFundSharesInoutUpdateEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return ForgetMissingHolding(*this, m_found, m_securityId);
  // Cash, number and prices were settled by the trade itself; only the redeemable count follows
  // here, for example +1,000 for a purchase or -400 for a redemption.
  if (!details->GetHolding(index)->AddSaleableNumber(m_shareChange)) return kResultMuddled;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CCurrencyFundSharesInoutUpdateEvent::SaveStateRecord() {
  return SaveMoneyFundState(*this, m_found != 0, m_securityId, 0, CString());
}

CString CCurrencyFundSharesInoutUpdateEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// ---- CCurrencyFundDailySharesAddEvent ----

CCurrencyFundDailySharesAddEvent::CCurrencyFundDailySharesAddEvent(int date, int time, int type,
                                                                   CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

bool CCurrencyFundDailySharesAddEvent::SetRecord(int32_t securityId, double incomePerShare) {
  m_securityId = securityId;
  m_incomePerShare = incomePerShare;
  return true;
}

int CCurrencyFundDailySharesAddEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return ForgetMissingHolding(*this, m_found, m_securityId);
  CInvestItemRow& holding = *details->GetHolding(index);
  // Read before the income is added, since the old cost is this count times the old price.
  const double number = holding.F_NUMBER;
  // Shares bought and not yet confirmed earn nothing.
  const double income = m_incomePerShare * holding.F_SALEABLE_NUMBER;
  if (!holding.AddSaleableNumber(income) || !holding.AddNumber(income)) return kResultMuddled;
  // After a full redemption the number is 0 while the saleable shares still earn. Scaling from 0
  // would wipe out the average buy price, which the closing event needs for its profit.
  if (number > kNoShares) {
    // With 1,000 shares at 1.005, of which 800 are saleable, an income of 0.01 a share adds 8
    // shares: 1,005 / 1,008 gives a price of about 0.997 and the cost stays 1,005.
    holding.F_COST_PRICE = number * holding.F_COST_PRICE / holding.F_NUMBER;
    holding.F_AVERAGE_BUY_PRICE = number * holding.F_AVERAGE_BUY_PRICE / holding.F_NUMBER;
  }
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CCurrencyFundDailySharesAddEvent::SaveStateRecord() {
  return SaveMoneyFundState(*this, m_found != 0, m_securityId, 0, CString());
}

CString CCurrencyFundDailySharesAddEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// ---- CCFundRedemptionAllEvent ----

bool CCFundRedemptionAllEvent::SetRecord(int32_t securityId, double price, double fee) {
  // The share count is passed as 0 because it is unknown until Execute reads the holding; before
  // that the event carries no shares.
  return CSecurityTradeEvent::SetRecord(securityId, 0, price, fee, CString());
}

int CCFundRedemptionAllEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return kResultShortOfShares;
  CInvestItemRow& holding = *details->GetHolding(index);
  // Copied into the event before the holding is emptied, because the proceeds, the profit and the
  // cost price below are all worked out from it. The saleable number is left alone for the closing
  // event to find.
  m_shares = holding.F_NUMBER;
  if (!holding.AddNumber(-m_shares)) return kResultShortOfShares;

  const double gross = m_shares * m_price;
  m_profit = m_shares * (m_price - holding.F_AVERAGE_BUY_PRICE) - m_fee;
  holding.F_HIS_PROFIT += m_profit;
  holding.F_COST_PRICE = WeightedPrice(m_shares, holding.F_COST_PRICE, m_fee - gross, holding.F_NUMBER);
  const double proceeds = gross - m_fee;
  if (!details->AddTotalCash(proceeds) || !details->AddUsableCash(proceeds)) return kResultMuddled;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CCFundRedemptionAllEvent::SaveStateRecord() {
  return SaveMoneyFundState(*this, true, m_securityId, m_profit, m_remark);
}

// ---- CCFundRedemptionAllExtendEvent ----

CCFundRedemptionAllExtendEvent::CCFundRedemptionAllExtendEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

bool CCFundRedemptionAllExtendEvent::SetRecord(int32_t securityId, double price) {
  m_securityId = securityId;
  m_price = price;
  m_profit = 0;
  return true;
}

int CCFundRedemptionAllExtendEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return kResultShortOfShares;
  CInvestItemRow& holding = *details->GetHolding(index);
  const double number = holding.F_NUMBER;
  const double unconfirmed = holding.F_SALEABLE_NUMBER - number;
  if (unconfirmed < kNoShares) return kResultMuddled;
  if (!holding.AddSaleableNumber(unconfirmed)) return kResultMuddled;

  // The number is 0 after a full redemption unless income has arrived since. If 0.1 share was
  // credited, it is paid out here at the price, without a fee.
  m_profit = (m_price - holding.F_AVERAGE_BUY_PRICE) * number;
  holding.AddNumber(-number);
  holding.AddSaleableNumber(-number);
  const double proceeds = m_price * number;
  if (!details->AddTotalCash(proceeds) || !details->AddUsableCash(proceeds)) return kResultMuddled;
  // The state record is written while the fund is still held. Removing the holding comes last,
  // since it also ends the use of the `holding` reference.
  if (!SaveStateRecord()) return kResultDatabaseError;
  details->RemoveHolding(index);
  return kResultOk;
}

bool CCFundRedemptionAllExtendEvent::SaveStateRecord() {
  return SaveMoneyFundState(*this, true, m_securityId, m_profit, CString());
}

CString CCFundRedemptionAllExtendEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

}  // namespace Qn::AM::LC
