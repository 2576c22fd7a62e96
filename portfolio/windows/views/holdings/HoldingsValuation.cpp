/*
 * Values a holdings table in two passes over its rows. The first prices each holding through the
 * pricer, writes its computed cells and adds them to a running set of totals; the totals row is
 * then appended from those sums. The second pass divides the cells by the finished totals to get
 * the shares, for the totals row as well. Costs may be unknown, which is carried as no value and
 * kept out of the cost sums. The ledger's own pricer, also here, supplies prices and selling fees
 * for the current account.
 */
#include "portfolio/windows/views/holdings/HoldingsValuation.h"

#include <cmath>

#include "core/table/NoValue.h"
#include "data/securities/DataLayer.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/TradeCharge.h"

namespace Qn::AM::UI {

namespace holdingsvaluation {

using Qn::Core::IsNoValue;
using Qn::Core::NOVALUE_DOUBLE;

constexpr int kNavForListedMode = 2;  // the account values ETFs and LOFs like open-end funds

// The hold lasts until the function returns, so it covers the use of the account pointer. Without
// a current account the answer is false.
bool CurrentAccountValuesListedAtNav() {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  return account && account->GetFundTradeMode() == kNavForListedMode;
}

// Reads and writes the double cells of one table row.
class RowCells {
 public:
  RowCells(Qn::Core::Table_Display& table, uint32_t row) : m_table(table), m_row(row) {}
  // Starts from 0, so a cell that GetCell does not write reads as 0; a stored no value has to be
  // tested for by the caller.
  double operator[](HoldingColumn col) const {
    double value = 0;
    m_table.GetCell(col, m_row, value);
    return value;
  }
  void Set(HoldingColumn col, double value) { m_table.SetCell(col, m_row, value); }

 private:
  Qn::Core::Table_Display& m_table;
  uint32_t m_row;
};

// value / total, or 0 when the total lies within `least` of 0, the value has
// none or the share is below 0.0000001 in size.
double ShareOf(double value, double total, double least) {
  if (std::fabs(total) < least || IsNoValue(value)) return 0;
  const double share = value / total;
  return std::fabs(share) < 0.0000001 ? 0 : share;
}

// Sums over the holdings, without the totals row. A holding without an average cost adds nothing
// to avgCost, and one without a diluted cost adds nothing to cost or fees.
struct Totals {
  double shares = 0;
  double marketValue = 0;
  double prevValue = 0;
  double avgCost = 0;
  double cost = 0;
  double realized = 0;
  double fees = 0;
  double Floating() const { return marketValue - avgCost; }
};

// Takes the cells by value, but the copy refers to the same table, so its writes land there. For
// 100 shares at price 12, previous price 10 and average cost 8, the day change is 200 at a rate of
// 0.2, and the floating profit is 400 at a rate of 0.5.
void ValueRow(RowCells cells, int securityId, HoldingPricer& pricer, Totals& totals) {
  const double price = pricer.CurrentPrice(securityId);
  const double prevPrice = pricer.PreviousPrice(securityId);
  const double shares = cells[kSharesCol];
  const double avgPrice = cells[kAvgCostPriceCol];
  const double costPrice = cells[kCostPriceCol];
  const bool hasAvg = !IsNoValue(avgPrice);
  const bool hasCost = !IsNoValue(costPrice);

  cells.Set(kPriceCol, price);
  cells.Set(kPrevPriceCol, prevPrice);
  cells.Set(kDayRateCol, prevPrice > 0 ? (price - prevPrice) / prevPrice : 0);
  cells.Set(kAvgCostCol, hasAvg ? shares * avgPrice : NOVALUE_DOUBLE);
  cells.Set(kCostCol, hasCost ? shares * costPrice : NOVALUE_DOUBLE);
  cells.Set(kMarketValueCol, price * shares);
  cells.Set(kDayChangeCol, (price - prevPrice) * shares);
  double breakEven = 0;
  if (hasCost) {
    const double fee = pricer.SellingFee(securityId, costPrice, shares);
    // Spreads the selling fee over the shares: a fee of 5 on 100 shares with a diluted cost price
    // of 9 breaks even at 5 / 100 + 9 = 9.05. Without a diluted cost the cell stays 0.
    breakEven = fee / shares + costPrice;
    totals.fees += fee;
  }
  cells.Set(kBreakEvenCol, breakEven);
  // Without an average cost there is no floating profit, and no rate at 0.
  cells.Set(kFloatingCol, hasAvg ? (price - avgPrice) * shares : NOVALUE_DOUBLE);
  cells.Set(kFloatingRateCol, hasAvg && avgPrice != 0 ? price / avgPrice - 1 : NOVALUE_DOUBLE);

  totals.shares += shares;
  // The totals read back cells written above, so these additions must come after the Set calls.
  totals.marketValue += cells[kMarketValueCol];
  totals.prevValue += shares * prevPrice;
  if (hasAvg) totals.avgCost += cells[kAvgCostCol];
  totals.realized += cells[kRealizedCol];
  if (hasCost) totals.cost += cells[kCostCol];
}

// Prices in this row are averages weighted by shares: 100 shares at 12 and 300 at 8 give 3600 /
// 400 = 9. Rates are worked out again from the totals, since the holdings' own rates cannot be
// added up. The price cells are set first because the day rate and the break-even price read them
// back.
void FillTotalsRow(Qn::Core::Table_Display& table, uint32_t row, const Totals& totals) {
  table.SetCell(kNameCol, row, CString(kTotalsRowName));
  RowCells cells(table, row);
  cells.Set(kSharesCol, totals.shares);
  const bool hasShares = totals.shares > 0;
  cells.Set(kPriceCol, hasShares ? totals.marketValue / totals.shares : 0);
  cells.Set(kPrevPriceCol, hasShares ? totals.prevValue / totals.shares : 0);
  cells.Set(kAvgCostPriceCol, hasShares ? totals.avgCost / totals.shares : 0);
  cells.Set(kCostPriceCol, hasShares ? totals.cost / totals.shares : 0);
  const double prevPrice = cells[kPrevPriceCol];
  cells.Set(kDayRateCol, prevPrice > 0.000001 ? (cells[kPriceCol] - prevPrice) / prevPrice : 0);
  cells.Set(kAvgCostCol, totals.avgCost);
  cells.Set(kCostCol, totals.cost);
  cells.Set(kMarketValueCol, totals.marketValue);
  cells.Set(kDayChangeCol, totals.marketValue - totals.prevValue);
  cells.Set(kRealizedCol, totals.realized);
  cells.Set(kFloatingCol, totals.Floating());
  cells.Set(kFloatingRateCol, totals.avgCost > 0.000001 ? totals.Floating() / totals.avgCost : 0);
  cells.Set(kBreakEvenCol, hasShares ? totals.fees / totals.shares + cells[kCostPriceCol] : 0);
}

// Needs the totals of all holdings. An average cost of 250 in a total of 1000 gives a weight of
// 0.25; a total close to 0 gives 0 instead of a huge quotient.
void FillShares(RowCells cells, const Totals& totals) {
  const double avgCost = cells[kAvgCostCol];
  cells.Set(kAvgCostWeightCol,
            std::fabs(totals.avgCost) < 0.00001 || IsNoValue(avgCost) ? 0 : avgCost / totals.avgCost);
  const double cost = cells[kCostCol];
  cells.Set(kCostWeightCol, std::fabs(totals.cost) < 0.000001 || IsNoValue(cost) ? 0 : cost / totals.cost);
  cells.Set(kMarketValueWeightCol, totals.marketValue > 0.00001 ? cells[kMarketValueCol] / totals.marketValue : 0);
  // Profits can be negative, so ShareOf tests the size of the total and not its sign: a loss of 50
  // in a total loss of 200 is a share of 0.25, while a loss of 50 against a total gain of 200 is
  // -0.25.
  cells.Set(kRealizedShareCol, ShareOf(cells[kRealizedCol], totals.realized, 0.00001));
  cells.Set(kFloatingShareCol, ShareOf(cells[kFloatingCol], totals.Floating(), 0.00001));
}

}  // namespace holdingsvaluation

// The valuation mode is fixed here along with the charge rows, so a change of account or of its
// mode needs a new pricer. The rate dates are held by reference and must outlive it.
LedgerHoldingPricer::LedgerHoldingPricer()
    : m_navForListed(holdingsvaluation::CurrentAccountValuesListedAtNav()), m_rateDates(GetExRateLoadDates()) {
  LoadCurrentChargeRates(m_chargeRows);
}

double LedgerHoldingPricer::CurrentPrice(int securityId) {
  return GetCurrentValuationPrice(securityId, m_rateDates, m_navForListed);
}

// Uses the same mode and rate dates as CurrentPrice, so that the day change compares prices of one
// kind.
double LedgerHoldingPricer::PreviousPrice(int securityId) {
  return GetPrevValuationPrice(securityId, m_rateDates, m_navForListed);
}

double LedgerHoldingPricer::SellingFee(int securityId, double costPrice, double shares) {
  Data::Security* security = ::GetSecurity(securityId);
  // With no fee, the break-even price of such a fund equals its diluted cost price.
  if (IsOpenNonCurrencyFund(security) || IsOpenCurrencyFund(security)) return 0;
  return CalcTradeCharge(m_chargeRows, securityId, true, costPrice, shares);
}

// The table must not hold a totals row yet, or that row would be valued and summed as one more
// holding.
void ValueHoldings(Qn::Core::Table_Display& table, HoldingPricer& pricer) {
  using namespace holdingsvaluation;
  const uint32_t holdings = table.GetRowCount();
  if (holdings == 0) return;
  Totals totals;
  for (uint32_t row = 0; row < holdings; ++row) {
    int32_t securityId = 0;
    table.GetCell(kSecurityIdCol, row, securityId);
    ValueRow(RowCells(table, row), securityId, pricer, totals);
  }
  table.AddRow(1);
  // The count taken before AddRow is now the index of the new last row, which is why the loop
  // below runs up to and including it.
  FillTotalsRow(table, holdings, totals);
  for (uint32_t row = 0; row <= holdings; ++row) FillShares(RowCells(table, row), totals);
}

}  // namespace Qn::AM::UI
