// The money-market income statistics over the stand-in's money-market fund
// service: the long list, the wide table with its titles and tail columns,
// and the accumulation per period. Golden figures come from
// business/tests/golden_money_fund.py.
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/TableCells.h"
#include "core/table/NoValue.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"
#include "services/FundCalcService.h"

namespace {

using namespace TableCells;
using Qn::Core::IsNoValue;

using StatWorld::kMoneyFund;
using StatWorld::kStockFund;
constexpr int kIncome = 1, kYield = 2, kBoth = 3;
constexpr int kWeeks = 1, kMonths = 2;

class MoneyFundStatsTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    EngineHome().WriteFile("config.ini", "[MMFService]\r\nHost=http://127.0.0.1:" + std::to_string(server.Port()) +
                                             "\r\nTimeout=1\r\n");
  }
  void TearDown() override {
    std::filesystem::remove(EngineHome().Linux("config.ini"));
    StatWorldTest::TearDown();
  }

  Qn::Business::VaZero vaZero;
  Qn::Core::Table_Indicator result;
  std::vector<CString> dates, columns;
};

// A day with an income and no yield keeps its row with the yield's no-value;
// the weekend, without either, has none.
TEST_F(MoneyFundStatsTest, LongList) {
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240105, 0.65f);
  server.FundCalc().SetMoneyFigure(4, kMoneyFund, 20240105, -FLT_MAX);
  std::vector<int> funds = {kStockFund, kMoneyFund};
  ASSERT_TRUE(vaZero.StatFundCurrencyIncome(result, funds, 20240105, 20240108, 1, kBoth, false, dates, columns));
  EXPECT_EQ(funds, (std::vector<int>{kMoneyFund}));
  EXPECT_EQ(result.GetColCount(), 3u);
  EXPECT_EQ(result.GetRowCount(), 0u);
  EXPECT_TRUE(dates.empty());
  EXPECT_EQ(Texts(columns), (std::vector<std::string>{"名称", "代码", "成立日期", "基金经理", "基金公司", "备注"}));
  const Qn::Core::Table_Indicator& list = vaZero.GetTableA();
  ASSERT_EQ(list.GetColCount(), 4u);
  ASSERT_EQ(list.GetRowCount(), 2u);
  EXPECT_EQ(IntAt(list, 0, 0), kMoneyFund);
  EXPECT_EQ(IntAt(list, 1, 0), 20240105);
  EXPECT_DOUBLE_EQ(Cell(list, 2, 0), 0.65f);
  EXPECT_TRUE(IsNoValue(Cell(list, 3, 0)));
  EXPECT_EQ(IntAt(list, 1, 1), 20240108);
}

// A figure the service could not compute may come as NaN or an infinity. The
// yield's test `v < 0` let NaN through, and the income was taken as it came,
// so a day with neither figure kept a row and its NaNs spread into the wide
// table and the sums. Each is no value now; the fixture has one day with
// neither figure, one with an infinite yield and one with a NaN income.
TEST_F(MoneyFundStatsTest, FiguresThatAreNoNumbersAreNoValues) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240104, nan);
  server.FundCalc().SetMoneyFigure(4, kMoneyFund, 20240104, nan);
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240105, 0.65f);
  server.FundCalc().SetMoneyFigure(4, kMoneyFund, 20240105, inf);
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240108, -inf);
  server.FundCalc().SetMoneyFigure(4, kMoneyFund, 20240108, 2.5f);
  std::vector<int> funds = {kMoneyFund};
  ASSERT_TRUE(vaZero.StatFundCurrencyIncome(result, funds, 20240104, 20240108, 1, kBoth, false, dates, columns));
  const Qn::Core::Table_Indicator& list = vaZero.GetTableA();
  ASSERT_EQ(list.GetRowCount(), 2u);
  EXPECT_EQ(IntAt(list, 1, 0), 20240105);
  EXPECT_DOUBLE_EQ(Cell(list, 2, 0), 0.65f);
  EXPECT_TRUE(IsNoValue(Cell(list, 3, 0)));
  EXPECT_EQ(IntAt(list, 1, 1), 20240108);
  EXPECT_TRUE(IsNoValue(Cell(list, 2, 1)));
  EXPECT_DOUBLE_EQ(Cell(list, 3, 1), 2.5);
}

// Both figures: one pair per date, newest first, and the fund's facts.
TEST_F(MoneyFundStatsTest, WideTableWithBothFigures) {
  std::vector<int> funds = {kMoneyFund};
  ASSERT_TRUE(vaZero.StatFundCurrencyIncome(result, funds, 20240104, 20240106, 0, kBoth, false, dates, columns));
  EXPECT_EQ(Texts(dates), (std::vector<std::string>{"2024-01-05", "2024-01-04"}));
  EXPECT_EQ(Texts(columns), (std::vector<std::string>{"名称", "代码", "万份单位收益", "7日年化收益率%", "万份单位收益",
                                                       "7日年化收益率%", "成立日期", "基金经理", "基金公司",
                                                       "备注"}));
  ASSERT_EQ(result.GetColCount(), 3u + 4u + 4u);
  ASSERT_EQ(result.GetRowCount(), 1u);
  EXPECT_EQ(IntAt(result, 0, 0), kMoneyFund);
  EXPECT_FALSE(TextAt(result, 1, 0).empty());
  EXPECT_NEAR(Cell(result, 3, 0), 0.63, 1e-6);  // 2024-01-05
  EXPECT_NEAR(Cell(result, 4, 0), 2.2995, 1e-6);
  EXPECT_NEAR(Cell(result, 5, 0), 0.62, 1e-6);  // 2024-01-04
  EXPECT_NEAR(Cell(result, 6, 0), 2.2995, 1e-6);
  EXPECT_EQ(IntAt(result, 7, 0), universe.tradeDates.front());
  EXPECT_EQ(TextAt(result, 8, 0), "王芳");
  EXPECT_EQ(TextAt(result, 9, 0), "演示基金管理有限公司");
  EXPECT_EQ(TextAt(result, 10, 0), "");
}

// One figure per date; a date the fund lacks has no value.
TEST_F(MoneyFundStatsTest, WideTableWithOneFigure) {
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240106, 0.5f);  // a weekend day with an income
  std::vector<int> funds = {kMoneyFund};
  ASSERT_TRUE(vaZero.StatFundCurrencyIncome(result, funds, 20240104, 20240106, 0, kYield, false, dates, columns));
  ASSERT_EQ(dates.size(), 3u);
  ASSERT_EQ(result.GetColCount(), 3u + 3u + 4u);
  EXPECT_TRUE(IsNoValue(Cell(result, 3, 0)));  // 2024-01-06 has no yield
  EXPECT_NEAR(Cell(result, 4, 0), 2.2995, 1e-6);
  EXPECT_EQ(columns.size(), 6u);
}

TEST_F(MoneyFundStatsTest, Refusals) {
  std::vector<int> funds = {kMoneyFund};
  EXPECT_FALSE(vaZero.StatFundCurrencyIncome(result, funds, 20240104, 20240106, 0, 0, false, dates, columns));
  server.FundCalc().SetFault(Qn::Services::FundCalcFault::kStatus, 1, 4);
  EXPECT_FALSE(vaZero.StatFundCurrencyIncome(result, funds, 20240104, 20240106, 0, kIncome, false, dates, columns));
  funds = {kStockFund};
  EXPECT_FALSE(vaZero.StatFundCurrencyIncome(result, funds, 20240104, 20240106, 0, kIncome, false, dates, columns));
  EXPECT_TRUE(funds.empty());
  EXPECT_TRUE(columns.empty());
}

// The accumulation over a hand-made long list (see the golden script).
class AddUpTest : public MoneyFundStatsTest {
 protected:
  static constexpr int kA = kMoneyFund, kB = kStockFund, kNone = 2999998;
  void SetUp() override {
    MoneyFundStatsTest::SetUp();
    for (const Qn::Core::tagDataType type :
         {Qn::Core::dtype_int4, Qn::Core::dtype_int4, Qn::Core::dtype_double, Qn::Core::dtype_double})
      list.AddParameterColumn(type, false);
    for (const int day : {4, 5, 6, 7, 8, 11, 12, 13})
      Add(kA, 20100100 + day, day == 6 ? Qn::Core::NOVALUE_DOUBLE : 0.5 + day / 100.0, 2.0 + day / 100.0);
    Add(kB, 20100111, 1.25, 3.0);
    Add(kB, 20100112, 1.25, 3.5);
    result = FundColumns();
  }
  // A result with the id, name and code columns.
  static Qn::Core::Table_Indicator FundColumns() {
    Qn::Core::Table_Indicator table;
    for (uint32_t col = 0; col < 3; ++col)
      table.AddCol(col == 0 ? Qn::Core::dtype_int4 : Qn::Core::dtype_val_string, false);
    return table;
  }
  void Add(int fund, int date, double income, double yield) {
    const uint32_t row = list.GetRowCount();
    list.AddRow(1);
    list.SetCell(0, row, static_cast<int32_t>(fund));
    list.SetCell(1, row, static_cast<int32_t>(date));
    list.SetCell(2, row, income);
    list.SetCell(3, row, yield);
  }
  Qn::Core::Table_Indicator list;
  std::vector<CString> titles, untouched;
};

// Weekly from Monday the 4th to Wednesday the 13th: a full week and a
// partial one. B has rows only in the second: its value lands in that
// column; the income without a value is left out of A's sum.
TEST_F(AddUpTest, WeeklySums) {
  std::vector<int> funds = {kNone, kB, kA};
  ASSERT_TRUE(vaZero.AddUpCalculator(result, list, funds, 20100104, 20100113, kIncome, kWeeks, false, titles,
                                     untouched));
  EXPECT_EQ(Texts(titles), (std::vector<std::string>{"2010-1-8", "2010-1-13"}));
  ASSERT_EQ(result.GetColCount(), 5u);
  ASSERT_EQ(result.GetRowCount(), 2u);
  EXPECT_EQ(IntAt(result, 0, 0), kB);
  EXPECT_TRUE(IsNoValue(Cell(result, 3, 0)));
  EXPECT_DOUBLE_EQ(Cell(result, 4, 0), 2.5);
  EXPECT_EQ(IntAt(result, 0, 1), kA);
  EXPECT_NEAR(Cell(result, 3, 1), 2.24, 1e-12);
  EXPECT_NEAR(Cell(result, 4, 1), 1.86, 1e-12);
  EXPECT_TRUE(untouched.empty());
}

// Last values as a pair; yields alone are not summed; a range inside one
// period is one partial period from the start; a month without rows adds
// no column and does not stop the months after it.
TEST_F(AddUpTest, LastValuesPartialPeriodsAndGaps) {
  std::vector<int> funds = {kA};
  ASSERT_TRUE(vaZero.AddUpCalculator(result, list, funds, 20100104, 20100113, kBoth, kWeeks, true, titles,
                                     untouched));
  ASSERT_EQ(result.GetColCount(), 7u);
  EXPECT_NEAR(Cell(result, 3, 0), 0.58, 1e-12);
  EXPECT_NEAR(Cell(result, 4, 0), 2.08, 1e-12);
  EXPECT_NEAR(Cell(result, 5, 0), 0.63, 1e-12);
  EXPECT_NEAR(Cell(result, 6, 0), 2.13, 1e-12);

  Qn::Core::Table_Indicator yields = FundColumns();
  ASSERT_TRUE(vaZero.AddUpCalculator(yields, list, funds, 20100104, 20100113, kYield, kWeeks, false, titles,
                                     untouched));
  EXPECT_TRUE(IsNoValue(Cell(yields, 3, 0)));

  Qn::Core::Table_Indicator partial = FundColumns();
  titles.clear();
  ASSERT_TRUE(vaZero.AddUpCalculator(partial, list, funds, 20100111, 20100112, kIncome, kMonths, false, titles,
                                     untouched));
  EXPECT_EQ(Texts(titles), (std::vector<std::string>{"2010-1-12"}));
  EXPECT_NEAR(Cell(partial, 3, 0), 1.23, 1e-12);

  Add(kA, 20100315, 0.75, 2.5);
  Qn::Core::Table_Indicator months = FundColumns();
  titles.clear();
  ASSERT_TRUE(vaZero.AddUpCalculator(months, list, funds, 20100101, 20100331, kIncome, kMonths, false, titles,
                                     untouched));
  EXPECT_EQ(Texts(titles), (std::vector<std::string>{"2010-1-13", "2010-3-15"}));
  EXPECT_DOUBLE_EQ(Cell(months, 4, 0), 0.75);

  funds = {kNone};
  EXPECT_FALSE(vaZero.AddUpCalculator(months, list, funds, 20100101, 20100331, kIncome, kMonths, false, titles,
                                      untouched));
}

// A long list handed in with a NaN income summed it into a NaN for the
// whole period, and gave a NaN or infinite last value as it stood; each is
// no value, as the sentinel is. B's two days in the second week carry them.
TEST_F(AddUpTest, NaNsAndInfinitiesInTheListAreNoValues) {
  Add(kB, 20100113, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity());
  std::vector<int> funds = {kB};
  ASSERT_TRUE(vaZero.AddUpCalculator(result, list, funds, 20100111, 20100113, kIncome, kWeeks, false, titles,
                                     untouched));
  EXPECT_DOUBLE_EQ(Cell(result, 3, 0), 2.5);
  Qn::Core::Table_Indicator last = FundColumns();
  ASSERT_TRUE(vaZero.AddUpCalculator(last, list, funds, 20100111, 20100113, kBoth, kWeeks, true, titles,
                                     untouched));
  EXPECT_TRUE(IsNoValue(Cell(last, 3, 0)));
  EXPECT_TRUE(IsNoValue(Cell(last, 4, 0)));
}

}  // namespace
