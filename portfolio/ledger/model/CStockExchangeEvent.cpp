/*
 * Runs the first half of an exchange trade against the account's details and then writes the
 * holding's state record. Execute picks the buy or the sale by type code, both find the holding by
 * security id, and a trade that fails never reaches SaveStateRecord. A buy lowers usable cash and
 * raises the number; a sale lowers the saleable number and raises total cash, so the settlement
 * must follow to bring each pair level again. SetRecord has to run first, and a sale leaves its
 * profit in m_profit for the record.
 */
#include "portfolio/ledger/model/CStockExchangeEvent.h"

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"

namespace Qn::AM::LC {

namespace {

bool IsExchangeBuyCode(int type) { return type == 2 || type == 4 || type == 6 || type == 8 || type == 9; }
bool IsExchangeSellCode(int type) { return type == 3 || type == 5 || type == 7 || type == 10; }

}  // namespace

// The settlement is given this figure: 100 shares at 10 with a fee of 5 make -1005 for a buy and
// 995 for a sale.
double CStockExchangeEvent::GetCashAmount() const {
  if (IsExchangeBuyCode(GetType())) return -(m_price * m_shares + m_fee);
  if (IsExchangeSellCode(GetType())) return m_price * m_shares - m_fee;
  return 0;
}

int CStockExchangeEvent::Execute() {
  CAssetDetails* details = GetDetails();
  if (!details) return kResultNoAccount;
  int result = kResultOk;
  if (GetType() == kSubscription || GetType() == kBuy)
    result = ExecuteBuy(*details);
  else if (GetType() == kSell)
    result = ExecuteSell(*details);
  if (result != kResultOk) return result;
  return SaveStateRecord() ? kResultOk : kResultDatabaseError;
}

int CStockExchangeEvent::ExecuteBuy(CAssetDetails& details) {
  const double cost = m_shares * m_price + m_fee;
  // Tested before any holding is touched, so a buy that cannot be paid leaves the shares as they
  // were.
  if (!details.AddUsableCash(-cost)) return kResultShortOfCash;

  const int index = details.FindHolding(m_securityId);
  if (index < 0) {
    CInvestItemRow holding(m_securityId, 0, 0, 0, m_price);
    if (!holding.AddNumber(m_shares)) return kResultMuddled;
    holding.F_COST_PRICE = holding.F_AVERAGE_BUY_PRICE = NewHoldingPrice(cost, holding.F_NUMBER);
    details.holdings.push_back(holding);
    return kResultOk;
  }
  CInvestItemRow& holding = *details.GetHolding(index);
  // The old prices weigh by the saleable shares, which equal the number
  // whenever the earlier trades are settled.
  const double saleable = holding.F_SALEABLE_NUMBER;
  if (!holding.AddNumber(m_shares)) return kResultMuddled;
  holding.F_COST_PRICE = WeightedPrice(saleable, holding.F_COST_PRICE, cost, holding.F_NUMBER);
  holding.F_AVERAGE_BUY_PRICE = WeightedPrice(saleable, holding.F_AVERAGE_BUY_PRICE, cost, holding.F_NUMBER);
  return kResultOk;
}

int CStockExchangeEvent::ExecuteSell(CAssetDetails& details) {
  const int index = details.FindHolding(m_securityId);
  if (index < 0) return kResultShortOfShares;
  CInvestItemRow& holding = *details.GetHolding(index);
  // Taken before the sale lowers it, because the cost price below weighs by the earlier count.
  const double saleable = holding.F_SALEABLE_NUMBER;
  if (!holding.AddSaleableNumber(-m_shares)) return kResultShortOfShares;

  const double gross = m_shares * m_price;
  // Measured against the average buy price, not the cost price: 100 shares sold at 12, bought at
  // 10 on average, with a fee of 5 realise 195.
  m_profit = (m_price - holding.F_AVERAGE_BUY_PRICE) * m_shares - m_fee;
  holding.F_HIS_PROFIT += m_profit;
  // The proceeds lower the cost of the shares still saleable; none left, no cost.
  holding.F_COST_PRICE = WeightedPrice(saleable, holding.F_COST_PRICE, m_fee - gross, holding.F_SALEABLE_NUMBER);
  if (!details.AddTotalCash(gross - m_fee)) return kResultMuddled;
  return kResultOk;
}

bool CStockExchangeEvent::SaveStateRecord() {
  CAssetDetails* details = GetDetails();
  if (!details || !details->account) return false;
  const int index = details->FindHolding(m_securityId);
  if (index < 0) return false;
  const CInvestItemRow& holding = *details->GetHolding(index);
  // Only ExecuteSell computes a profit, so the sell codes 3, 5 and 7 record the 0 set by
  // SetRecord.
  const double profit = IsExchangeSellCode(GetType()) ? m_profit : 0;
  GL::CAssetStateTabRow row = MakeHoldingStateRow(*details, holding, GetDate(), GetTime(), GetType(), profit, m_remark);
  // The settlement rewrites this row once the bought shares become saleable.
  row.storage = holding.F_SALEABLE_NUMBER;
  return WriteAssetStateRow(*details->account, row);
}

}  // namespace Qn::AM::LC
