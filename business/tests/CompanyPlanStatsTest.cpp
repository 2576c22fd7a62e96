// Distribution and financing plans of the demo's companies
// (services/DemoCompanyPlans.h). 2,345,678 / 10,000 = 234.5678 prints as
// "235" under "%.0f".
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "business/tests/StockStatWorld.h"
#include "business/tests/VaZeroProbe.h"

namespace {

using Qn::Core::Table_Indicator;

using StatWorld::kFirst;
using StatWorld::kSecond;

using CompanyPlanStatsTest = StockStatTest;

// Runs the distribution and financing plan queries on the demo companies and checks the shape and
// cells of the result. The loops recover k, a company's place after kFirst, from the id in column
// 0, so the expected values follow the row's own id and not the row order. One table serves
// successive queries, so the row counts also show that earlier rows are gone.
TEST_F(CompanyPlanStatsTest, DistributionPlansOfOneReport) {
  Table_Indicator out;
  std::set<int> ids{kFirst, kSecond, 1999999};
  ASSERT_TRUE(stock.StatDistributionPlan(ids, 2024, 1231, out));
  ASSERT_EQ(out.GetColCount(), 14u);
  ASSERT_EQ(out.GetRowCount(), 2u);
  for (uint32_t row = 0; row < 2; ++row) {
    const int k = Cell<int>(out, 0, row) - kFirst;
    SCOPED_TRACE(k);
    EXPECT_EQ(Cell<int>(out, 3, row), 2024);
    EXPECT_EQ(Text(out, 4, row), "10派" + std::to_string(k) + "元");
    EXPECT_DOUBLE_EQ(Cell<double>(out, 5, row), 73.0 + k);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 11, row), 79.0 + k);
    EXPECT_FALSE(Text(out, 12, row).empty()) << "the province";
  }
  // Of the three ids only kSecond has a plan for the 2023 annual date.
  ASSERT_TRUE(stock.StatDistributionPlan(ids, 2023, 1231, out));
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(Cell<int>(out, 0, 0), kSecond);
  ASSERT_TRUE(stock.StatDistributionPlan(ids, 2024, 630, out));
  EXPECT_EQ(out.GetRowCount(), 2u);
  // A report date without plans still succeeds and keeps the 14 columns; an empty id set is what
  // returns false.
  ASSERT_TRUE(stock.StatDistributionPlan(ids, 2024, 331, out));
  EXPECT_EQ(out.GetColCount(), 14u);
  EXPECT_EQ(out.GetRowCount(), 0u);
  std::set<int> none;
  EXPECT_FALSE(stock.StatDistributionPlan(none, 2024, 1231, out));
}

TEST_F(CompanyPlanStatsTest, FinancingPlansInTheRange) {
  Table_Indicator out;
  std::set<int> ids{kFirst, kSecond};
  ASSERT_TRUE(stock.StatFinancingPlan(ids, 20240315, 20240315, out, false));
  ASSERT_EQ(out.GetColCount(), 18u);
  ASSERT_EQ(out.GetRowCount(), 2u);
  for (uint32_t row = 0; row < 2; ++row) {
    const int k = Cell<int>(out, 0, row) - kFirst;
    SCOPED_TRACE(k);
    EXPECT_EQ(Cell<int>(out, 3, row), 20240315);
    EXPECT_EQ(Text(out, 7, row), k == 0 ? "235" : "--");
    EXPECT_DOUBLE_EQ(Cell<double>(out, 8, row), 40.0 + k);
    EXPECT_EQ(Text(out, 11, row), "通过");
    EXPECT_EQ(Text(out, 12, row), "未表决");
    EXPECT_EQ(Cell<int>(out, 16, row), 48 + k);
  }
  // The start lies after the end, yet four rows come back, so with true as the last argument the
  // range does not limit the rows.
  ASSERT_TRUE(stock.StatFinancingPlan(ids, 20991231, 20000101, out, true));
  EXPECT_EQ(out.GetRowCount(), 4u);
  // One unknown id fails the whole query here, while the distribution query skips it.
  std::set<int> withUnknown{kFirst, 1999999};
  EXPECT_FALSE(stock.StatFinancingPlan(withUnknown, 20240101, 20241231, out, false));
}

}  // namespace
