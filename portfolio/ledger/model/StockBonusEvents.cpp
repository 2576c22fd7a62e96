/*
 * Applies a dividend with bonus shares, or a rights issue, to a stock holding and the account's
 * cash. SetRecord stores the terms, Execute turns them into shares and money from the saleable
 * shares held at that moment and writes the state record, and Save then stores the results as a
 * table row. Save reads figures that only Execute sets, so it has to come after it. A stock that
 * is not held clears the found flag, which makes both events succeed without a row.
 */
#include "portfolio/ledger/model/StockBonusEvents.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CRightTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/ledger/model/CorporateActionEventRows.h"

namespace Qn::AM::LC {

namespace {

// Passed to FindFreeEventStamp as the bound on its search for a rights row's stamp. Bonus rows do
// not use it; InsertBonusRowAtFreeStamp finds theirs.
constexpr int kRightStampMoves = 10;

}  // namespace

// CStockBonusEvent

CStockBonusEvent::CStockBonusEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

void CStockBonusEvent::SetRecord(int securityId, int registerDate, double bonusSharesPerShare, double cashPerShare,
                                 const CString& remark) {
  m_securityId = securityId;
  // Only stored in the row later. It does not select the entitled shares, so the event must run
  // when the holding stands as it should count.
  m_registerDate = registerDate;
  m_bonusSharesPerShare = bonusSharesPerShare;
  m_cashPerShare = cashPerShare;
  m_remark = remark;
}

int CStockBonusEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  // Not holding the stock is a normal outcome: cash and holdings stay untouched, and the result
  // depends only on the state record.
  if (index < 0) {
    m_found = 0;
    return SaveStateRecord() ? kResultOk : kResultDatabaseError;
  }
  CInvestItemRow& holding = *details->GetHolding(index);
  // Taken before the bonus shares raise the saleable number. With 1,000 saleable shares, 0.3 bonus
  // shares and 0.50 cash a share, the event yields 300 shares and 500 in cash.
  m_entitledShares = holding.F_SALEABLE_NUMBER;
  m_cash = m_entitledShares * m_cashPerShare;
  m_newShares = m_entitledShares * m_bonusSharesPerShare;
  const double number = holding.F_NUMBER;

  if (!details->AddTotalCash(m_cash) || !details->AddUsableCash(m_cash)) return kResultMuddled;
  if (!holding.AddNumber(m_newShares) || !holding.AddSaleableNumber(m_newShares)) return kResultMuddled;
  // The dividend counts as realised profit and is also passed as a negative amount into the cost
  // price below, while the bonus shares come in at no cost.
  holding.F_HIS_PROFIT += m_cash;
  const double newNumber = number + m_newShares;
  // An emptied holding gets prices of 0, not a division by zero.
  holding.F_COST_PRICE = WeightedPrice(number, holding.F_COST_PRICE, -m_cash, newNumber);
  holding.F_AVERAGE_BUY_PRICE = WeightedPrice(m_entitledShares, holding.F_AVERAGE_BUY_PRICE, 0, newNumber);
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CStockBonusEvent::Save() {
  // Reports success so that a caller does not take a stock that was not held for a failed write.
  if (!m_found) return true;
  GL::CBonusTabRow row;
  row.type = GetType();
  row.securityId = m_securityId;
  row.registerDate = m_registerDate;
  row.oldShares = m_entitledShares;
  row.shares = m_newShares;
  row.cash = m_cash;
  row.remark = m_remark;
  return InsertBonusRowAtFreeStamp(GetDetails(), GetType(), row, GetDate(), GetTime());
}

bool CStockBonusEvent::SaveStateRecord() {
  // The cash stands as the event's profit; it is still 0 when the stock was not held.
  return WriteFoundEventState(GetDetails(), m_found != 0, m_securityId, GetDate(), GetTime(), GetType(), m_cash,
                              m_remark);
}

CString CStockBonusEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

// CStockRightEvent

CStockRightEvent::CStockRightEvent(int date, int time, int type, CAssetDetails* details)
    : CAssetChangeEvent(date, time, type, details) {}

void CStockRightEvent::SetRecord(int securityId, int registerDate, double ratio, double price, double takeUpRate,
                                 const CString& remark) {
  m_securityId = securityId;
  m_registerDate = registerDate;
  m_ratio = ratio;
  m_price = price;
  m_takeUpRate = takeUpRate;
  m_remark = remark;
}

int CStockRightEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) {
    m_found = 0;
    return SaveStateRecord() ? kResultOk : kResultDatabaseError;
  }
  CInvestItemRow& holding = *details->GetHolding(index);
  m_baseShares = holding.F_SALEABLE_NUMBER;
  // The full entitlement is kept only for the row; cash and holding follow the shares really taken
  // up. With 1,000 shares, ratio 0.3 and take-up rate 0.5, 300 are entitled and 150 bought.
  // Nothing is rounded to whole shares.
  m_entitledShares = m_baseShares * m_ratio;
  m_realShares = m_baseShares * m_ratio * m_takeUpRate;
  // Those 150 shares at 8.00 cost 1,200. Usable cash is charged before anything else, so a
  // shortage is noticed while total cash and holding are still as they were.
  const double cost = m_price * m_realShares;

  // Rights are taken up at once: no settlement follows.
  if (!details->AddUsableCash(-cost)) return kResultShortOfCash;
  // The new shares enter both counts together, so they can be sold at once. The chain stops at the
  // first refusal.
  if (!details->AddTotalCash(-cost) || !holding.AddNumber(m_realShares) || !holding.AddSaleableNumber(m_realShares))
    return kResultMuddled;
  if (m_baseShares > 0) {
    holding.F_COST_PRICE = (m_baseShares * holding.F_COST_PRICE + cost) / holding.F_NUMBER;
    holding.F_AVERAGE_BUY_PRICE = (m_baseShares * holding.F_AVERAGE_BUY_PRICE + cost) / holding.F_NUMBER;
  } else {
    holding.F_COST_PRICE = 0;
    holding.F_AVERAGE_BUY_PRICE = 0;
  }
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

bool CStockRightEvent::Save() {
  if (!m_found) return true;
  const CAssetDetails* details = GetDetails();
  // The account supplies the table name for this event type, so without an account, or with an
  // empty name, there is nowhere to store the row.
  if (!details || !details->account) return false;
  const CString tableName = details->account->GetEventTableName(GetType());
  if (tableName.IsEmpty()) return false;
  GL::CRightTab table(tableName);
  GL::CRightTabRow row;
  // The stamp is looked up in the same table the row goes into, and may be later than the event's
  // own when that one is taken.
  row.date = FindFreeEventStamp(table, GetDate(), GetTime(), kRightStampMoves);
  row.type = GetType();
  row.securityId = m_securityId;
  row.registerDate = m_registerDate;
  row.oldShares = m_baseShares;
  row.condShares = m_entitledShares;
  row.realShares = m_realShares;
  row.price = m_price;
  row.remark = m_remark;
  return table.Insert(row);
}

bool CStockRightEvent::SaveStateRecord() {
  // Taking up rights is a purchase, so the recorded profit is 0.
  return WriteFoundEventState(GetDetails(), m_found != 0, m_securityId, GetDate(), GetTime(), GetType(), 0,
                              m_remark);
}

CString CStockRightEvent::GetErrorText(int code) const {
  return GetSecurityEventErrorText(GetType(), m_securityId, code);
}

}  // namespace Qn::AM::LC
