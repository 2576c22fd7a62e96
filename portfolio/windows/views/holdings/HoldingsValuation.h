#pragma once
// The holdings page's figures: each holding valued at its current and
// previous valuation price, its costs, break-even price and profits, a
// totals row "持股合计" and every row's share of the totals. The prices and
// the selling fee come from a pricer, so that the arithmetic can be checked
// apart from the market.
#include <vector>

#include "driver/tables/Table_Display.h"
#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/model/LedgerExRates.h"

namespace Qn::AM::UI {

// The 22 columns of the holdings table.
enum HoldingColumn : uint32_t {
  kCodeCol = 0,
  kNameCol,
  kSecurityIdCol,  // always hidden; the adapter's security-id column
  kSharesCol,
  kDayChangeCol,
  kPriceCol,
  kPrevPriceCol,
  kDayRateCol,
  kAvgCostPriceCol,
  kAvgCostCol,
  kCostPriceCol,  // diluted
  kCostCol,
  kMarketValueCol,
  kRealizedCol,
  kRealizedShareCol,
  kBreakEvenCol,
  kFloatingCol,
  kFloatingShareCol,
  kFloatingRateCol,
  kAvgCostWeightCol,
  kCostWeightCol,
  kMarketValueWeightCol,
  kHoldingColumnCount
};

// The name of the totals row, the last row when there is a holding.
inline constexpr const char16_t* kTotalsRowName = u"持股合计";

class HoldingPricer {
 public:
  virtual ~HoldingPricer() = default;
  virtual double CurrentPrice(int securityId) = 0;
  virtual double PreviousPrice(int securityId) = 0;
  // The fee of selling the shares at the diluted cost price.
  virtual double SellingFee(int securityId, double costPrice, double shares) = 0;
};

// The ledger's valuation prices for the current account: ETFs and LOFs at
// their net value when the account values them like open-end funds. The
// charge rows are read once, when the pricer is made.
class LedgerHoldingPricer : public HoldingPricer {
 public:
  LedgerHoldingPricer();
  double CurrentPrice(int securityId) override;
  double PreviousPrice(int securityId) override;
  // 0 for an open-end fund, which is redeemed without a selling fee here.
  double SellingFee(int securityId, double costPrice, double shares) override;

 private:
  bool m_navForListed = false;
  ExRateLoadDates& m_rateDates;
  std::vector<GL::CChargeRateTabRow> m_chargeRows;
};

// Fills the computed columns of every row of a table laid out as
// HoldingColumn, whose rows hold the security id and the stored shares, cost
// prices (no value when unknown) and realised profit, then appends the
// totals row when there is a holding. Codes and names are the caller's.
void ValueHoldings(Qn::Core::Table_Display& table, HoldingPricer& pricer);

}  // namespace Qn::AM::UI
