// The report-period holding statistics over the stand-in's demo reports
// (services/DemoFundReports.h). Golden rows come from
// business/tests/holding_values_golden.py, which restates the demo figures
// and recomputes sums and percentages with exact fractions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "business/tests/CellValues.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoFundReports.h"

namespace {

using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::Table_Indicator;

// Fixture for the report-period statistics. It holds no fund object: tests make their own
// VaZeroProbe, in the loops one per case, so nothing an object keeps from one case can reach the
// next.
class HoldingStatisticsTest : public StatWorldTest {
 protected:
  // Ids come in the order of the universe, and tests rely on the places: 0 is the fund with two
  // reports for mid-2024, 2 the bond fund, 3 the money-market fund. A fund put in front of these
  // would shift them.
  std::vector<int> Funds() const {
    std::vector<int> funds;
    for (const auto& security : universe.securities)
      if (Qn::Services::IsFund(security)) funds.push_back(security.id);
    return funds;
  }
  // EXPECT_DOUBLE_EQ allows four units in the last place, far less than ExpectNear, so expected
  // figures must be written to full precision. kNo has to match exactly.
  void ExpectNumber(const Table_Indicator& table, uint32_t col, uint32_t row, double want) const {
    const double got = Cell<double>(table, col, row);
    if (want == kNo)
      EXPECT_EQ(got, kNo) << "column " << col;
    else
      EXPECT_DOUBLE_EQ(got, want) << "column " << col;
  }

  // Figures recomputed with exact fractions: equal up to rounding.
  void ExpectNear(const Table_Indicator& table, uint32_t col, uint32_t row, double want) const {
    // The margin below is relative for large figures and close to 1e-9 near 0: 4,400,000 may be
    // off by about 0.0044, a percentage of 4 by 5e-9.
    const double got = Cell<double>(table, col, row, 0);
    if (want == kNo)
      EXPECT_EQ(got, kNo) << "column " << col;
    else
      EXPECT_NEAR(got, want, 1e-9 * (1 + std::abs(want))) << "column " << col;
  }

  // As a member it lives through the whole test body, longer than the VaZeroProbe objects that the
  // tests declare locally.
  ServedPieceFiles pieces{universe, Served()};
};

struct GoldenRow {
  // 0 marks a group or total row. The tests then compare name and code, which hold the group's
  // name and the label of its kind; for a fund's row these two are not read.
  int id;
  const char16_t* name;
  const char16_t* code;
  int date;
  // In column order from column 4 on. The holding values use all eight, the holder structure the
  // first seven.
  double values[8];
};

// holding_values_golden.py: fund rows, then company, style and custodian rows, then totals.
const GoldenRow kHoldingValues31[] = {
#include "business/tests/holding_values_golden.inc"
};

// The dates are passed out of order and include 20250331, for which there is no report: it must
// leave no rows, not empty ones.
TEST_F(HoldingStatisticsTest, HoldingValuesWithEveryGroupAndTotal) {
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatFundHoldingStatistics(result, Funds(), {20241231, 20240630, 20250331}, 31));
  ASSERT_EQ(result.GetColCount(), 12u);
  ASSERT_EQ(result.GetRowCount(), std::size(kHoldingValues31));
  for (uint32_t row = 0; row < std::size(kHoldingValues31); ++row) {
    const GoldenRow& want = kHoldingValues31[row];
    SCOPED_TRACE(testing::Message() << "row " << row << " id " << want.id << " date " << want.date);
    EXPECT_EQ(Cell<int>(result, 0, row, -1), want.id);
    if (want.id) {
      EXPECT_FALSE(Cell<CString>(result, 1, row).IsEmpty()) << "the fund's name";
    } else {
      EXPECT_EQ(Cell<CString>(result, 1, row), CString(want.name));
      EXPECT_EQ(Cell<CString>(result, 2, row), CString(want.code));
    }
    // Two titles are enough, as 20250331 has no rows: a golden date other than 20241231 is taken
    // as 20240630.
    EXPECT_EQ(Cell<CString>(result, 3, row), CString(want.date == 20241231 ? u"2024年四季报" : u"2024年二季报"));
    for (uint32_t i = 0; i < 8; ++i) ExpectNumber(result, 4 + i, row, want.values[i]);
  }
}

TEST_F(HoldingStatisticsTest, HoldingValueKindsKeepTheRowsTheyAskFor) {
  const struct {
    // kind is a set of bits, so the counts add up: the 15 fund rows of kind 1 and the 2 totals of
    // kind 16 make the 17 of kind 17. firstCode is null where the first row is a fund's, whose
    // code is no kind label.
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
    // A new object and a new table per kind keep a case independent of the ones before it.
    VaZeroProbe fund;
    Table_Indicator result;
    ASSERT_TRUE(fund.StatFundHoldingStatistics(result, Funds(), {20241231, 20240630, 20250331}, c.kind));
    EXPECT_EQ(result.GetColCount(), 12u);
    ASSERT_EQ(result.GetRowCount(), c.rows);
    if (c.firstCode) {
      EXPECT_EQ(Cell<CString>(result, 2, 0), CString(c.firstCode));
    }
  }
}

TEST_F(HoldingStatisticsTest, OneReportStandsForAFundAndDate) {
  // The first fund files a second-quarter and an interim report for 2024;
  // the interim one (its third in the series) is shown, once.
  const int first = Funds().front();
  VaZeroProbe fund;
  Table_Indicator result;
  // Kind 17 asks for fund rows and the total, so two rows mean one of each: neither the repeated
  // id nor the fund's second report for the date adds a row.
  ASSERT_TRUE(fund.StatFundHoldingStatistics(result, {first, first}, {20240630}, 17));
  ASSERT_EQ(result.GetRowCount(), 2u);
  // 102,000,000 is the interim report's figure. The same fund's second-quarter report has
  // 105,000,000, as TopHoldingsSideBySidePerDate shows with 4,500,000 at 4.2857 percent, so this
  // number tells which report was taken.
  ExpectNumber(result, 4, 0, 1e8 + 2e6);
  ExpectNumber(result, 4, 1, 1e8 + 2e6);  // the total holds it once
}

TEST_F(HoldingStatisticsTest, AssetAllocationRecomputesTheKeptFundRows) {
  // The money-market fund holds no stocks: its percentage of 0 has no value
  // on its own row, and is 0 once a summary pass recomputes it.
  const int moneyFund = Funds()[3];
  // Row 0 is the fund's own row for both kinds, so the checks compare the same row with and
  // without a summary pass; kind 3 adds the company's as row 1.
  for (const int kind : {1, 3}) {
    SCOPED_TRACE(kind);
    VaZeroProbe fund;
    Table_Indicator result;
    ASSERT_TRUE(fund.StatAssetAllocation(result, {moneyFund}, {20240930}, kind));
    ASSERT_EQ(result.GetColCount(), 17u);
    ASSERT_EQ(result.GetRowCount(), kind == 1 ? 1u : 2u);
    // The fund at place 3 with its report 3: 4 × 125,000,000 + 3,000,000 = 503,000,000.
    ExpectNumber(result, 4, 0, 4 * 1.25e8 + 3e6);
    ExpectNumber(result, 5, 0, 0);
    ExpectNumber(result, 6, 0, kind == 1 ? kNo : 0);
    ExpectNumber(result, 7, 0, 4 * 2.5e7 + 3 * 2.5e5);
    // 100,750,000 × 100 / 503,000,000 is about 20.03. It is the same for both kinds: the
    // recomputation leaves a percentage that has a value as it was.
    ExpectNumber(result, 8, 0, (4 * 2.5e7 + 3 * 2.5e5) * 100 / (4 * 1.25e8 + 3e6));
  }
}

TEST_F(HoldingStatisticsTest, NoDataGivesTheFinalColumnsAndNoRows) {
  // Four ways to have nothing: no fund, no date, a date without reports, and a fund without a
  // report on the date. The call still succeeds, whereas StatFundHoldingStructure answers an empty
  // fund list with false.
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
const GoldenRow kHolderStructure31[] = {
#include "business/tests/holder_structure_golden.inc"
};

// This list is titled by report, so 20240630 is an interim and 20241231 an annual report, where
// the holding values call the same dates a second and a fourth quarter.
TEST_F(HoldingStatisticsTest, HolderStructureWithEveryGroupAndTotal) {
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatFundHoldingStructure(result, Funds(), {20240630, 20241231}, 31));
  ASSERT_EQ(result.GetColCount(), 11u);
  ASSERT_EQ(result.GetRowCount(), std::size(kHolderStructure31));
  for (uint32_t row = 0; row < std::size(kHolderStructure31); ++row) {
    const GoldenRow& want = kHolderStructure31[row];
    SCOPED_TRACE(testing::Message() << "row " << row << " id " << want.id << " date " << want.date);
    EXPECT_EQ(Cell<int>(result, 0, row, -1), want.id);
    if (!want.id) {
      EXPECT_EQ(Cell<CString>(result, 1, row), CString(want.name));
      EXPECT_EQ(Cell<CString>(result, 2, row), CString(want.code));
    }
    EXPECT_EQ(Cell<CString>(result, 3, row), CString(want.date == 20240630 ? u"2024年中报" : u"2024年年报"));
    ExpectNumber(result, 4, row, want.values[0]);
    // Column 5 holds a whole number and is read as int, so the golden double is cast. The loop
    // below therefore starts at value 2, which is column 6.
    EXPECT_EQ(Cell<int>(result, 5, row), int(want.values[1]));
    for (uint32_t i = 2; i < 7; ++i) ExpectNumber(result, 4 + i, row, want.values[i]);
  }
}

TEST_F(HoldingStatisticsTest, HolderStructureModes) {
  // Given against the order of the universe, so that the row checks can tell list order from
  // sorted order.
  const std::vector<int> funds = {Funds()[1], Funds()[0]};
  const struct {
    // Modes 0 and 1 give two funds on two dates, modes 2 and 16 one group on two dates. Mode 0 has
    // a twelfth column because the date is kept beside the text.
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
    // In mode 0 the raw date still occupies column 3 and pushes the text to 4, where it is empty.
    // In the other modes the text stands in column 3.
    EXPECT_EQ(Cell<CString>(result, c.mode == 0 ? 4 : 3, 0), CString(c.firstText));
    // Rows 0 and 1 both belong to the first listed date, so they show the order of the funds
    // within a date. Modes 2 and 16 have no fund rows to look at.
    if (c.mode <= 1) {
      EXPECT_EQ(Cell<int>(result, 0, 0), funds[0]);
      EXPECT_EQ(Cell<int>(result, 0, 1), funds[1]);
    }
  }
  VaZeroProbe fund;
  Table_Indicator result;
  EXPECT_FALSE(fund.StatFundHoldingStructure(result, {}, {20231231}, 1)) << "no fund";
  // The funds do have a report for 20240331, but a first-quarter one. This list takes half-year
  // and annual reports, so none is left and the call answers false.
  EXPECT_FALSE(fund.StatFundHoldingStructure(result, funds, {20240331}, 1)) << "no half-year or annual report";
}

// Columns 6 to 51 are 23 pairs of value and percentage: industry k, counted from 0, has its value
// in 6 + 2k and its percentage in 7 + 2k. Columns 4 and 5 before them and 52 and 53 after them
// hold figures of the whole report.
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
  // There are six rows per date, so row 6 is the first of the second date: rows go by date and
  // then by fund.
  EXPECT_EQ(Cell<CString>(result, 3, 6), CString(u"2024年中报"));
  ExpectNumber(result, 4, 0, 1e8);
  ExpectNumber(result, 5, 0, 5e7);
  // The first fund's 2023 report: industry 4 has no value, industry 5 is 0.
  ExpectNumber(result, 6, 0, 1e6);
  // The percentage is over column 4 and not column 5: 1,000,000 × 100 / 100,000,000 = 1.0, where
  // the 50,000,000 of column 5 would give 2.0.
  ExpectNumber(result, 7, 0, 1.0);
  // No value and 0 must stay apart: an industry without a figure has no percentage either, while a
  // reported 0 gives a percentage of 0.
  ExpectNumber(result, 6 + 8, 0, kNo);
  ExpectNumber(result, 7 + 8, 0, kNo);
  ExpectNumber(result, 6 + 10, 0, 0);
  ExpectNumber(result, 7 + 10, 0, 0);
  // The last two figures of this row add up to the 50,000,000 in column 5.
  ExpectNumber(result, 52, 0, 2e7);
  ExpectNumber(result, 53, 0, 3e7);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) EXPECT_NE(Cell<int>(result, 0, row), funds[2]);

  // This variant gives a wider table whose width depends on the kind: 82 columns for fund rows
  // alone, 84 once a total is asked for as well. Whoever reads the last two columns has to look at
  // the kind first.
  ASSERT_TRUE(fund.StatIndustryDistributionQn(result, funds, {20240630}, 1));
  EXPECT_EQ(result.GetColCount(), 82u) << "ends at the last percentage";
  EXPECT_EQ(result.GetRowCount(), 6u);
  ASSERT_TRUE(fund.StatIndustryDistributionQn(result, funds, {20240630}, 17));
  EXPECT_EQ(result.GetColCount(), 84u);
  // A sample that leaves no industry rows at all makes the call fail; among the other funds the
  // same money-market fund was passed over.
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
  // 8,420,000 × 100 / 2,310,000,000: the percentage comes from the summed figures, not from the
  // funds' own percentages.
  ExpectNumber(result, 7, 0, 0.3645021645021645);

  ASSERT_TRUE(fund.StatBondDistribution(result, Funds(), {20240630}, 16));
  ASSERT_EQ(result.GetColCount(), 17u);
  ASSERT_EQ(result.GetRowCount(), 1u);
  // This is 704,000,000 more than the industry total above, which is what the bond fund's
  // 302,000,000 and the money-market fund's 402,000,000 come to.
  ExpectNumber(result, 4, 0, 3014000000.0);
  ExpectNumber(result, 5, 0, 18960000.0);
  ExpectNumber(result, 6, 0, 0.6290643662906437);
}

TEST_F(HoldingStatisticsTest, BondRowsCarryTheFirstListedFundOfAnEntity) {
  const std::vector<int> funds = Funds();
  VaZeroProbe fund;
  Table_Indicator result;
  // The bond fund is listed first and twice, yet the rows follow the entities and hold it once.
  ASSERT_TRUE(fund.StatBondDistribution(result, {funds[2], funds[1], funds[2]}, {20240331}, 1));
  ASSERT_EQ(result.GetRowCount(), 2u);
  EXPECT_EQ(Cell<int>(result, 0, 0), funds[1]) << "ascending entity";
  EXPECT_EQ(Cell<int>(result, 0, 1), funds[2]);
  EXPECT_EQ(Cell<CString>(result, 3, 0), CString(u"2024年一季报"));
  // The bond fund's first-quarter net assets have no value: no percentages.
  ExpectNumber(result, 4, 1, kNo);
  // 2,210,000. A sum of bond values needs no net assets, so it stands although the percentage
  // beside it has no value.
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
  // The stock fund in the sample adds no row and does not make the call fail. The two rows follow
  // the dates as listed, the later one first.
  ASSERT_EQ(result.GetRowCount(), 2u) << "only the money-market fund reports terms";
  EXPECT_EQ(Cell<int>(result, 0, 0), funds[0]);
  EXPECT_EQ(Cell<CString>(result, 3, 0), CString(u"2024年二季报"));
  EXPECT_EQ(Cell<CString>(result, 3, 1), CString(u"2023年四季报"));
  ExpectNumber(result, 4, 0, 4e8 + 2e6);
  // The last term, t = 7, comes ahead of the others: 4 + 0.25 + 3 = 7.25 for report p = 2. Columns
  // 6 to 10 then hold t = 0 to 4, beginning with 0.5 + 0.25 + 3 = 3.75; terms 5 and 6 are not
  // shown.
  ExpectNumber(result, 5, 0, 8 * 0.5 + 2 * 0.125 + 3);
  for (uint32_t t = 0; t < 5; ++t) ExpectNumber(result, 6 + t, 0, (t + 1) * 0.5 + 2 * 0.125 + 3);
  // The row of 20231231 is report p = 0, so the 0.125 part falls away and 3.5 remains.
  ExpectNumber(result, 6, 1, 0.5 + 3);
}

// concentration_golden.py: per listed fund, then listed date; the money-market
// fund lists no holdings, the bond fund's base value is 0, the first quarter's
// net assets of the bond fund have no value and those of 2000006's interim
// report are 0, so their ratios have none.
TEST_F(HoldingStatisticsTest, ConcentrationOfTheLargestHoldingsPerFundAndReport) {
  // A pair is a percentage of the net assets, then one of the base value. For 2000002 the second
  // is twice the first, its base being half its net assets. Where net assets are 0 or have no
  // value the first is expected as 0; where the base is 0 the second is kNo.
  const struct {
    int id;
    const char16_t* title;
    double pairs[8];
  } want[] = {
      {2000002, u"2024年四季报", {3.9215686274509802, 7.8431372549019605, 5.147058823529412, 10.294117647058824,
                                  5.882352941176471, 11.764705882352942, 5.882352941176471, 11.764705882352942}},
      {2000002, u"2024年中报", {3.762376237623762, 7.524752475247524, 4.900990099009901, 9.801980198019802,
                                5.544554455445544, 11.089108910891088, 5.544554455445544, 11.089108910891088}},
      {2000002, u"2024年一季报", {3.681592039800995, 7.36318407960199, 4.776119402985074, 9.552238805970148,
                                  5.373134328358209, 10.746268656716419, 5.373134328358209, 10.746268656716419}},
      {2000001, u"2024年四季报", {7.5, 15.0, 9.807692307692308, 19.615384615384617, 11.153846153846153,
                                  22.307692307692307, 11.153846153846153, 22.307692307692307}},
      {2000001, u"2024年中报", {7.254901960784314, 14.509803921568627, 9.411764705882353, 18.823529411764707,
                                10.588235294117647, 21.176470588235293, 10.588235294117647, 21.176470588235293}},
      {2000001, u"2024年一季报", {7.128712871287129, 14.257425742574258, 9.207920792079207, 18.415841584158414,
                                  10.297029702970297, 20.594059405940595, 10.297029702970297, 20.594059405940595}},
      {2000003, u"2024年四季报", {2.6973684210526314, kNo, 3.5526315789473686, kNo, 4.078947368421052, kNo,
                                  4.078947368421052, kNo}},
      {2000003, u"2024年中报", {2.5827814569536423, kNo, 3.377483443708609, kNo, 3.8410596026490067, kNo,
                                3.8410596026490067, kNo}},
      {2000003, u"2024年一季报", {0, kNo, 0, kNo, 0, kNo, 0, kNo}},
      {2000006, u"2024年四季报", {1.4569536423841059, 2.9139072847682117, 1.9370860927152318, 3.8741721854304636,
                                  2.251655629139073, 4.503311258278146, 2.251655629139073, 4.503311258278146}},
      {2000006, u"2024年中报", {0, 2.7906976744186047, 0, 3.6877076411960132, 0, 4.25249169435216, 0,
                                4.25249169435216}},
      {2000006, u"2024年一季报", {1.3643926788685523, 2.7287853577371046, 1.7970049916805324, 3.594009983361065,
                                  2.0632279534109816, 4.126455906821963, 2.0632279534109816, 4.126455906821963}},
  };
  // Four of the five funds list holdings, and on three dates they give the twelve rows, in the
  // order of this list.
  std::vector<int> funds = {2000002, 2000001, 2000003, 2000004, 2000006};
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatFundZCGjzd(0, result, funds, {20241231, 20240630, 20240331}));
  ASSERT_EQ(result.GetColCount(), 12u);
  ASSERT_EQ(result.GetRowCount(), std::size(want));
  for (uint32_t row = 0; row < std::size(want); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row << " fund " << want[row].id);
    EXPECT_EQ(Cell<int>(result, 0, row), want[row].id);
    EXPECT_EQ(Cell<CString>(result, 1, row), fund.GetSecurityNow(want[row].id)->GetName());
    EXPECT_EQ(Cell<CString>(result, 2, row), fund.GetSecurityNow(want[row].id)->GetCode(false));
    EXPECT_EQ(Cell<CString>(result, 3, row), CString(want[row].title));
    for (uint32_t i = 0; i < 8; ++i) ExpectNear(result, 4 + i, row, want[row].pairs[i]);
  }
  EXPECT_FALSE(fund.StatFundZCGjzd(0, result, funds, {20250331})) << "no report on the date";
  // The assignment replaces the list in place and passes it on, so from here on funds holds the
  // money-market fund alone.
  EXPECT_FALSE(fund.StatFundZCGjzd(0, result, funds = {2000004}, {20241231})) << "no holdings";
}

// concentration_golden.py: per listed date, then listed fund; only the reports
// of the date's quarter code pass, so 0630 finds the one second-quarter report.
TEST_F(HoldingStatisticsTest, TopHoldingsSideBySidePerDate) {
  struct Holding {
    // For a negative place the loop below expects empty code and name, while value, percentage and
    // shares are still checked.
    int stock;  // place among the demo stocks, -1 the stock without a security
    double value, percent;
  };
  // Seven rows: three funds for the third quarter, one for the second and three for the first.
  // 2000004 gives none.
  const struct {
    int id;
    const char16_t* title;
    Holding ranks[4];
  } want[] = {
      {2000002, u"2024-三季报", {{4, 4400000, 2.167487684729064}, {5, 3400000, 1.6748768472906403},
                                 {0, 2400000, 1.1822660098522169}, {1, 1400000, 0.6896551724137931}}},
      {2000001, u"2024-三季报", {{3, 4300000, 4.174757281553398}, {4, 3300000, 3.203883495145631},
                                 {5, 2300000, 2.233009708737864}, {0, 1300000, 1.2621359223300972}}},
      {2000003, u"2024-三季报", {{5, 4500000, 1.4851485148514851}, {0, 3500000, 1.155115511551155},
                                 {1, 2500000, 0.8250825082508251}, {2, 1500000, 0.49504950495049505}}},
      {2000001, u"2024-二季报", {{5, 4500000, 4.285714285714286}, {0, 3500000, 3.3333333333333335},
                                 {1, 2500000, 2.380952380952381}, {2, 1500000, 1.4285714285714286}}},
      {2000002, u"2024-一季报", {{2, 4200000, 2.08955223880597}, {3, 3200000, 1.592039800995025},
                                 {4, 2200000, 1.0945273631840795}, {5, 1200000, 0.5970149253731343}}},
      {2000001, u"2024-一季报", {{1, 4100000, 4.0594059405940595}, {2, 3100000, 3.0693069306930694},
                                 {3, 2100000, 2.0792079207920793}, {-1, 1100000, 1.0891089108910892}}},
      {2000003, u"2024-一季报", {{3, 4300000, kNo}, {4, 3300000, kNo}, {5, 2300000, kNo}, {0, 1300000, kNo}}},
  };
  std::vector<int> funds = {2000002, 2000001, 2000003, 2000004};
  VaZeroProbe fund;
  Table_Indicator result;
  ASSERT_TRUE(fund.StatFundZCGjdbj(0, result, funds, {20240930, 20240630, 20240331}));
  // Four leading columns and ten blocks of five: code, name, value, percentage and shares. Block
  // r, counted from 0, starts at 4 + 5r, so the third one starts at 14.
  ASSERT_EQ(result.GetColCount(), 54u);
  ASSERT_EQ(result.GetRowCount(), std::size(want));
  for (uint32_t row = 0; row < std::size(want); ++row) {
    SCOPED_TRACE(testing::Message() << "row " << row << " fund " << want[row].id);
    EXPECT_EQ(Cell<int>(result, 0, row), want[row].id);
    EXPECT_EQ(Cell<CString>(result, 2, row), fund.GetSecurityNow(want[row].id)->GetCode(false));
    EXPECT_EQ(Cell<CString>(result, 3, row), CString(want[row].title));
    for (uint32_t rank = 0; rank < 4; ++rank) {
      const Holding& h = want[row].ranks[rank];
      const uint32_t col = 4 + 5 * rank;
      auto* stock = h.stock < 0 ? nullptr : fund.GetSecurityNow(1000001 + h.stock);
      EXPECT_EQ(Cell<CString>(result, col, row), stock ? stock->GetCode(false) : CString()) << "rank " << rank;
      EXPECT_EQ(Cell<CString>(result, col + 1, row), stock ? stock->GetName() : CString());
      ExpectNear(result, col + 2, row, h.value);
      // In the bond fund's first quarter there are no net assets to divide by, so the percentage
      // has no value while value and shares remain.
      ExpectNear(result, col + 3, row, h.percent);
      ExpectNear(result, col + 4, row, h.value / 10);
    }
    EXPECT_TRUE(Cell<CString>(result, 4 + 5 * 4, row).IsEmpty()) << "four holdings fill four blocks";
  }
  // A date without reports is a success here, with the full layout and no rows; StatFundZCGjzd
  // answers the same date with false.
  ASSERT_TRUE(fund.StatFundZCGjdbj(0, result, funds, {20250331}));
  EXPECT_EQ(result.GetColCount(), 54u);
  EXPECT_EQ(result.GetRowCount(), 0u) << "no report of the date";
}

// The text of table A's row of fund place f: "t0", "t1", ...
CString PlaceText(int f) { return CString(std::u16string{u't', char16_t(u'0' + f)}.c_str()); }

// Table A for the group summaries: funds 2000001 + f (f = 0 to 5), a text,
// a = f + 1 and b = 10 (f + 1), b without value for f = 2; then `extra` ids.
void FillGroupedTableA(Table_Indicator& a, const std::vector<int>& extra = {}) {
  // Clearing first makes the columns below the whole layout that StatisticsOnType meets: the id,
  // then a text and two figures.
  a.Clear();
  a.AddCol(Qn::Core::dtype_int4, false);
  a.AddCol(Qn::Core::dtype_val_string, false);
  a.AddCol(Qn::Core::dtype_double, false);
  a.AddCol(Qn::Core::dtype_double, false);
  // An extra id takes the next row and the next numbers: the first one gets the text t6, a = 7 and
  // b = 70. PlaceText makes a single digit, so the table must stay within ten rows.
  std::vector<int> ids = {2000001, 2000002, 2000003, 2000004, 2000005, 2000006};
  ids.insert(ids.end(), extra.begin(), extra.end());
  a.AddRow(uint32_t(ids.size()));
  for (uint32_t row = 0; row < ids.size(); ++row) {
    a.SetCell(0, row, ids[row]);
    a.SetCell(1, row, PlaceText(int(row)));
    a.SetCell(2, row, double(row + 1));
    // The gap in b shows how groups add: the third fund's company still has 40 from its other
    // fund, while its style, where it stands alone, has no value.
    a.SetCell(3, row, row == 2 ? kNo : 10.0 * (row + 1));
  }
}

TEST_F(HoldingStatisticsTest, GroupSummariesTakeTheGroupsOfEveryFundEntity) {
  // group_summaries_golden.py: per kind, groups in the order of their first fund.
  const struct {
    // first is the group's earliest fund; its id fills column 0 here, where the other statistics
    // write 0. The sums can be traced through a: 8 is 1 + 2 + 5, with b 10 + 20 + 50 = 80. The
    // total 21 is 1 to 6, and its b is 180 because the third fund's is missing.
    int first;
    const char16_t* kind;
    double a, b;
  } want[] = {
      {2000001, u"基金公司", 8, 80}, {2000003, u"基金公司", 7, 40}, {2000006, u"基金公司", 6, 60},
      {2000001, u"基金风格", 7, 70}, {2000002, u"基金风格", 2, 20}, {2000003, u"基金风格", 3, kNo},
      {2000004, u"基金风格", 4, 40}, {2000005, u"基金风格", 5, 50},
      {2000001, u"托管银行", 9, 60}, {2000002, u"托管银行", 6, 60}, {2000006, u"托管银行", 6, 60},
      {2000001, u"全部样本", 21, 180},
  };
  VaZeroProbe fund;
  FillGroupedTableA(fund.GetTableA());
  Table_Indicator out;
  // out starts with table A's four columns. StatisticsOnType makes six of them by setting name and
  // code after the id, which moves the text to column 3 and the two figures to 4 and 5.
  out.CopyColumnInfoFrom(fund.GetTableA());
  ASSERT_TRUE(fund.StatisticsOnType(out, 31));
  ASSERT_EQ(out.GetColCount(), 6u) << "id, name, code, then table A's further columns";
  // Six fund rows, then three companies, five styles, three custodians and one total.
  ASSERT_EQ(out.GetRowCount(), 6 + std::size(want));
  EXPECT_EQ(Cell<CString>(out, 1, 0), fund.GetSecurityNow(2000001)->GetName());
  EXPECT_EQ(Cell<CString>(out, 3, 5), PlaceText(5));
  for (uint32_t i = 0; i < std::size(want); ++i) {
    const uint32_t row = 6 + i;
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(Cell<int>(out, 0, row), want[i].first);
    EXPECT_EQ(Cell<CString>(out, 2, row), CString(want[i].kind));
    EXPECT_EQ(Cell<CString>(out, 3, row), PlaceText(want[i].first - 2000001)) << "the first fund's text";
    ExpectNumber(out, 4, row, want[i].a);
    ExpectNumber(out, 5, row, want[i].b);
  }
  // Group names are the collections' names; the demo's collection 6000101 is the bank's.
  EXPECT_EQ(Cell<CString>(out, 1, 6), CString(u"中国演示银行"));
  // Six fund rows, three companies and five styles come before it, so this is the first
  // custodian's row. It shows the same name as the first company's row.
  EXPECT_EQ(Cell<CString>(out, 1, 6 + 8), CString(u"中国演示银行"));
  EXPECT_EQ(Cell<CString>(out, 1, 8), CString(u"-")) << "a company without a collection";
  EXPECT_EQ(Cell<CString>(out, 1, 6 + 11), CString(u"样本汇总"));
}

TEST_F(HoldingStatisticsTest, GroupSummariesLeaveOutAnIdWithoutGroupsAndSayFalse) {
  // A stock has no fund entity: it is left out of the company groups, counted in the total.
  VaZeroProbe fund;
  // The stock's row is the seventh, so it brings a = 7 and b = 70 into the sums below.
  FillGroupedTableA(fund.GetTableA(), {1000001});
  Table_Indicator out;
  out.CopyColumnInfoFrom(fund.GetTableA());
  // False reports the id without groups, but the table is filled all the same, so a caller must
  // not take false for an empty result. Bit 1 is not set, hence no fund rows.
  EXPECT_FALSE(fund.StatisticsOnType(out, 2 | 16));
  ASSERT_EQ(out.GetRowCount(), 4u) << "three companies and the total";
  EXPECT_EQ(Cell<int>(out, 0, 0), 2000001) << "no per-fund rows";
  // The same 8 as without the stock: its 7 has not slipped into the first company.
  ExpectNumber(out, 4, 0, 8);
  // 21 from the six funds and 7 from the stock.
  ExpectNumber(out, 4, 3, 28);
  ExpectNumber(out, 5, 3, 180 + 70);
  EXPECT_EQ(Cell<CString>(out, 1, 3), CString(u"样本汇总"));
  EXPECT_EQ(fund.GetTableA().GetColCount(), 4u) << "table A keeps its layout";
}

class HoldingStatisticsWithoutTest : public HoldingStatisticsTest {
 protected:
  bool Keeps(int32_t id) const override {
    // Four ids are left out of the dictionary; the tests below show which statistics work without
    // them and which refuse.
    return id != 30901343 && id != 30001021 && id != 30901329 && id != 30901238;
  }
};

TEST_F(HoldingStatisticsWithoutTest, AMissingIndicatorIsRefused) {
  VaZeroProbe fund;
  Table_Indicator result;
  // A marker column: if the call had rebuilt the result before failing, the count would no longer
  // be 1.
  result.AddCol(Qn::Core::dtype_int4, false);
  EXPECT_FALSE(fund.StatFundHoldingStatistics(result, Funds(), {20241231}, 1));
  EXPECT_EQ(result.GetColCount(), 1u) << "the report query fails before the result is touched";
  EXPECT_TRUE(fund.StatAssetAllocation(result, Funds(), {20241231}, 1));
  // Kind 3 asks for the company and not for the custodian, yet it fails: the grouping keys are
  // needed together, so a missing one also refuses a summary that does not group by it.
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
