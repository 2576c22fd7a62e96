// Share changes and holder counts of the demo's companies
// (services/DemoShareChanges.h). The changes in percent come from
// business/tests/golden_shares.py (exact fractions).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "business/tests/StockStatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"

namespace {

using Qn::Core::Table_Indicator;

constexpr int kFirst = 1000001;

using ShareStatsTest = StockStatTest;

TEST_F(ShareStatsTest, ShareChangesOfTheChosenKinds) {
  Table_Indicator out;
  std::set<int> ids{kFirst};
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 2));
  ASSERT_EQ(out.GetColCount(), 14u);
  ASSERT_EQ(out.GetRowCount(), 1u) << "bit 1 keeps kind 4";
  EXPECT_EQ(Cell<int>(out, 0, 0), kFirst);
  EXPECT_EQ(Text(out, 4, 0), "-") << "code table 8 lacks kind 4";
  EXPECT_EQ(Cell<int>(out, 6, 0), 20240510);
  EXPECT_DOUBLE_EQ(Cell<double>(out, 7, 0), 2800.0);
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 1));
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(Text(out, 4, 0), "增发");
  ASSERT_TRUE(stock.StatShareChange(ids, 20240310, 20240410, out, false, 15));
  EXPECT_EQ(out.GetRowCount(), 2u) << "both bounds count";
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 16));
  EXPECT_EQ(out.GetColCount(), 14u) << "no kind, the label columns still";
  EXPECT_EQ(out.GetRowCount(), 0u);
  ASSERT_TRUE(stock.StatShareChange(ids, 0, 0, out, true, 0));
  EXPECT_EQ(out.GetColCount(), 10u) << "table A's columns only";
  std::set<int> none;
  EXPECT_FALSE(stock.StatShareChange(none, 0, 0, out, true, 15));
}

TEST_F(ShareStatsTest, HolderCountsAtTwoDates) {
  Table_Indicator out;
  std::set<int> ids{1000001, 1000002, 1000003, 1000004, 1000005};
  ASSERT_TRUE(stock.StatHolderNumber(ids, 20231231, 20240630, out, true, false, 0));
  ASSERT_EQ(out.GetColCount(), 9u);
  ASSERT_EQ(out.GetRowCount(), 4u) << "the fifth company has no count at the end";
  const double none = Qn::Core::NOVALUE_DOUBLE;
  const struct {
    double start, end, change, averageChange;
  } rows[] = {
      {10000, 12000, 20.0, -16.666666666666668},
      {20000, 22000, 10.0, -9.090909090909092},
      {none, 32000, none, none},  // no record at the start
      {0, 42000, none, none},     // no change from 0
  };
  for (uint32_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell<int>(out, 0, row), 1000001 + static_cast<int>(row));
    EXPECT_DOUBLE_EQ(Cell<double>(out, 3, row), rows[row].start);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 4, row), rows[row].end);
    EXPECT_NEAR(Cell<double>(out, 5, row), rows[row].change, 1e-9);
    EXPECT_NEAR(Cell<double>(out, 8, row), rows[row].averageChange, 1e-9);
  }
  ASSERT_TRUE(stock.StatHolderNumber(ids, 20231231, 20240630, out, true, false, 25000));
  EXPECT_EQ(out.GetRowCount(), 2u);
  std::set<int> empty;
  EXPECT_FALSE(stock.StatHolderNumber(empty, 20231231, 20240630, out, true, false, 0));
  EXPECT_FALSE(stock.StatHolderNumber(ids, 19900101, 20240630, out, true, true, 0))
      << "every stock listed after the start";
}

}  // namespace
