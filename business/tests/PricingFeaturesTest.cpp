// The pricing features of a sector on the started data layer: the demo's
// company, valuation and stock records with last prices the tests set.
// Expected figures come from business/tests/golden_figures.py (pricing).
#include <gtest/gtest.h>

#include <set>

#include "business/stat/QnBusiness.h"
#include "business/tests/StatWorld.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/TextConvert.h"
#include "services/DemoPricingRecords.h"

namespace {

using Qn::Business::QnBusiness;

constexpr int kProfitable = 1000001;  // Shanghai
constexpr int kLossMaker = Qn::Services::kDemoLossMaker;  // Shanghai
constexpr int kNegativeEquity = Qn::Services::kDemoNegativeEquity;  // Shenzhen
constexpr int kFirstQuarterReporter = 1000006;

// Fixes the last prices of three companies so that each of the 23 figures can be worked out by
// hand, and reads the table cells back as text.
class PricingFeaturesTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    SetPrice(kProfitable, 10);
    SetPrice(kLossMaker, 8);
    SetPrice(kNegativeEquity, 5);
  }
  // The cast assumes the id is a security with quotations. The assertions end this helper alone,
  // so a missing security shows as a failure here and the rest of SetUp still runs.
  void SetPrice(int id, float price) {
    auto* security = static_cast<Qn::Data::SecurityQuotation*>(GetSecurity(id));
    ASSERT_NE(security, nullptr);
    ASSERT_NE(security->GetTradePointer(), nullptr);
    security->GetTradePointer()->SetClosePrice(price);
  }
  // Figures are checked as the displayed text, so rounding and the number of decimals are part of
  // what is tested.
  static std::string Text(Qn::Core::Table& table, uint32_t col, uint32_t row) {
    CString text;
    table.GetCell(col, row, text);
    return ToUtf8(text.GetString());
  }

  // Market values at the prices above are 100, 160 and 200 in hundred millions, with earnings of
  // 1, -2 and 4 and net assets of 20, 30 and -4. Most figures below follow from these numbers.
  std::set<int> sample{kProfitable, kLossMaker, kNegativeEquity};
  QnBusiness business;
};

// golden_figures.py, pricing: the value texts of the 23 figures per market.
const char16_t* const kShanghai[] = {u"260.00", u"156.00", u"-260.00", u"100.00", u"-260.00", u"100.00",
                                     u"5.20",   u"5.20",   u"5.20",    u"5.20",   u"-2.00",   u"5.00",
                                     u"9.000",  u"8.667",  u"8.667",   u"-0.033", u"0.100",   u"50.00",
                                     u"10.00",  u"1.67",   u"30.00",   u"6.00",   u"18.00"};
// A single company with positive earnings and negative net assets: 200 / 4 = 50 for price to
// earnings, 200 / -4 = -50 for price to book. The variants that leave out negative net assets have
// no company left and read 0.00.
const char16_t* const kShenzhen[] = {u"200.00", u"120.00", u"50.00", u"50.00", u"50.00", u"50.00",
                                     u"-50.00", u"0.00",   u"-50.00", u"0.00", u"-100.00", u"0.00",
                                     u"5.000",  u"5.000",  u"5.000", u"0.100", u"0.100",   u"-4.00",
                                     u"-0.80",  u"0.00",   u"40.00", u"8.00",  u"24.00"};
// Ratios of the whole sample come from the sums, not from the two markets' ratios: 460 / (1 - 2 +
// 4) = 153.33 with the loss-maker and (100 + 200) / (1 + 4) = 60.00 without it.
const char16_t* const kAll[] = {u"460.00", u"276.00", u"153.33", u"60.00", u"153.33", u"60.00",
                                u"10.00",  u"5.20",   u"10.00",  u"5.20",  u"6.52",   u"5.00",
                                u"7.667",  u"6.571",  u"6.571",  u"0.043", u"0.100",  u"46.00",
                                u"9.20",   u"1.67",   u"70.00",  u"14.00", u"42.00"};

TEST_F(PricingFeaturesTest, TheFiguresOfEachMarketWithTheirCounts) {
  const struct {
    // Selects the market whose securities are counted; 0 takes the whole sample.
    long bourse;
    const char16_t* const* values;
    int included;
  } markets[] = {{40030116, kShanghai, 2}, {40030115, kShenzhen, 1}, {0, kAll, 3}};
  for (const auto& market : markets) {
    SCOPED_TRACE(market.bourse);
    Qn::Core::Table table;
    // The form with a market argument gives one market's figures, one per row, with the counts
    // behind them in further columns.
    ASSERT_TRUE(business.GetBlockPricedFuture(sample, table, market.bourse, 0));
    ASSERT_EQ(table.GetColCount(), 23u);
    ASSERT_EQ(table.GetRowCount(), 23u);
    for (uint32_t row = 0; row < 23; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(Text(table, 2, row), ToUtf8(market.values[row]));
      // A figure of 0.00 offers no detail text, as in the Shenzhen rows that have no company to
      // count.
      const bool zero = Text(table, 2, row) == "0.00";
      EXPECT_EQ(Text(table, 3, row), zero ? std::string() : ToUtf8(u"查看明细"));
      // Column 4 is the size of the sample, 3 for every market, and column 5 how many of them
      // belong to the chosen one.
      int ids = 0, included = 0;
      table.GetCell(4, row, ids);
      table.GetCell(5, row, included);
      EXPECT_EQ(ids, 3);
      EXPECT_EQ(included, market.included);
    }
  }
}

TEST_F(PricingFeaturesTest, TheMergedTableWithItsRemarks) {
  Qn::Core::Table table;
  // The form without a market argument puts the three runs side by side: group and name in columns
  // 0 and 1, Shanghai, Shenzhen and both together in 2 to 4, remarks in 6.
  ASSERT_TRUE(business.GetBlockPricedFuture(sample, table, 0));
  ASSERT_EQ(table.GetColCount(), 7u);
  ASSERT_EQ(table.GetRowCount(), 23u);
  EXPECT_EQ(Text(table, 0, 2), ToUtf8(u"市盈率(倍)"));
  EXPECT_EQ(Text(table, 1, 2), ToUtf8(u"总股本加权(含亏损)"));
  EXPECT_EQ(Text(table, 1, 22), ToUtf8(u"其中: 流通股本"));
  for (uint32_t row = 0; row < 23; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(table, 2, row), ToUtf8(kShanghai[row]));
    EXPECT_EQ(Text(table, 3, row), ToUtf8(kShenzhen[row]));
    EXPECT_EQ(Text(table, 4, row), ToUtf8(kAll[row]));
  }
  // Remarks explain the figures that include the special cases: row 2 counts the loss of 2.00, row
  // 6 the negative net assets of 4.00. Row 3 leaves the loss-maker out and so has no remark.
  EXPECT_EQ(Text(table, 6, 2), ToUtf8(u" 1 家亏损, 累计亏损 2.00 亿元"));
  EXPECT_EQ(Text(table, 6, 6), ToUtf8(u" 1 家含负净资产, 累计负净资产 4.00 亿元"));
  EXPECT_EQ(Text(table, 6, 3), std::string());
}

TEST_F(PricingFeaturesTest, AShenzhenOnlySampleStillNamesItsFigures) {
  // Only the Shanghai run used to label the rows, so a sample without
  // Shanghai securities showed its values under empty names.
  std::set<int> shenzhen{kNegativeEquity};
  Qn::Core::Table table;
  ASSERT_TRUE(business.GetBlockPricedFuture(shenzhen, table, 0));
  EXPECT_EQ(Text(table, 0, 0), ToUtf8(u"市值"));
  // A market without securities leaves its cells empty instead of showing 0.00. With one market
  // present, the column for both repeats its figures.
  EXPECT_EQ(Text(table, 2, 0), std::string()) << "no Shanghai figure";
  EXPECT_EQ(Text(table, 3, 0), ToUtf8(u"200.00"));
  EXPECT_EQ(Text(table, 4, 0), ToUtf8(u"200.00"));
}

TEST_F(PricingFeaturesTest, IndicesOnlyOrNothing) {
  std::set<int> indices{4000001, 4000208}, none;
  Qn::Core::Table table;
  // Indices have no company figures, so the call fails, yet it still leaves a full set of rows
  // with zero figures.
  EXPECT_FALSE(business.GetBlockPricedFuture(indices, table, 0, 0));
  ASSERT_EQ(table.GetRowCount(), 23u) << "the rows stay";
  int notFound = 0;
  // Column 6 counts the sample ids that could not be used, here both indices.
  table.GetCell(6, 0, notFound);
  EXPECT_EQ(notFound, 2);
  EXPECT_EQ(Text(table, 2, 0), ToUtf8(u"0.00"));
  EXPECT_EQ(Text(table, 3, 0), std::string());
  // The table still holds the 23 rows of the call before, so this also shows that an empty sample
  // clears them and keeps the columns.
  EXPECT_FALSE(business.GetBlockPricedFuture(none, table, 0, 0));
  EXPECT_EQ(table.GetColCount(), 23u);
  EXPECT_EQ(table.GetRowCount(), 0u);

  Qn::Core::Table merged;
  // The merged form reports success even when no market has a figure. Its rows are then blank,
  // labels included.
  EXPECT_TRUE(business.GetBlockPricedFuture(indices, merged, 0));
  ASSERT_EQ(merged.GetRowCount(), 23u);
  for (uint32_t col = 0; col < 7; ++col)
    EXPECT_EQ(Text(merged, col, 0), std::string()) << col;
}

TEST_F(PricingFeaturesTest, EarningsOfEachKind) {
  // The demo's company figures: annual earnings 1e8 (n + 1), byte 20 half,
  // byte 44 a quarter, byte 76 0.8 and byte 84 0.9 of it; the sixth company
  // reports a first quarter, so kind 0 reads byte 44.
  const struct {
    // Kinds 0 to 3 choose which reported earnings are used; kind 4 stands for an unknown one and
    // gives 0, as an index does.
    int id, kind;
    double earnings;
  } rows[] = {{kProfitable, 0, 1e8},   {kProfitable, 1, 0.5e8}, {kProfitable, 2, 0.8e8}, {kProfitable, 3, 0.9e8},
              {kProfitable, 4, 0},     {kLossMaker, 0, -2e8},   {kFirstQuarterReporter, 0, 1.5e8},
              {4000001, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.id << " kind " << row.kind);
    // For the first-quarter reporter the numbers are 6 * 1e8 a year and a quarter of that, 1.5e8,
    // taken as reported and not scaled up to a year.
    EXPECT_DOUBLE_EQ(business.GetLR(business.GetSecurityNow(row.id), row.kind, nullptr), row.earnings);
  }
  EXPECT_EQ(business.GetLR(nullptr, 0, nullptr), 0);
}

TEST_F(PricingFeaturesTest, TheDetailOfAFigure) {
  // golden_figures.py, pricing detail: p / e, p / b and the market value per security.
  const struct {
    // The row number of the figure in the 23-row table, so the detail can be held against the
    // totals above.
    int figure;
    // Figure 2 gives 100 / 1, 160 / -2 and 200 / 4. Figure 3 drops the loss-maker, figure 7 the
    // company with negative net assets, and figure 11 both, which leaves 1 / 20 = 5 percent.
    std::vector<double> values;  // in id order; the rows left out are missing
  } rows[] = {
      {0, {100, 160, 200}},
      {2, {100, -80, 50}},
      {3, {100, 50}},
      {7, {5, 16.0 / 3}},
      {10, {5, -100.0 / 15, -100}},
      {11, {5}},
      {17, {20, 30, -4}},
      {22, {6, 12, 24}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.figure);
    Qn::Core::Table_Indicator table;
    ASSERT_TRUE(business.GetBlockSamplesPricedFutureDetail(row.figure, sample, table, 0));
    ASSERT_EQ(table.GetColCount(), 3u) << "name, code, value";
    // Fatal, because the loop below reads as many rows as are expected.
    ASSERT_EQ(table.GetRowCount(), row.values.size());
    for (uint32_t i = 0; i < row.values.size(); ++i) {
      double value = 0;
      table.GetCell(2, i, value);
      EXPECT_NEAR(value, row.values[i], 1e-9) << i;
    }
  }
  Qn::Core::Table_Indicator table;
  // 23 is one past the last figure and is refused although the sample is good; the call after it
  // has a good figure and an empty sample.
  EXPECT_FALSE(business.GetBlockSamplesPricedFutureDetail(23, sample, table, 0));
  std::set<int> empty;
  EXPECT_FALSE(business.GetBlockSamplesPricedFutureDetail(0, empty, table, 0));
}

}  // namespace
