// Share classes of one fund over a demo universe with two further classes:
// 2000010 of the stock fund 2000001 and 2000011 of the money-market fund
// 2000004. A class shares its fund's entity, so the entity's reports and
// lists stand for both; sums over a sample count an entity once per date.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "business/fund/HoldingList.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/ServedPieceFiles.h"

namespace {

using Qn::Business::EntityList;
using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::Table_Indicator;

using StatWorld::kMoneyFund;
using StatWorld::kStockFund;

constexpr int kMixedFund = 2000002;
// The ids that the two classes added in the fixture's constructor receive.
constexpr int kStockClass = 2000010, kMoneyClass = 2000011;

// Makes HoldingEntities callable from the tests, so the mapping from sample to entities can be
// checked apart from the statistics.
class ProbeWithEntities : public VaZeroProbe {
 public:
  using VaZero::HoldingEntities;
};

class ShareClassTest : public StatWorldTest {
 protected:
  // The inner call adds the class of the stock fund and the outer one that of the money fund, both
  // before the base fixture gets the universe.
  ShareClassTest()
      : StatWorldTest(Qn::Services::WithDemoShareClass(
            Qn::Services::WithDemoShareClass(Qn::Services::MakeDemoUniverse(), kStockFund), kMoneyFund)) {}

  // Every cell of a row from column `from` on, as doubles.
  static std::vector<double> Figures(const Table_Indicator& table, uint32_t row, uint32_t from) {
    std::vector<double> figures;
    for (uint32_t col = from; col < table.GetColCount(); ++col) figures.push_back(Cell<double>(table, col, row, 0));
    return figures;
  }

  // Declared before the fund, so the piece files are set up when the fund object is constructed.
  ServedPieceFiles pieces{universe, Served()};
  ProbeWithEntities fund;
};

TEST_F(ShareClassTest, AClassIsItsFundsEntity) {
  ASSERT_NE(fund.GetSecurityNow(kStockClass), nullptr);
  EXPECT_EQ(fund.GetSecurityNow(kStockClass)->GetSecurity1Id(), kStockFund);
  EXPECT_NE(fund.GetSecurityNow(kStockClass)->GetCode(false), fund.GetSecurityNow(kStockFund)->GetCode(false));
  // In the first three cases the class resolves to 2000001, which the sample also names itself.
  // FirstSeen keeps the place of the first mention, Ascending sorts, and Repeated keeps one entry
  // for each sample member. The last case also drops the stock fund, as it is no money-market
  // fund.
  const struct {
    EntityList kind;
    std::vector<int> sample;
    std::vector<int32_t> entities;
  } cases[] = {
      {EntityList::FirstSeen, {kStockClass, kMixedFund, kStockFund}, {kStockFund, kMixedFund}},
      {EntityList::Ascending, {kMixedFund, kStockClass, kStockFund}, {kStockFund, kMixedFund}},
      {EntityList::Repeated, {kStockClass, kMixedFund, kStockFund}, {kStockFund, kMixedFund, kStockFund}},
      {EntityList::MoneyMarketAscending, {kMoneyClass, kStockFund, kMoneyFund}, {kMoneyFund}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(fund.HoldingEntities(c.kind, c.sample), c.entities);
  }
}

TEST_F(ShareClassTest, HoldingTotalsCountAnEntityOncePerDate) {
  Table_Indicator alone, both;
  ASSERT_TRUE(fund.StatFundHoldingStatistics(alone, {kStockFund, kMixedFund}, {20241231, 20240930}, 16));
  ASSERT_TRUE(fund.StatFundHoldingStatistics(both, {kStockFund, kStockClass, kMixedFund}, {20241231, 20240930}, 16));
  ASSERT_EQ(alone.GetRowCount(), 2u);
  ASSERT_EQ(both.GetRowCount(), 2u);
  // The comparison is exact: adding the class to the sample must not change a single figure from
  // column 4 on.
  for (uint32_t row = 0; row < 2; ++row) EXPECT_EQ(Figures(both, row, 4), Figures(alone, row, 4)) << row;
  // Fund 2000001's net assets of its 2024 fourth-quarter report (p = 4), once.
  ASSERT_TRUE(fund.StatFundHoldingStatistics(both, {kStockClass, kStockFund}, {20241231}, 16));
  // One row although the table held two before, so the call replaces earlier results instead of
  // adding to them.
  ASSERT_EQ(both.GetRowCount(), 1u);
  // This comes to 104,000,000; counting the class as well would give twice that.
  EXPECT_DOUBLE_EQ(Cell<double>(both, 4, 0), 1e8 + 4e6);
}

TEST_F(ShareClassTest, TopTenNetAssetTotalsCountAnEntityOncePerDate) {
  Table_Indicator alone, both;
  ASSERT_TRUE(fund.StatStockHoldingTopTen(alone, {kStockFund}, {20240331}, 16));
  ASSERT_TRUE(fund.StatStockHoldingTopTen(both, {kStockClass, kStockFund}, {20240331}, 16));
  ASSERT_EQ(alone.GetRowCount(), 4u);
  ASSERT_EQ(both.GetRowCount(), alone.GetRowCount());
  for (uint32_t row = 0; row < both.GetRowCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_DOUBLE_EQ(Cell<double>(both, 4, row), 101000000) << "the first-quarter net assets (p = 1), once";
    // Compared with the run on the fund alone, because a doubled divisor would change the
    // percentage. If holdings and net assets both doubled, it would stay the same, which is why
    // column 4 is checked too.
    EXPECT_DOUBLE_EQ(Cell<double>(both, 10, row), Cell<double>(alone, 10, row)) << "percent of net assets";
  }
}

TEST_F(ShareClassTest, MoneyFundTermsShowEachClassWithItsFundsRows) {
  std::vector<int> funds = {kMoneyFund, kMoneyClass};
  Table_Indicator result;
  ASSERT_TRUE(fund.StatCurrencyFundSurplusTerm(result, funds, {20240630, 20240930}));
  ASSERT_EQ(result.GetRowCount(), 4u);
  // The class listed second stands just before its fund's rows, with the same figures.
  EXPECT_EQ(Cell<int>(result, 0, 0), kMoneyClass);
  EXPECT_EQ(Cell<int>(result, 0, 1), kMoneyClass);
  EXPECT_EQ(Cell<int>(result, 0, 2), kMoneyFund);
  EXPECT_EQ(Cell<CString>(result, 2, 0), fund.GetSecurityNow(kMoneyClass)->GetCode(false));
  // Each security has one row for each of the two dates, so row and row + 2 are the class and its
  // fund on the same date.
  for (uint32_t row = 0; row < 2; ++row) {
    EXPECT_EQ(Cell<CString>(result, 3, row), Cell<CString>(result, 3, row + 2));
    // Starts at column 4, because the id and code columns before it differ between class and fund.
    EXPECT_EQ(Figures(result, row, 4), Figures(result, row + 2, 4)) << row;
  }
  EXPECT_DOUBLE_EQ(Cell<double>(result, 4, 2), 4e8 + 2e6) << "the money fund's interim net assets (f = 3, p = 2)";
}

TEST_F(ShareClassTest, AClassJoinsItsFundsGroups) {
  // Table A: fund id, a text, a figure; 2000001 and 2000002 share company 6000101.
  Table_Indicator& a = fund.GetTableA();
  // StatisticsOnType is handed only the output table and reads its input from this one, which
  // belongs to the fund object, so it has to be filled before the call.
  a.Clear();
  a.AddCol(Qn::Core::dtype_int4, false);
  a.AddCol(Qn::Core::dtype_val_string, false);
  a.AddCol(Qn::Core::dtype_double, false);
  const std::pair<int, double> rows[] = {{kStockFund, 1}, {kStockClass, 2}, {kMixedFund, 4}};
  a.AddRow(uint32_t(std::size(rows)));
  for (uint32_t row = 0; row < std::size(rows); ++row) {
    a.SetCell(0, row, rows[row].first);
    a.SetCell(2, row, rows[row].second);
  }
  Table_Indicator out;
  // Done after the columns of Table A are complete, so that the output starts with the same three.
  out.CopyColumnInfoFrom(a);
  ASSERT_TRUE(fund.StatisticsOnType(out, 2)) << "the class finds its entity's groups";
  // The three funds fall into one group, whose row carries the id of the first, 2000001. The
  // figure moves from column 2 to 4 in the output, and 1 + 2 + 4 gives 7; without the class it
  // would be 5.
  ASSERT_EQ(out.GetRowCount(), 1u);
  EXPECT_EQ(Cell<int>(out, 0, 0), kStockFund);
  EXPECT_DOUBLE_EQ(Cell<double>(out, 4, 0), 7);
}

}  // namespace
