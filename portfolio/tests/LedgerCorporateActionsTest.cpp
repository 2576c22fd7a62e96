// Corporate actions and benchmark rates as the ledger's event sources list
// them, from the demo's records: both range ends included, values below the
// threshold read as none, lists appended to.
#include <iterator>
#include <vector>

#include "portfolio/ledger/model/LedgerCorporateActions.h"
#include "portfolio/tests/LedgerMarketWorld.h"
#include "services/DemoCorporateActions.h"
#include "services/DemoDataFiles.h"
#include "services/DemoDictionary.h"
#include "services/DemoFundRecords.h"

namespace Qn::AM {
namespace {

using namespace LedgerMarketWorld;

// The last demo bonus of each of these two stocks has one part only, 0.37 cash a share for the
// first and 0.3 bonus shares for the second, so the part it lacks must read as 0.
constexpr int kCashOnlyStock = 1000002;
constexpr int kBonusOnlyStock = 1000003;

TEST_F(LedgerMarketTest, BenchmarkRatesOfSeriesTwo) {
  // The entry put in beforehand shows that the call appends: it must still stand first, and the
  // expected rates follow one place later. The first of them is 2.50 less 0.35, that is 2.15.
  std::vector<BenchmarkRate> rates{{1, 9.9}};
  GetBenchmarkRates(rates);
  // The demo's In series, code 2 in table order, as rate less second rate;
  // code 8 and the other series are left out.
  const struct {
    int date;
    double rate, second;
  } expected[] = {{20150301, 2.50, 0.35}, {20151024, 1.50, 0.35}, {20200101, 1.50, 0.30}, {20220915, 1.45, 0.25},
                  {20230901, 1.35, 0.20}, {20231222, 1.25, 0.20}, {20240725, 1.10, 0.15}};
  ASSERT_EQ(rates.size(), std::size(expected) + 1);
  EXPECT_EQ(rates[0].date, 1) << "appended";
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(rates[i + 1].date, expected[i].date) << i;
    EXPECT_DOUBLE_EQ(rates[i + 1].rate, expected[i].rate - expected[i].second) << i;
  }
}

TEST_F(LedgerMarketTest, StockBonusesByRegisterDate) {
  // Dates come from the demo's own records rather than literals, so the ranges below follow the
  // universe if its days change.
  const Services::StockBonus first = Services::DemoStockBonuses(universe, kStock).front();
  const Services::StockBonus cashOnly = Services::DemoStockBonuses(universe, kCashOnlyStock).back();
  const Services::StockBonus bonusOnly = Services::DemoStockBonuses(universe, kBonusOnlyStock).back();
  ExRateLoadDates& rateDates = GetExRateLoadDates();

  std::vector<StockBonusEntry> list;
  GetStockBonusList(list, kStock, rateDates, first.recordDate, first.recordDate);
  ASSERT_EQ(list.size(), 1u) << "a one-day range holds its day";
  EXPECT_EQ(list[0].securityId, kStock);
  // The range is held against the register date, but the entry's event date is the ex-rights date.
  EXPECT_EQ(list[0].eventDate, first.exRightsDate);
  EXPECT_EQ(list[0].registerDate, first.recordDate);
  EXPECT_DOUBLE_EQ(list[0].bonusPerShare, 0.2);
  EXPECT_DOUBLE_EQ(list[0].cashPerShare, 0.5) << "an A share's cash is not converted";

  // Adding 1 to a yyyymmdd number may name no real day, as 20240631 does, but the result still
  // sorts between its neighbours. The two ranges cover the rest of 2020 to 2024 and must add
  // nothing.
  GetStockBonusList(list, kStock, rateDates, first.recordDate + 1, 20241231);
  GetStockBonusList(list, kStock, rateDates, 20200101, first.recordDate - 1);
  EXPECT_EQ(list.size(), 1u) << "the day outside either end";

  // The order of these two calls fixes the indexes checked below: the cash-only entry is 1, the
  // bonus-only entry 2.
  GetStockBonusList(list, kCashOnlyStock, rateDates, cashOnly.recordDate, cashOnly.recordDate);
  GetStockBonusList(list, kBonusOnlyStock, rateDates, bonusOnly.recordDate, bonusOnly.recordDate);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_DOUBLE_EQ(list[1].bonusPerShare, 0);
  EXPECT_DOUBLE_EQ(list[1].cashPerShare, 0.37);
  EXPECT_DOUBLE_EQ(list[2].bonusPerShare, 0.3);
  EXPECT_DOUBLE_EQ(list[2].cashPerShare, 0);

  GetStockBonusList(list, kAbsent, rateDates, 20200101, 20241231);
  EXPECT_EQ(list.size(), 3u);
}

TEST_F(LedgerMarketTest, RightsIssuesByTheirFirstDate) {
  const std::vector<Services::RightsIssue> issues = Services::DemoRightsIssues(universe, kStock);
  ASSERT_EQ(issues.size(), 2u);
  std::vector<RightIssueEntry> list;
  GetRightIssueList(kStock, issues[0].recordDate, issues[1].recordDate, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].securityId, kStock);
  // The dates sit the other way round than in a stock bonus: the event date is the record date,
  // which the range is held against, and the register date is the ex-rights date.
  EXPECT_EQ(list[0].eventDate, issues[0].recordDate);
  EXPECT_EQ(list[0].registerDate, issues[0].exRightsDate);
  // Shares and price by the record's meaning: 0.3 new shares a share at 5.5.
  EXPECT_DOUBLE_EQ(list[0].sharesPerShare, 0.3);
  EXPECT_DOUBLE_EQ(list[0].price, 5.5);
  EXPECT_DOUBLE_EQ(list[1].sharesPerShare, 0.25);
  EXPECT_DOUBLE_EQ(list[1].price, 8.8);

  // One day less at each end drops both issues. The list is not cleared between calls, so an
  // unchanged size of 2 proves that none of the three calls added anything.
  GetRightIssueList(kStock, issues[0].recordDate + 1, issues[1].recordDate - 1, list);
  GetRightIssueList(kCashOnlyStock, 20200101, 20241231, list);
  GetRightIssueList(kAbsent, 20200101, 20241231, list);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(LedgerMarketTest, FundDividendsByRegisterDate) {
  const std::vector<Services::FundBonus> bonuses = Services::DemoFundBonuses(universe, kOpenFund);
  ASSERT_GE(bonuses.size(), 2u);
  std::vector<FundDividendEntry> list;
  // The dates come before the id here, unlike in the stock bonus and split calls. They are plain
  // integers, so a swapped order would still compile.
  GetFundDividendList(bonuses[0].recordDate, bonuses[1].recordDate, kOpenFund, list);
  ASSERT_EQ(list.size(), 2u);
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].registerDate, bonuses[i].recordDate);
    EXPECT_EQ(list[i].eventDate, bonuses[i].exDividendDate);
    // The record states its cash for a number of units and the entry for one: 0.5 for 10 units
    // would be listed as 0.05.
    EXPECT_DOUBLE_EQ(list[i].cashPerUnit, bonuses[i].cash / bonuses[i].units);
  }
  GetFundDividendList(bonuses[0].recordDate + 1, bonuses[1].recordDate - 1, kOpenFund, list);
  GetFundDividendList(20200101, 20241231, kAbsent, list);
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(LedgerMarketTest, FundSplitsByDate) {
  const auto blocks = Services::DemoShareRatios(universe);
  ASSERT_FALSE(blocks.empty());
  // Both names refer into blocks, which must therefore outlive them.
  const auto& [fund, splits] = blocks.front();
  ASSERT_EQ(splits.size(), 2u);
  std::vector<FundSplitEntry> list;
  GetFundSplitList(fund, splits[0].date, splits[1].date, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].securityId, fund);
  EXPECT_EQ(list[0].date, splits[0].date);
  EXPECT_DOUBLE_EQ(list[0].ratio, 2.0);
  EXPECT_DOUBLE_EQ(list[1].ratio, 1.5);
  // Neither split lies strictly between the two dates, and a stock or an absent id has none, so
  // the size stays 2.
  GetFundSplitList(fund, splits[0].date + 1, splits[1].date - 1, list);
  GetFundSplitList(kStock, 20200101, 20241231, list);
  GetFundSplitList(kAbsent, 20200101, 20241231, list);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace Qn::AM
