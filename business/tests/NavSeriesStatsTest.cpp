// The NAV series statistics over the demo: NAVs at the cycle dates of the
// reference calendar (the half-year cycle translated for the calendar),
// growth between them from the stand-in's NAV growth service and premiums.
// Golden figures come from business/tests/golden_nav_series.py.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "business/fund/FundDeriveData.h"
#include "business/fund/VaZero.h"
#include "business/tests/MessageRecorder.h"
#include "business/tests/NavStatWorld.h"
#include "business/tests/TableCells.h"
#include "data/securities/Security.h"
#include "data/tests/ServedPieceFiles.h"
#include "core/table/NoValue.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoServerList.h"
#include "services/FundCalcService.h"

namespace {

using namespace TableCells;
using Qn::Core::IsNoValue;

using StatWorld::kFund;       // open-end
using StatWorld::kPlainFund;  // open-end, no dividends
using StatWorld::kMoneyFund;  // money market
constexpr int kLof = 2000007;
constexpr int kEtf = 2000008;
using StatWorld::kClosedFund;
using StatWorld::kUnknownFund;
// Cycle codes in the statistics' own numbering, passed as the fifth argument. The calendar numbers
// its cycles differently, so these must not be handed to a calendar call.
constexpr int kHalfYear = 5, kWeek = 1;

// Each test passes a fund list and a date range to the statistics object of the base fixture and
// reads back the table `result` together with the heading texts below.
class NavSeriesTest : public NavStatWorldTest {
 protected:
  // Out-parameters of the calls. gtest builds a new fixture for each test, so they start empty
  // there, but within one test they carry over from call to call.
  std::vector<CString> groups, columns;
};

// Both NAVs at the four half-year ends of 2023-2024: the statistics' half-year 5 is the calendar's 6.
TEST_F(NavSeriesTest, BothNavsAtHalfYearEnds) {
  // The list is input and output at once: the call removes the money market fund and the unknown
  // id and keeps the rest in their order, which then is the row order.
  std::vector<int> funds = {kFund, kMoneyFund, kUnknownFund, kPlainFund};
  // Kind 3 asks for both NAVs, so each of the four dates takes two columns after the three leading
  // ones: 3 + 4 * 2 = 11.
  ASSERT_TRUE(vaZero->StatFundNetValueOutput(result, funds, 20230101, 20241231, kHalfYear, 3, groups, columns));
  EXPECT_EQ(funds, (std::vector<int>{kFund, kPlainFund}));
  ASSERT_EQ(result.GetRowCount(), 2u);
  ASSERT_EQ(result.GetColCount(), 3u + 8u);
  EXPECT_EQ(result.GetColType(3), Qn::Core::dtype_decimal);
  // The columns go in pairs per date, unit NAV first, then accumulated NAV. For kFund the gap is
  // 0.08 at the first three dates and 0.12 at the last; for the fund without dividends both
  // figures are equal.
  const double golden[2][8] = {{1.798, 1.878, 1.923, 2.003, 2.044, 2.124, 2.131, 2.251},
                               {1.888, 1.888, 2.013, 2.013, 2.134, 2.134, 2.261, 2.261}};
  for (uint32_t row = 0; row < 2; ++row) {
    EXPECT_EQ(IntAt(result, 0, row), funds[row]);
    for (uint32_t k = 0; k < 8; ++k)
      EXPECT_NEAR(Cell(result, 3 + k, row), golden[row][k], 1e-12) << row << " " << k;
  }
  // One group heading per date, at the last trade day of the half-year: 30 December 2023 and 29
  // June 2024 are Saturdays, so those periods end on the Friday before.
  EXPECT_EQ(Texts(groups), (std::vector<std::string>{"2023年6月30日", "2023年12月29日", "2024年6月28日",
                                                      "2024年12月31日"}));
  // Two texts for name and code plus 4 * 2 for the NAVs. The id in table column 0 has no text
  // here, so text i belongs to table column i + 1.
  ASSERT_EQ(columns.size(), 10u);
  EXPECT_EQ(Texts(columns)[0], "公司名称");
  EXPECT_EQ(Texts(columns)[1], "公司代码");
  EXPECT_EQ(Texts(columns)[8], "单位净值");
  EXPECT_EQ(Texts(columns)[9], "累计净值");
}

TEST_F(NavSeriesTest, AccumulatedNavWeekly) {
  std::vector<int> funds = {kPlainFund};
  // Kind 2 asks for the accumulated NAV alone: one column per date, so the dates move into the
  // column texts and no group headings are needed.
  ASSERT_TRUE(vaZero->StatFundNetValueOutput(result, funds, 20240902, 20240927, kWeek, 2, groups, columns));
  ASSERT_EQ(result.GetColCount(), 3u + 4u);
  const double golden[] = {2.184, 2.189, 2.194, 2.199};
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_NEAR(Cell(result, 3 + k, 0), golden[k], 1e-12) << k;
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(Texts(columns), (std::vector<std::string>{"公司名称", "公司代码", "2024年9月6日", "2024年9月13日",
                                                       "2024年9月20日", "2024年9月27日"}));
}

TEST_F(NavSeriesTest, OutputRefusals) {
  std::vector<int> funds = {kPlainFund};
  // The fund and the dates are good here, so the refusal is due to kind 0, which selects neither
  // NAV.
  EXPECT_FALSE(vaZero->StatFundNetValueOutput(result, funds, 20240902, 20240927, kWeek, 0, groups, columns));
  // Neither id can be reported, so nothing is left after the filtering. The list is emptied even
  // though the call fails.
  funds = {kMoneyFund, kUnknownFund};
  EXPECT_FALSE(vaZero->StatFundNetValueOutput(result, funds, 20240902, 20240927, kWeek, 1, groups, columns));
  EXPECT_TRUE(funds.empty());
  // This call receives the list emptied just above, and so covers the growth statistic without
  // funds.
  EXPECT_FALSE(vaZero->StatFundNetValueRiseRate(result, funds, 20240902, 20240927, kWeek, 0, columns));
  // Filled again so that the range without cycle dates, not an empty list, causes the next
  // refusal.
  funds = {kPlainFund};
  EXPECT_FALSE(vaZero->StatFundNetValueOutput(result, funds, 20300101, 20300201, kWeek, 1, groups, columns));
  EXPECT_TRUE(columns.empty());
}

// Four weeks give four periods, the first from the week before; the
// service's no-value stays no value after the percent scaling.
TEST_F(NavSeriesTest, GrowthOverWeeks) {
  // Growth answers are keyed by fund, start and end date. 30 August is the Friday before the range
  // and opens the first period; -FLT_MAX is the service's mark for no value.
  server.FundCalc().SetGrowth(kFund, 20240830, 20240906, -FLT_MAX);
  // 0.125 is exact in a float, so the 12.5 percent below can be compared without a tolerance.
  server.FundCalc().SetGrowth(kFund, 20240906, 20240913, 0.125f);
  std::vector<int> funds = {kPlainFund, kMoneyFund, kFund};
  ASSERT_TRUE(vaZero->StatFundNetValueRiseRate(result, funds, 20240902, 20240927, kWeek, 0, columns));
  // Unlike the NAV output, the growth statistic does not trim the caller's list; the money market
  // fund merely gets no row.
  EXPECT_EQ(funds.size(), 3u);  // left as it was
  ASSERT_EQ(result.GetRowCount(), 2u);
  ASSERT_EQ(result.GetColCount(), 3u + 4u);
  // Percent figures from the accumulated NAVs of the weekly test: from 2.184 to 2.189 is 0.005 /
  // 2.184 * 100 = 0.22894, the second entry.
  const double golden[] = {0.22946305644791187, 0.22893772893772893, 0.2284148012791229, 0.22789425706472197};
  for (uint32_t k = 0; k < 4; ++k)
    EXPECT_NEAR(Cell(result, 3 + k, 0), golden[k], 1e-5) << k;  // the service answers floats
  // With the money market fund skipped, the third fund of the list lands in row 1.
  EXPECT_EQ(IntAt(result, 0, 1), kFund);
  EXPECT_TRUE(IsNoValue(Cell(result, 3, 1)));
  EXPECT_EQ(Cell(result, 4, 1), 12.5);
  // Each period is titled by its end date, here without leading zeros and in another date form
  // than the NAV output uses.
  EXPECT_EQ(Texts(columns), (std::vector<std::string>{"名称", "代码", "2024-9-6", "2024-9-13", "2024-9-20",
                                                       "2024-9-27"}));
}

// Half-years get nothing in front: four dates, three periods. A failed
// question fails the statistic; no cycle dates show the message.
TEST_F(NavSeriesTest, GrowthOverHalfYearsAndFailures) {
  std::vector<int> funds = {kPlainFund};
  ASSERT_TRUE(vaZero->StatFundNetValueRiseRate(result, funds, 20230101, 20241231, kHalfYear, 0, columns));
  EXPECT_EQ(result.GetColCount(), 3u + 3u);
  EXPECT_EQ(Texts(columns).back(), "2024-12-31");

  // Set after a successful call and followed by the same arguments, so the fault alone explains
  // the failure.
  server.FundCalc().SetFault(Qn::Services::FundCalcFault::kStatus, 1);
  EXPECT_FALSE(vaZero->StatFundNetValueRiseRate(result, funds, 20230101, 20241231, kHalfYear, 0, columns));

  // Created after the faulted call, so the list compared below holds just what the range without
  // cycle dates shows.
  MessageRecorder messages;
  EXPECT_FALSE(vaZero->StatFundNetValueRiseRate(result, funds, 20300101, 20300201, kWeek, 0, columns));
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"所选的周期跟指定日期不匹配"}));
}

// Closed-end funds, ETFs and LOFs, with the premiums of the derived data.
TEST_F(NavSeriesTest, PremiumsOfListedFunds) {
  // The open-end fund and the unknown id drop out; the three listed funds keep their order as rows
  // 0 to 2.
  std::vector<int> funds = {kFund, kClosedFund, kEtf, kLof, kUnknownFund};
  ASSERT_TRUE(vaZero->StatOverflowValueRate(result, funds, 20240902, 20240927, kWeek, 0, columns));
  ASSERT_EQ(result.GetRowCount(), 3u);
  ASSERT_EQ(result.GetColCount(), 3u + 4u);
  Qn::Core::Table premiums;
  Qn::Business::FundDeriveData derive;
  // The ids and Fridays are given in the order of the rows and columns above, so cells can be
  // compared by position. This table has one leading column, the statistic three.
  ASSERT_TRUE(derive.CalcFundPremium(premiums, {kClosedFund, kEtf, kLof}, {20240906, 20240913, 20240920, 20240927}));
  for (uint32_t row = 0; row < 3; ++row)
    for (uint32_t k = 0; k < 4; ++k) {
      const double expected = Cell(premiums, 1 + k, row), actual = Cell(result, 3 + k, row);
      // Compared exactly, because the statistic should pass the derived premiums through
      // unchanged. A missing premium must be missing on both sides.
      EXPECT_TRUE(expected == actual || (IsNoValue(expected) && IsNoValue(actual))) << row << " " << k;
    }
  EXPECT_EQ(Texts(columns).size(), 6u);
  // Known funds, but none of them listed, so the statistic has no row to build and fails.
  funds = {kFund, kMoneyFund};
  EXPECT_FALSE(vaZero->StatOverflowValueRate(result, funds, 20240902, 20240927, kWeek, 0, columns));
}

}  // namespace
