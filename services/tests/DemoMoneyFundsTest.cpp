// The demo's money-market funds as one consistent world. Their unit NAV used
// to climb 0.001 a trade day like any fund's, so it almost doubled over
// 2020-2024; a money-market fund keeps its unit and accumulated NAV at 1 and
// earns its income per 10,000 units instead. The NAV's readers (the NAV file,
// the NAV tables, the growth record, the calculation service) then give no
// growth and pay no dividend, and the incomes and seven-day yields are those
// of a money-market fund and agree with each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "services/DemoCalcValues.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundDistributions.h"
#include "services/DemoFundInfoFiles.h"
#include "services/DemoFundNavs.h"
#include "services/DemoFundRecords.h"

namespace {

using namespace Qn::Services;

std::vector<const DemoSecurity*> MoneyFunds(const DemoUniverse& universe) {
  std::vector<const DemoSecurity*> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsMoneyMarketFund(security))
      funds.push_back(&security);
  return funds;
}

TEST(DemoMoneyFundsTest, NavStaysAtOneAndGrowsNothing) {
  const DemoUniverse universe = MakeDemoUniverse();
  ASSERT_FALSE(MoneyFunds(universe).empty());
  for (const DemoSecurity* fund : MoneyFunds(universe)) {
    SCOPED_TRACE(fund->id);
    const std::vector<NavRecord> records = DemoNavRecords(universe, fund->id);
    ASSERT_EQ(records.size(), universe.tradeDates.size());
    for (const NavRecord& record : records) {
      ASSERT_EQ(record.nav, 1.0) << record.date;
      ASSERT_EQ(record.second, 1.0) << record.date;
    }
    for (const DemoFundNav& nav : DemoFundNavSeries(universe, fund->id))
      ASSERT_TRUE(nav.nav == 1.0 && nav.accumulated == 1.0) << nav.date;
    EXPECT_TRUE(DemoFundDistributions(universe, fund->id).empty());
    EXPECT_TRUE(DemoFundDividends(universe, fund->id).empty());
    for (const double rate : DemoNavRaiseRates(universe, fund->id))
      EXPECT_TRUE(rate == 0.0 || rate == -DBL_MAX) << rate;
    for (const LatestNav& latest : DemoLatestNavs(universe))
      if (latest.fundId == fund->id)
        EXPECT_EQ(latest.totalNav, 1.0f);
  }
}

TEST(DemoMoneyFundsTest, CalculationServiceSeesTheConstantNav) {
  // Unit NAV, accumulated NAV, the year's return, the largest fall and the
  // Sharpe ratio (no spread: no value) on the latest date.
  const DemoUniverse universe = MakeDemoUniverse();
  DemoCalculator calculator(universe);
  const std::vector<CalcColumnRequest> columns = {
      {1001, 0, {}}, {1002, 0, {}}, {1104, 0, {}}, {1301, 0, {"20240102", "20241231"}},
      {1303, 0, {"20240102", "20241231", "", "1.5"}}};
  const auto values = calculator.Values(columns);
  const std::vector<std::string> expected = {"1", "1", "0", "0", ""};
  for (const DemoSecurity* fund : MoneyFunds(universe)) {
    SCOPED_TRACE(fund->id);
    const auto at = std::find(calculator.Funds().begin(), calculator.Funds().end(), fund->id);
    ASSERT_NE(at, calculator.Funds().end());
    for (size_t c = 0; c < columns.size(); ++c)
      EXPECT_EQ(values[c][static_cast<size_t>(at - calculator.Funds().begin())], expected[c])
          << "indicator " << columns[c].indicator;
  }
}

TEST(DemoMoneyFundsTest, IncomesAndYieldsArePlausibleAndAgree) {
  // The seven-day yield in percent is the mean income per 10,000 units of the
  // last seven days over a year: 0.63 yuan a day gives 0.63 * 365 / 100.
  const DemoUniverse universe = MakeDemoUniverse();
  for (const DemoSecurity* fund : MoneyFunds(universe)) {
    SCOPED_TRACE(fund->id);
    const auto gains = DemoFundGains(universe, fund->id);
    ASSERT_EQ(gains.size(), universe.tradeDates.size());
    for (size_t day = 0; day < gains.size(); ++day) {
      ASSERT_GE(gains[day].second, 0.4) << gains[day].first;
      ASSERT_LE(gains[day].second, 0.8) << gains[day].first;
      const auto yield = DemoSevenDayYield(gains, day);
      if (day < 6) {
        ASSERT_FALSE(yield) << day;
        continue;
      }
      double sum = 0;
      for (size_t i = day - 6; i <= day; ++i)
        sum += gains[i].second;
      ASSERT_TRUE(yield);
      ASSERT_NEAR(*yield, sum / 7 * 3.65, 1e-9) << gains[day].first;
      ASSERT_GE(*yield, 1.5) << gains[day].first;
      ASSERT_LE(*yield, 3.0) << gains[day].first;
    }
    for (const MoneyYield& panel : DemoMoneyYields(universe))
      if (panel.fundId == fund->id)
        EXPECT_NEAR(panel.yields[0], *DemoSevenDayYield(gains, gains.size() - 1), 1e-5);
  }
}

}  // namespace
