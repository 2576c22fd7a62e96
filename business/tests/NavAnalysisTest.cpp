// The NAV analysis sheet over the demo: basic facts, growth per period from
// the stand-in's NAV growth service (rates set by the test), ranks, the
// benchmark difference, subtotals and the weighted row. Golden figures come
// from business/tests/golden_nav_series.py.
#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "business/fund/VaZero.h"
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

using StatWorld::kFund;        // style 1, 21 (100 million) shares
using StatWorld::kBondFund;    // style 2, 22
using StatWorld::kMoneyFund;   // left out
using StatWorld::kClosedFund;  // style 1, 29, listed
constexpr int kSaturday = 20240907;
const std::pair<int, int> kEarlier = {20240830, 20240906}, kLater = {20240906, 20240913};

class NavAnalysisTest : public NavStatWorldTest {
 protected:
  void SetUp() override {
    NavStatWorldTest::SetUp();
    const float none = -FLT_MAX;
    const std::tuple<int, std::pair<int, int>, float> rates[] = {
        {kFund, kLater, 0.125f},   {kBondFund, kLater, 0.25f},     {kClosedFund, kLater, none},
        {kFund, kEarlier, 0.0625f}, {kBondFund, kEarlier, none}, {kClosedFund, kEarlier, 0.5f}};
    for (const auto& [fund, period, rate] : rates)
      server.FundCalc().SetGrowth(fund, period.first, period.second, rate);
  }
  bool Analyse(std::map<int, double> benchmark, bool withPremium, int grouping) {
    std::vector<int> funds = {kBondFund, kFund, kMoneyFund, kClosedFund, kFund};
    return vaZero->StatFundNetValueAnalyse(result, funds, kSaturday, {kEarlier, kLater},
                                          {{1, u"第一周"}, {2, u"第二周"}}, benchmark, withPremium, grouping, titles,
                                          labels);
  }
  int Day(size_t k) const { return universe.tradeDates.at(k); }

  std::vector<CString> titles, labels;
};

// Rows by the later period's growth; ranks per period; subtotals per
// company, then per style; the weighted row last.
TEST_F(NavAnalysisTest, SheetWithSubtotals) {
  ASSERT_TRUE(Analyse({}, false, 6));
  ASSERT_EQ(result.GetColCount(), 10u + 2 * 3);
  ASSERT_EQ(result.GetRowCount(), 3u + 1 + 2 + 1);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"基本情况[20240907]", "第一周[20240830-20240906]",
                                                      "第二周[20240906-20240913]"}));
  ASSERT_EQ(titles.size(), 9u + 2 * 3 + 1);
  EXPECT_EQ(Texts(titles)[9], "净值增长率");
  EXPECT_EQ(Texts(titles).back(), "3");

  const int order[] = {kBondFund, kFund, kClosedFund};
  const double later[] = {25, 12.5, 0}, earlier[] = {0, 6.25, 50};
  const int laterRank[] = {1, 2, 3}, earlierRank[] = {3, 2, 1};
  for (uint32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(IntAt(result, 0, row), order[row]);
    if (row == 2)
      EXPECT_TRUE(IsNoValue(Cell(result, 10, row)));
    else
      EXPECT_EQ(Cell(result, 10, row), later[row]);
    EXPECT_EQ(IntAt(result, 11, row), laterRank[row]);
    EXPECT_EQ(Cell(result, 12, row), Cell(result, 10, row));  // no benchmark: the growth itself
    if (row == 0)
      EXPECT_TRUE(IsNoValue(Cell(result, 13, row)));
    else
      EXPECT_EQ(Cell(result, 13, row), earlier[row]);
    EXPECT_EQ(IntAt(result, 14, row), earlierRank[row]);
  }
  EXPECT_EQ(TextAt(result, 3, 0), "中风险");
  EXPECT_DOUBLE_EQ(Cell(result, 5, 1), 21.0);
  EXPECT_EQ(IntAt(result, 4, 1), Day(0));  // an open-end fund's setup date
  EXPECT_EQ(IntAt(result, 4, 2), Day(20));
  EXPECT_TRUE(IsNoValue(Cell(result, 9, 1)));  // no premium for open-end funds

  // Company 6000101 of all three, styles 1 and 2, then the weighted row.
  EXPECT_EQ(TextAt(result, 2, 3), "演示基金管理有限公司");
  EXPECT_NEAR(Cell(result, 10, 3), 11.284722222222221, 1e-9);
  EXPECT_EQ(TextAt(result, 2, 4), "低风险");
  EXPECT_NEAR(Cell(result, 10, 4), 5.25, 1e-9);
  EXPECT_NEAR(Cell(result, 13, 4), 31.625, 1e-9);
  EXPECT_EQ(TextAt(result, 2, 5), "中风险");
  EXPECT_EQ(Cell(result, 10, 5), 25.0);
  EXPECT_TRUE(IsNoValue(Cell(result, 13, 5)));  // none of its funds has growth: no value, not 0
  EXPECT_EQ(IntAt(result, 11, 5), Qn::Core::NOVALUE_INT4);
  EXPECT_EQ(TextAt(result, 2, 6), "加权平均");
  EXPECT_EQ(TextAt(result, 1, 6), "-");
  EXPECT_NEAR(Cell(result, 10, 6), 11.284722222222221, 1e-9);
  EXPECT_NEAR(Cell(result, 13, 6), 21.961805555555557, 1e-9);
  EXPECT_TRUE(IsNoValue(Cell(result, 5, 6)));
}

// The average premium adds a fourth column; an unknown benchmark security
// leaves every comparison without value; a period within one weekend has no growth.
TEST_F(NavAnalysisTest, AveragePremiumBenchmarkAndEmptyPeriods) {
  ASSERT_TRUE(Analyse({{4999999, 1.0}}, true, 0));
  ASSERT_EQ(result.GetColCount(), 10u + 2 * 4);
  ASSERT_EQ(result.GetRowCount(), 4u);
  EXPECT_EQ(Texts(titles).back(), "4");
  EXPECT_EQ(Texts(titles)[12], "平均折溢价率");
  for (uint32_t row = 0; row < 3; ++row) {
    EXPECT_TRUE(IsNoValue(Cell(result, 12, row))) << row;
    if (row < 2) {
      EXPECT_TRUE(IsNoValue(Cell(result, 13, row))) << row;  // open-end: no premium
    }
  }

  std::vector<int> funds = {kFund};
  titles.clear();
  labels.clear();
  ASSERT_TRUE(vaZero->StatFundNetValueAnalyse(result, funds, kSaturday, {{20240907, 20240908}}, {}, {}, false, 0,
                                             titles, labels));
  EXPECT_TRUE(IsNoValue(Cell(result, 10, 0)));
  EXPECT_EQ(Texts(labels).back(), "[20240907-20240908]");
  funds = {kMoneyFund};
  EXPECT_FALSE(vaZero->StatFundNetValueAnalyse(result, funds, kSaturday, {kLater}, {}, {}, false, 0, titles, labels));
}

}  // namespace
