// The report-period holding statistics over the stand-in's demo reports
// (services/DemoFundReports.h). Golden rows come from
// business/tests/holding_values_golden.py, which restates the demo figures
// and recomputes sums and percentages with exact fractions.
#include <gtest/gtest.h>

#include <vector>

#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoFundReports.h"

namespace {

using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::Table_Indicator;

constexpr double kNo = NOVALUE_DOUBLE;

class HoldingStatisticsTest : public StatWorldTest {
 protected:
  std::vector<int> Funds() const {
    std::vector<int> funds;
    for (const auto& security : universe.securities)
      if (Qn::Services::IsFund(security)) funds.push_back(security.id);
    return funds;
  }
  void ExpectNumber(const Table_Indicator& table, uint32_t col, uint32_t row, double want) const {
    const double got = Cell<double>(table, col, row);
    if (want == kNo)
      EXPECT_EQ(got, kNo) << "column " << col;
    else
      EXPECT_DOUBLE_EQ(got, want) << "column " << col;
  }

  ServedPieceFiles pieces{universe, Served()};
};

struct ValueRow {
  int id;
  const char16_t* name;
  const char16_t* code;
  int date;
  double values[8];
};

// holding_values_golden.py: fund rows, then company, style and custodian rows, then totals.
const ValueRow kHoldingValues31[] = {
#include "business/tests/holding_values_golden.inc"
};

TEST_F(HoldingStatisticsTest, HoldingValuesWithEveryGroupAndTotal) {
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatFundHoldingStatistics(result, Funds(), {20241231, 20240630, 20250331}, 31));
  ASSERT_EQ(result.GetColCount(), 12u);
  ASSERT_EQ(result.GetRowCount(), std::size(kHoldingValues31));
  for (uint32_t row = 0; row < std::size(kHoldingValues31); ++row) {
    const ValueRow& want = kHoldingValues31[row];
    SCOPED_TRACE(testing::Message() << "row " << row << " id " << want.id << " date " << want.date);
    EXPECT_EQ(Cell<int>(result, 0, row, -1), want.id);
    if (want.id) {
      EXPECT_FALSE(Cell<CString>(result, 1, row).IsEmpty()) << "the fund's name";
    } else {
      EXPECT_EQ(Cell<CString>(result, 1, row), CString(want.name));
      EXPECT_EQ(Cell<CString>(result, 2, row), CString(want.code));
    }
    EXPECT_EQ(Cell<CString>(result, 3, row), CString(want.date == 20241231 ? u"2024年四季报" : u"2024年二季报"));
    for (uint32_t i = 0; i < 8; ++i) ExpectNumber(result, 4 + i, row, want.values[i]);
  }
}

TEST_F(HoldingStatisticsTest, HoldingValueKindsKeepTheRowsTheyAskFor) {
  const struct {
    int kind;
    size_t rows;
    const char16_t* firstCode;
  } cases[] = {
      {0, 15, nullptr},        // fund rows only, in the final layout
      {1, 15, nullptr},
      {2, 6, u"基金公司"},     // three companies on two dates
      {16, 2, u"全部汇总"},    // one total per date with data
      {17, 17, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    VaZeroProbe fund;
    Table_Indicator result;
    ASSERT_TRUE(fund.StatFundHoldingStatistics(result, Funds(), {20241231, 20240630, 20250331}, c.kind));
    EXPECT_EQ(result.GetColCount(), 12u);
    ASSERT_EQ(result.GetRowCount(), c.rows);
    if (c.firstCode) EXPECT_EQ(Cell<CString>(result, 2, 0), CString(c.firstCode));
  }
}

TEST_F(HoldingStatisticsTest, OneReportStandsForAFundAndDate) {
  // The first fund files a second-quarter and an interim report for 2024;
  // the interim one (its third in the series) is shown, once.
  const int first = Funds().front();
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatFundHoldingStatistics(result, {first, first}, {20240630}, 17));
  ASSERT_EQ(result.GetRowCount(), 2u);
  ExpectNumber(result, 4, 0, 1e8 + 2e6);
  ExpectNumber(result, 4, 1, 1e8 + 2e6);  // the total holds it once
}

TEST_F(HoldingStatisticsTest, AssetAllocationRecomputesTheKeptFundRows) {
  // The money-market fund holds no stocks: its percentage of 0 has no value
  // on its own row, and is 0 once a summary pass recomputes it.
  const int moneyFund = Funds()[3];
  for (const int kind : {1, 3}) {
    SCOPED_TRACE(kind);
    VaZeroProbe fund;
    Table_Indicator result;
    ASSERT_TRUE(fund.StatAssetAllocation(result, {moneyFund}, {20240930}, kind));
    ASSERT_EQ(result.GetColCount(), 17u);
    ASSERT_EQ(result.GetRowCount(), kind == 1 ? 1u : 2u);
    ExpectNumber(result, 4, 0, 4 * 1.25e8 + 3e6);
    ExpectNumber(result, 5, 0, 0);
    ExpectNumber(result, 6, 0, kind == 1 ? kNo : 0);
    ExpectNumber(result, 7, 0, 4 * 2.5e7 + 3 * 2.5e5);
    ExpectNumber(result, 8, 0, (4 * 2.5e7 + 3 * 2.5e5) * 100 / (4 * 1.25e8 + 3e6));
  }
}

TEST_F(HoldingStatisticsTest, NoDataGivesTheFinalColumnsAndNoRows) {
  for (const auto& [funds, dates] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
           {{}, {20241231}}, {Funds(), {}}, {Funds(), {20250331}}, {{Funds().back()}, {20241231}}}) {
    VaZeroProbe fund;
    Table_Indicator result;
    ASSERT_TRUE(fund.StatFundHoldingStatistics(result, funds, dates, 31));
    EXPECT_EQ(result.GetColCount(), 12u);
    EXPECT_EQ(result.GetRowCount(), 0u);
  }
}

// holder_structure_golden.py: mode 31 over 20240630 and 20241231.
const ValueRow kHolderStructure31[] = {
#include "business/tests/holder_structure_golden.inc"
};

TEST_F(HoldingStatisticsTest, HolderStructureWithEveryGroupAndTotal) {
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatFundHoldingStructure(result, Funds(), {20240630, 20241231}, 31));
  ASSERT_EQ(result.GetColCount(), 11u);
  ASSERT_EQ(result.GetRowCount(), std::size(kHolderStructure31));
  for (uint32_t row = 0; row < std::size(kHolderStructure31); ++row) {
    const ValueRow& want = kHolderStructure31[row];
    SCOPED_TRACE(testing::Message() << "row " << row << " id " << want.id << " date " << want.date);
    EXPECT_EQ(Cell<int>(result, 0, row, -1), want.id);
    if (!want.id) {
      EXPECT_EQ(Cell<CString>(result, 1, row), CString(want.name));
      EXPECT_EQ(Cell<CString>(result, 2, row), CString(want.code));
    }
    EXPECT_EQ(Cell<CString>(result, 3, row), CString(want.date == 20240630 ? u"2024年中报" : u"2024年年报"));
    ExpectNumber(result, 4, row, want.values[0]);
    EXPECT_EQ(Cell<int>(result, 5, row), int(want.values[1]));
    for (uint32_t i = 2; i < 7; ++i) ExpectNumber(result, 4 + i, row, want.values[i]);
  }
}

TEST_F(HoldingStatisticsTest, HolderStructureModes) {
  const std::vector<int> funds = {Funds()[1], Funds()[0]};
  const struct {
    int mode;
    uint32_t columns, rows;
    const char16_t* firstText;
  } cases[] = {
      {0, 12, 4, u""},            // the date stays at 3, no period texts
      {1, 11, 4, u"2023年年报"},  // by date in list order, then fund in list order
      {2, 11, 2, u"2023年年报"},  // one company, two dates
      {16, 11, 2, u"2023年年报"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    VaZeroProbe fund;
    Table_Indicator result;
    ASSERT_TRUE(fund.StatFundHoldingStructure(result, funds, {20231231, 20240630}, c.mode));
    ASSERT_EQ(result.GetColCount(), c.columns);
    ASSERT_EQ(result.GetRowCount(), c.rows);
    EXPECT_EQ(Cell<CString>(result, c.mode == 0 ? 4 : 3, 0), CString(c.firstText));
    if (c.mode <= 1) {
      EXPECT_EQ(Cell<int>(result, 0, 0), funds[0]);
      EXPECT_EQ(Cell<int>(result, 0, 1), funds[1]);
    }
  }
  VaZeroProbe fund;
  Table_Indicator result;
  EXPECT_FALSE(fund.StatFundHoldingStructure(result, {}, {20231231}, 1)) << "no fund";
  EXPECT_FALSE(fund.StatFundHoldingStructure(result, funds, {20240331}, 1)) << "no half-year or annual report";
}

TEST_F(HoldingStatisticsTest, IndustryRowsComeFromTheIndustryLists) {
  // Per fund and report; the bond and money-market funds list no industries.
  const std::vector<int> funds = Funds();
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatIndustryDistribution(result, funds, {20231231, 20240630}, 1));
  ASSERT_EQ(result.GetColCount(), 54u);
  ASSERT_EQ(result.GetRowCount(), 12u) << "six stock funds, two dates, one report per fund and date";
  EXPECT_EQ(Cell<int>(result, 0, 0), funds[0]);
  EXPECT_EQ(Cell<CString>(result, 3, 0), CString(u"2023年年报")) << "titled by the period code";
  EXPECT_EQ(Cell<CString>(result, 3, 6), CString(u"2024年中报"));
  ExpectNumber(result, 4, 0, 1e8);
  ExpectNumber(result, 5, 0, 5e7);
  // The first fund's 2023 report: industry 4 has no value, industry 5 is 0.
  ExpectNumber(result, 6, 0, 1e6);
  ExpectNumber(result, 7, 0, 1.0);
  ExpectNumber(result, 6 + 8, 0, kNo);
  ExpectNumber(result, 7 + 8, 0, kNo);
  ExpectNumber(result, 6 + 10, 0, 0);
  ExpectNumber(result, 7 + 10, 0, 0);
  ExpectNumber(result, 52, 0, 2e7);
  ExpectNumber(result, 53, 0, 3e7);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) EXPECT_NE(Cell<int>(result, 0, row), funds[2]);

  ASSERT_TRUE(fund.StatIndustryDistributionQn(result, funds, {20240630}, 1));
  EXPECT_EQ(result.GetColCount(), 82u) << "ends at the last percentage";
  EXPECT_EQ(result.GetRowCount(), 6u);
  ASSERT_TRUE(fund.StatIndustryDistributionQn(result, funds, {20240630}, 17));
  EXPECT_EQ(result.GetColCount(), 84u);
  EXPECT_FALSE(fund.StatIndustryDistributionQn(result, {funds[3]}, {20240630}, 1)) << "no industry rows";
}

TEST_F(HoldingStatisticsTest, DistributionTotals) {
  // distribution_golden.py: the totals of 20240630.
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatIndustryDistribution(result, Funds(), {20240630}, 16));
  ASSERT_EQ(result.GetRowCount(), 1u);
  EXPECT_EQ(Cell<CString>(result, 1, 0), CString(u"样本汇总"));
  EXPECT_EQ(Cell<CString>(result, 3, 0), CString(u"2024年二季报")) << "titled by the date";
  ExpectNumber(result, 4, 0, 2310000000.0);
  ExpectNumber(result, 6, 0, 8420000.0);
  ExpectNumber(result, 7, 0, 0.3645021645021645);

  ASSERT_TRUE(fund.StatBondDistribution(result, Funds(), {20240630}, 16));
  ASSERT_EQ(result.GetColCount(), 17u);
  ASSERT_EQ(result.GetRowCount(), 1u);
  ExpectNumber(result, 4, 0, 3014000000.0);
  ExpectNumber(result, 5, 0, 18960000.0);
  ExpectNumber(result, 6, 0, 0.6290643662906437);
}

TEST_F(HoldingStatisticsTest, BondRowsCarryTheFirstListedFundOfAnEntity) {
  const std::vector<int> funds = Funds();
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatBondDistribution(result, {funds[2], funds[1], funds[2]}, {20240331}, 1));
  ASSERT_EQ(result.GetRowCount(), 2u);
  EXPECT_EQ(Cell<int>(result, 0, 0), funds[1]) << "ascending entity";
  EXPECT_EQ(Cell<int>(result, 0, 1), funds[2]);
  EXPECT_EQ(Cell<CString>(result, 3, 0), CString(u"2024年一季报"));
  // The bond fund's first-quarter net assets have no value: no percentages.
  ExpectNumber(result, 4, 1, kNo);
  ExpectNumber(result, 5, 1, 2e6 + 2e5 + 1e4);
  ExpectNumber(result, 6, 1, kNo);
  EXPECT_FALSE(fund.StatBondDistribution(result, funds, {20250331}, 1)) << "no bond rows for the date";
}

TEST_F(HoldingStatisticsTest, MaturityTermsOfMoneyMarketFunds) {
  // Terms t = 0 to 7 (30901222 to 30901229) of the money-market fund (f = 3)
  // are (t + 1) × 0.5 + p × 0.125 + f for its p-th report.
  std::vector<int> funds = {Funds()[3], Funds()[0]};
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatCurrencyFundSurplusTerm(result, funds, {20240630, 20231231}));
  ASSERT_EQ(result.GetColCount(), 11u);
  ASSERT_EQ(result.GetRowCount(), 2u) << "only the money-market fund reports terms";
  EXPECT_EQ(Cell<int>(result, 0, 0), funds[0]);
  EXPECT_EQ(Cell<CString>(result, 3, 0), CString(u"2024年二季报"));
  EXPECT_EQ(Cell<CString>(result, 3, 1), CString(u"2023年四季报"));
  ExpectNumber(result, 4, 0, 4e8 + 2e6);
  ExpectNumber(result, 5, 0, 8 * 0.5 + 2 * 0.125 + 3);
  for (uint32_t t = 0; t < 5; ++t) ExpectNumber(result, 6 + t, 0, (t + 1) * 0.5 + 2 * 0.125 + 3);
  ExpectNumber(result, 6, 1, 0.5 + 3);
}

class HoldingStatisticsWithoutTest : public HoldingStatisticsTest {
 protected:
  bool Keeps(int32_t id) const override {
    return id != 30901343 && id != 30001021 && id != 30901329 && id != 30901238;
  }
};

TEST_F(HoldingStatisticsWithoutTest, AMissingIndicatorIsRefused) {
  VaZeroProbe fund;
  Table_Indicator result;
  result.AddCol(Qn::Core::dtype_int4, false);
  EXPECT_FALSE(fund.StatFundHoldingStatistics(result, Funds(), {20241231}, 1));
  EXPECT_EQ(result.GetColCount(), 1u) << "the report query fails before the result is touched";
  EXPECT_TRUE(fund.StatAssetAllocation(result, Funds(), {20241231}, 1));
  EXPECT_FALSE(fund.StatAssetAllocation(result, Funds(), {20241231}, 3)) << "the grouping keys lack the custodian";
}

TEST_F(HoldingStatisticsWithoutTest, ConcentrationNeedsTheHoldingLists) {
  std::vector<int> funds = Funds();
  VaZeroProbe fund;
  Table_Indicator result;
  EXPECT_FALSE(fund.StatFundZCGjzd(0, result, funds, {20240630}));
  EXPECT_FALSE(fund.StatFundZCGjdbj(0, result, funds, {20240630}));
  std::vector<int> none;
  EXPECT_FALSE(fund.StatFundZCGjdbj(0, result, none, {20240630})) << "an empty fund list";
}

}  // namespace
