/*
 * Works out a fund's dividends from its id, its kind and the trade calendar alone, so repeated
 * calls for one universe agree. Pays decides who pays, and DemoCashPaidBy sums a finished list.
 */
#include "services/DemoFundDistributions.h"

namespace Qn::Services {

namespace {

constexpr int32_t kBondCategory = 7;

// Testing the entity before the id makes the share classes of one entity agree on its parity.
bool Pays(const DemoSecurity& fund) {
  const int32_t entity = fund.entity ? fund.entity : fund.id;
  return IsOpenEndFund(fund) && !IsExchangeFund(fund) && !IsMoneyMarketFund(fund) && entity % 2 == 1;
}

}  // namespace

std::vector<DemoDistribution> DemoFundDistributions(const DemoUniverse& universe, int32_t fundId) {
  const DemoSecurity* fund = DemoFundOf(universe, fundId);
  const std::vector<int32_t>& d = universe.tradeDates;
  // With 420 dates the late payout falls on index 412, after the second one's pay date at 403,
  // which keeps date order.
  if (!fund || !Pays(*fund) || d.size() < 420)
    return {};
  // Cash per unit of an equity fund; a bond fund pays two fifths of it.
  const double scale = FundCategoryOf(*fund) == kBondCategory ? 0.4 : 1.0;
  const size_t late = d.size() - 8;
  const struct {
    size_t day;
    double cash;
    bool reinvested;
  } kPayouts[] = {{200, 0.05, false}, {400, 0.03, true}, {late, 0.04, false}};
  std::vector<DemoDistribution> distributions;
  for (const auto& payout : kPayouts)
    distributions.push_back({d[payout.day - 2], d[payout.day], d[payout.day + 3], payout.cash * scale,
                             payout.reinvested ? d[payout.day] : 0});
  return distributions;
}

double DemoCashPaidBy(const std::vector<DemoDistribution>& distributions, int32_t date) {
  double paid = 0;
  for (const DemoDistribution& distribution : distributions)
    if (distribution.exDate <= date)
      paid += distribution.cashPerUnit;
  return paid;
}

}  // namespace Qn::Services
