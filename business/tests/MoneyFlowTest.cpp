// The money flow of a list of securities on the started data layer, from
// the demo's money-flow files of the last five trade dates. The golden
// figures come from business/tests/golden_figures.py (money flow).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "business/stat/QnBusiness.h"
#include "business/tests/MessageRecorder.h"
#include "business/tests/StatWorld.h"
#include "core/table/NoValue.h"
#include "platform/base/TextConvert.h"
#include "services/DemoDayQuotes.h"
#include "services/DemoSecurityRecords.h"

namespace {

using Qn::Business::QnBusiness;

using StatWorld::kFund;  // no money-flow records

// The recorder is declared before the business object, so it is destroyed after it and its hook
// still catches boxes shown while that object goes away.
class MoneyFlowTest : public StatWorldTest {
 protected:
  // The base set-up must come first, since the dates are derived from its universe. The business
  // object is held in an optional so that it is built only here, not with the fixture.
  void SetUp() override {
    StatWorldTest::SetUp();
    dates = Qn::Services::DemoMoneyFlowDates(universe);
    business.emplace();
  }
  static double Value(Qn::Core::Table_Display& table, uint32_t col, uint32_t row) {
    double value = 0;
    table.GetCell(col, row, value);
    return value;
  }

  // Ascending, so a lower index is an earlier day; the index is also the d of the flow formula
  // used below.
  std::vector<int32_t> dates;
  MessageRecorder boxes;
  std::optional<QnBusiness> business;
};

// Each inflow is the sum of 100 + 10 d + id % 10 over d = 1, 2, 3: for 1000001 that is 111 + 121 +
// 131 = 363. The outflow is 85 + 90 + 95 = 270, leaving 93 net. The total row adds up the three
// stocks: 1101 in, 810 out.
TEST_F(MoneyFlowTest, FlowsOfAPeriodWithTheTotal) {
  std::vector<int> ids{1000001, 1000002, 1000004, kFund, 4999998};
  Qn::Core::Table_Display table;
  ASSERT_TRUE(business->GetAmountFlow(ids, dates[1], dates[3], table, true, false, 0));
  ASSERT_EQ(table.GetColCount(), 8u);
  ASSERT_EQ(table.GetRowCount(), 5u) << "four known securities and the total";
  const double none = Qn::Core::NOVALUE_DOUBLE;
  // golden_figures.py, money flow: ratio, net, inflow, outflow.
  const struct {
    // The total row carries INT_MIN as its id. The fund has no outflow to divide by, so its ratio
    // is no value while its sums are 0. The unknown 4999998 gets no row.
    int id;
    double ratio, net, in, out;
  } rows[] = {{1000001, 363.0 / 270, 93, 363, 270},
              {1000002, 366.0 / 270, 96, 366, 270},
              {1000004, 372.0 / 270, 102, 372, 270},
              {kFund, none, 0, 0, 0},
              {INT_MIN, 1101.0 / 810, 291, 1101, 810}};
  for (uint32_t row = 0; row < 5; ++row) {
    SCOPED_TRACE(rows[row].id);
    int32_t id = 0;
    table.GetCell(0, row, id);
    EXPECT_EQ(id, rows[row].id);
    EXPECT_DOUBLE_EQ(Value(table, 3, row), rows[row].ratio);
    EXPECT_EQ(Value(table, 4, row), none) << "no change asked";
    EXPECT_DOUBLE_EQ(Value(table, 5, row), rows[row].net);
    EXPECT_DOUBLE_EQ(Value(table, 6, row), rows[row].in);
    EXPECT_DOUBLE_EQ(Value(table, 7, row), rows[row].out);
  }
  CString name;
  table.GetCell(1, 4, name);
  EXPECT_EQ(ToUtf8(name.GetString()), "汇总");
  EXPECT_EQ(ToUtf8(table.GetTitle(5).GetString()), "净流入(万元)");
  // The cells checked above are not divided by this factor; it is kept beside the column.
  EXPECT_EQ(table.GetOutputItemRatio(6), 10000.0);
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(MoneyFlowTest, OneDayAndTheChangeOfThePeriod) {
  std::vector<int> ids{1000001, kFund};
  Qn::Core::Table_Display table;
  // The two flags are swapped against the test before: no total row, but the change column filled.
  ASSERT_TRUE(business->GetAmountFlow(ids, dates[2], dates[2], table, false, true, 0));
  ASSERT_EQ(table.GetRowCount(), 2u) << "no total asked";
  // The day's own flows: 100 + 10 d + id % 10 in, 80 + 5 d out on the d-th date.
  EXPECT_DOUBLE_EQ(Value(table, 6, 0), 121);
  // d counts from 0, so dates[2] gives 100 + 20 + 1 = 121 in and 80 + 10 = 90 out.
  EXPECT_DOUBLE_EQ(Value(table, 7, 0), 90);
  // The change of the day from the day quotes: close over the day's previous close.
  const Qn::Services::DayQuote quote = Qn::Services::DemoDayQuotes(universe).at(dates[2])[0];
  // The quote is taken by position, so this makes sure that it belongs to the security in row 0.
  ASSERT_EQ(quote.securityId, 1000001);
  const double close = quote.close, previous = quote.previousClose;
  EXPECT_NEAR(Value(table, 4, 0), (close - previous) / previous * 100, 1e-9);
  EXPECT_EQ(Value(table, 4, 1), Qn::Core::NOVALUE_DOUBLE) << "a fund without bars has no change";
}

TEST_F(MoneyFlowTest, TodayOnlyReadsNoFile) {
  // The clock's today is no demo date: any file would be missing.
  std::vector<int> ids{1000001};
  Qn::Core::Table_Display table;
  // Zero for both dates stands for today.
  ASSERT_TRUE(business->GetAmountFlow(ids, 0, 0, table, true, true, 0));
  ASSERT_EQ(table.GetRowCount(), 2u);
  EXPECT_EQ(Value(table, 3, 0), Qn::Core::NOVALUE_DOUBLE) << "no live flows without a quote";
  EXPECT_EQ(Value(table, 5, 0), 0);
  EXPECT_EQ(Value(table, 3, 1), Qn::Core::NOVALUE_DOUBLE) << "the total keeps its ratio empty";
  EXPECT_EQ(Value(table, 6, 1), 0);
  // A failed load would show a box, as BadInput expects, so silence here means that no file was
  // asked for.
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(MoneyFlowTest, BadInput) {
  std::vector<int> ids{1000001};
  Qn::Core::Table_Display table;
  // The reversed period is refused, yet the table already has its 8 columns.
  EXPECT_FALSE(business->GetAmountFlow(ids, dates[3], dates[1], table, true, false, 0));
  EXPECT_EQ(table.GetColCount(), 8u);
  EXPECT_FALSE(business->GetAmountFlow(ids, universe.tradeDates[100], universe.tradeDates[101], table, true, false, 0))
      << "days without money-flow files";
  // One box per refused call, in call order; the count must hold before the texts are indexed.
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], "起始日期应该小于等于终止日期!");
  // Only the start of the text is compared, as rfind from position 0 can match nowhere else.
  EXPECT_EQ(boxes.texts[1].rfind("加载起始日期的数据失败", 0), 0u) << boxes.texts[1];
  EXPECT_TRUE(business->GetAmountFlow(0, 0, table, false, 0)) << "the form without a list does nothing";
}

}  // namespace
