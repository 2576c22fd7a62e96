// Share and rights issues of the demo's stocks (services/DemoTradeEvents.h).
// The amounts, "%.0f" texts and net figures come from
// business/tests/golden_issue_financing.py (exact fractions), not from our
// output.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "business/tests/StockStatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/TextConvert.h"
#include "services/DemoTradeEvents.h"

namespace {

using Qn::Core::Table_Indicator;

using StatWorld::kFirst;
using StatWorld::kSecond;
using StatWorld::kThird;

using IssueFinancingTest = StockStatTest;

// With 1 as the date choice, issues are picked by their first date: the one of 20241231 stays
// although its second date lies in 2025, and so does the one whose second date is 0. Rows run
// security by security through the issues, then the rights issue follows.
TEST_F(IssueFinancingTest, IssuesAndRightsIssuesWithTheirFigures) {
  // The unknown 1999999 adds no row and does not fail the call as long as known ids stand beside
  // it.
  std::set<int> ids{kFirst, kSecond, kThird, 1999999};
  Table_Indicator out;
  ASSERT_TRUE(stock.StatIssueFinancing(ids, 20240101, 20241231, out, 1, false, 7));
  ASSERT_EQ(out.GetColCount(), 14u);
  // In the rights issue, 26400004.4 / 8.8 gives 3000000.5 shares, which "%.0f" prints as 3000000,
  // so the product must use the unrounded shares. Its net of 25e6 is not raised less costs, which
  // would be 26000004.4. Costs of -1 mark a missing figure.
  const struct {
    int id;
    const char *kind, *method;
    int first, second;
    double price;
    const char* amount;
    double raised, net, costs;
  } expected[] = {
      {kFirst, "首发", "网上定价发行", 20240103, 20240201, 5.0, "10000000", 5e7, 4.9e7, 1e6},
      {kFirst, "增发", "网下询价配售", 20240610, 20240620, 8.0, "2000000", 16e6, 16e6, -1},
      {kSecond, "首发", "网上定价发行", 20240104, 20240202, 5.25, "20000000", 1.05e8, 1.029e8, 2.1e6},
      {kSecond, "定向增发", "-", 20240912, 0, 8.0, "-", 32e6, 31.4e6, 6e5},
      {kThird, "首发", "网上定价发行", 20240105, 20240203, 5.5, "30000000", 1.65e8, 1.617e8, 3.3e6},
      {kThird, "-", "网上定价发行", 20241231, 20250105, 8.0, "6000000", 48e6, 47.1e6, 9e5},
      {kFirst, "配股", "公开配股", 20240315, 20240401, 8.8, "3000000", 26400004.4, 25e6, 4e5},
  };
  // Has to stop the test on a mismatch, because the loop indexes expected by the table's row.
  ASSERT_EQ(out.GetRowCount(), std::size(expected));
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    const auto& e = expected[row];
    SCOPED_TRACE(row);
    auto* security = stock.GetSecurityNow(e.id);
    EXPECT_EQ(Cell<int>(out, 0, row), e.id);
    EXPECT_EQ(Text(out, 1, row), ToUtf8(security->GetName().GetString()));
    EXPECT_EQ(Text(out, 2, row), ToUtf8(security->GetCode(false).GetString()));
    EXPECT_EQ(Text(out, 3, row), e.kind);
    EXPECT_EQ(Text(out, 4, row), e.method);
    EXPECT_EQ(Cell<int>(out, 5, row), e.first);
    EXPECT_EQ(Cell<int>(out, 6, row), e.second);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 7, row), e.price);
    EXPECT_EQ(Text(out, 8, row), e.amount);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 9, row), e.raised);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 10, row), e.net);
    EXPECT_DOUBLE_EQ(Cell<double>(out, 11, row), e.costs);
    EXPECT_EQ(Text(out, 12, row), ToUtf8(security->GetRegisterProvance().GetString()));
    EXPECT_EQ(Text(out, 13, row), ToUtf8(security->GetCSRCIndustryCode(2).GetString()));
  }
}

TEST_F(IssueFinancingTest, ListingDaysAndTheRightsIssueFillingItsText) {
  std::set<int> ids{kFirst, kSecond, kThird};
  Table_Indicator out;
  // By listing day: the unlisted and the 2025 listings go; rights issues by
  // their registration day.
  ASSERT_TRUE(stock.StatIssueFinancing(ids, 20240101, 20241231, out, 0, false, 7));
  // Four of the six issues have a second date within 2024, and two rights issues join them.
  ASSERT_EQ(out.GetRowCount(), 6u);
  EXPECT_EQ(Cell<int>(out, 5, 5), 20241231);
  EXPECT_EQ(Text(out, 4, 5), ToUtf8(Qn::Services::kFullRightsMethod)) << "read within its field";
  EXPECT_EQ(Text(out, 8, 5), "-");
  EXPECT_DOUBLE_EQ(Cell<double>(out, 9, 5), -1) << "negative shares stand for the product";
  // The reversed range could match no date, so the rows prove that the true flag sets the range
  // aside.
  ASSERT_TRUE(stock.StatIssueFinancing(ids, 20991231, 19000101, out, 0, true, 7));
  EXPECT_EQ(out.GetRowCount(), 8u) << "all: every issue and rights issue";
}

TEST_F(IssueFinancingTest, KindsChooseTheRows) {
  std::set<int> ids{kFirst, kSecond, kThird};
  Table_Indicator out;
  const struct {
    // A bit mask: 1 gives 增发, 2 gives 配股, 4 gives 定向增发, and sums join them, as 5 = 1 + 4. Bit 8
    // adds nothing, so 10 acts as 2. 首发 rows appear with 7 but with none of these masks.
    unsigned kinds;
    std::vector<std::string> rows;
  } cases[] = {
      {2, {"配股"}}, {8, {}}, {10, {"配股"}}, {1, {"增发"}}, {4, {"定向增发"}},
      {5, {"增发", "定向增发"}}, {3, {"增发", "配股"}}, {0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kinds);
    // A mask that matches nothing still succeeds with all 14 columns. The table is reused, so each
    // call must replace the rows of the one before.
    ASSERT_TRUE(stock.StatIssueFinancing(ids, 20240101, 20241231, out, 1, false, c.kinds));
    EXPECT_EQ(out.GetColCount(), 14u);
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < out.GetRowCount(); ++row)
      rows.push_back(Text(out, 3, row));
    EXPECT_EQ(rows, c.rows);
  }
  std::set<int> none, unknown{1999999};
  // Failure is kept for a list without a single known security, unlike an empty choice of kinds.
  EXPECT_FALSE(stock.StatIssueFinancing(none, 20240101, 20241231, out, 1, false, 7));
  EXPECT_FALSE(stock.StatIssueFinancing(unknown, 20240101, 20241231, out, 1, false, 7));
}

}  // namespace
