// The valuation ratios of a block of stocks on the demo's share and report
// records (services/DemoStockFigures.h) and daily bars. The golden figures
// come from business/tests/golden_valuation.py (exact fractions over the
// documented records and the bars' closes), never from our own output.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "business/stock/QnStock.h"
#include "business/stock/ValuationInputs.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/ServedPieceFiles.h"

namespace {

using Qn::Business::QnStock;
using Qn::Business::Valuation::Report;
using Qn::Business::Valuation::ReportAt;
using Qn::Core::NOVALUE_DOUBLE;

TEST(ValuationReportTest, TheLatestAllowedReportWhosePeriodHasEnded) {
  constexpr int kQuarterly = 1, kInterim = 2, kAnnual = 4;
  const struct {
    int mask;
    int32_t date;
    Report report;
  } cases[] = {
      {kQuarterly, 20090215, {2008, 5}},  {kQuarterly, 20090331, {2009, 1}},
      {kQuarterly, 20090815, {2009, 1}},  {kQuarterly, 20091231, {2009, 5}},
      {kInterim, 20090520, {2008, 3}},    {kInterim, 20090630, {2009, 3}},
      {kAnnual, 20091230, {2008, 9}},     {kAnnual, 20091231, {2009, 9}},
      {kQuarterly | kInterim, 20090701, {2009, 3}}, {kQuarterly | kInterim, 20090101, {2008, 5}},
      {kQuarterly | kAnnual, 20091015, {2009, 5}},  {kQuarterly | kAnnual, 20091231, {2009, 9}},
      {kQuarterly | kAnnual, 20090315, {2008, 9}},  {kQuarterly | kAnnual, 20090701, {2009, 1}},
      {kInterim | kAnnual, 20090401, {2008, 9}},    {kInterim | kAnnual, 20091001, {2009, 3}},
      {7, 20090331, {2009, 1}},           {7, 20090929, {2009, 3}},           {7, 20091230, {2009, 5}},
      {0, 20090601, {2009, 0}},
  };
  for (const auto& c : cases) {
    const Report report = ReportAt(c.date, c.mask, 0, 0);
    EXPECT_EQ(report.year, c.report.year) << c.mask << " " << c.date;
    EXPECT_EQ(report.period, c.report.period) << c.mask << " " << c.date;
  }
  for (const int fixed : {8, 15}) {
    const Report report = ReportAt(20200101, fixed, 2007, 40040003);
    EXPECT_EQ(report.year, 2007);
    EXPECT_EQ(report.period, 3) << "the code's last digit";
  }
}

TEST(ValuationPriceTest, TheAverageNeedsAVolume) {
  Qn::Data::HisTradeData bar{};
  bar.close = 10.5f;
  bar.volume = 200;
  bar.amount = 2050;
  EXPECT_EQ(Qn::Business::Valuation::BarPrice(bar, true), 10.5);
  EXPECT_EQ(Qn::Business::Valuation::BarPrice(bar, false), 10.25);
  // A day without trades has no average: the close, not a division by 0.
  bar.volume = 0;
  EXPECT_EQ(Qn::Business::Valuation::BarPrice(bar, false), 10.5);
}

constexpr double kNone = NOVALUE_DOUBLE;
using Rows = std::vector<std::vector<double>>;
const std::set<int> kStocks{1000001, 1000002, 1000003, 1000004, 1000005, 1000006};
const std::vector<int32_t> kMonthEnds{20230630, 20230731, 20230831, 20231031, 20231130, 20231229};

class QnStockValuationTest : public StatWorldTest {
 protected:
  // The object is made on the started data layer.
  void SetUp() override {
    StatWorldTest::SetUp();
    made = std::make_unique<QnStock>();
  }
  QnStock& stock() { return *made; }

  // The ratio cells (from column 2, every `step`-th from `first`) of the
  // stock rows and the block row, against the golden rows.
  static void ExpectRatios(const Qn::Core::Table& table, const Rows& golden, uint32_t first = 2, uint32_t step = 1) {
    ASSERT_EQ(table.GetRowCount(), golden.size() + 1);
    for (uint32_t row = 0; row < golden.size(); ++row)
      for (uint32_t i = 0; i < golden[row].size(); ++i) {
        double cell = 0;
        table.GetCell(first + step * i, row + 1, cell);
        const double expected = golden[row][i];
        if (expected == kNone)
          EXPECT_EQ(cell, kNone) << "row " << row + 1 << " sample " << i;
        else
          EXPECT_NEAR(cell, expected, 1e-9 * std::fabs(expected)) << "row " << row + 1 << " sample " << i;
      }
  }
  static CString Text(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
    CString text;
    table.GetCell(col, row, text);
    return text;
  }

  ServedPieceFiles pieces{universe, Served()};
  std::unique_ptr<QnStock> made;
  Qn::Core::Table table;
};

// golden_valuation.py: "PE, total shares, all reports, annualised". The
// second stock loses money; the third has no shares before 2025, so its own
// ratio has no value although its earnings join the block's sum.
TEST_F(QnStockValuationTest, PeOfTheLatestReportAnnualisedWeightedByTotalShares) {
  std::set<int> ids = kStocks;
  ids.insert(1999999);  // no security: no row
  ASSERT_TRUE(stock().GetPEValue(table, ids, 20230601, 20231231, 2, 0, 0.0, 0, 7, 0, 0, 1, true, nullptr));
  ASSERT_EQ(table.GetColCount(), 2 + kMonthEnds.size() + 1);
  for (uint32_t i = 0; i < kMonthEnds.size(); ++i) {
    double date = 0;
    table.GetCell(2 + i, 0, date);
    EXPECT_EQ(date, kMonthEnds[i]) << "September ends on a Saturday; the last trading day closes the window";
  }
  ExpectRatios(table, {
      {11.21109153913415, 17.976088627524998, 19.511809556380562, 18.856478255728018, 21.45985209423563,
       22.060774201932162},
      {-7.49245260072791, -10.85591990014781, -10.862427172453508, -12.144259525382001, -11.822951876598855,
       -12.107592561970586},
      {kNone, kNone, kNone, kNone, kNone, kNone},
      {12.17492559681768, 17.571962916332744, 16.28064953762552, 17.584608948749043, 19.363037917924963,
       20.04389762878418},
      {4.992589224939761, 7.3453327883844794, 6.224749010542165, 6.7558516626772676, 7.099256049031797,
       7.365940705589626},
      {8.876369310461957, 11.746879764225172, 12.444848081339961, 12.834016395651776, 13.214995031771453,
       12.312114497889644},
      {9.006874183254778, 12.775513095319118, 12.479535034855308, 13.192164105222657, 13.961421056171817,
       13.950231785664473},
  });
  const uint32_t idCol = table.GetColCount() - 1;
  int32_t id = 0;
  table.GetCell(idCol, 6, id);
  EXPECT_EQ(id, 1000006);
  EXPECT_FALSE(Text(table, 0, 1).IsEmpty());
  EXPECT_FALSE(Text(table, 1, 1).IsEmpty());
  EXPECT_EQ(Text(table, 0, 7), CString(u"--"));
  EXPECT_EQ(Text(table, 1, 7), CString(u"总股本加权"));
}

// golden_valuation.py: "PE, total shares, below 0.8 per share dropped,
// annualised": the interim earnings of June pass, the larger share capital
// from July leaves every stock with shares below the bar, and the loss
// falls below it anyway.
TEST_F(QnStockValuationTest, PeWithoutEarningsBelowAMinimumPerShare) {
  ASSERT_TRUE(stock().GetPEValue(table, kStocks, 20230601, 20230731, 2, 2, 0.8, 0, 7, 0, 0, 1, true, nullptr));
  ExpectRatios(table, {
      {11.21109153913415, kNone},
      {kNone, kNone},
      {kNone, kNone},
      {12.17492559681768, kNone},
      {4.992589224939761, kNone},
      {8.876369310461957, kNone},
      {7.270102942835548, kNone},
  });
}

// golden_valuation.py: "PE, tradable shares, losses dropped, rolling".
TEST_F(QnStockValuationTest, RollingPeWithoutLossMakersWeightedByTradableShares) {
  ASSERT_TRUE(stock().GetPEValue(table, kStocks, 20230601, 20231231, 2, 1, 0.0, 1, 7, 0, 0, 2, true, nullptr));
  ExpectRatios(table, {
      {5.730113453335232, 14.700445810953775, 15.956324259440104, 15.250953841995408, 17.356539715777387,
       17.842560233650627},
      {kNone, kNone, kNone, kNone, kNone, kNone},
      {kNone, kNone, kNone, kNone, kNone, kNone},
      {6.222739749484592, 14.36996078491211, 13.313953399658203, 14.222277127779448, 15.660654843508542,
       16.2113281920716},
      {2.5517678260803223, 6.006849924723308, 5.090461413065593, 5.464073432670845, 5.741815881414728,
       5.957508087158203},
      {4.536810980902778, 9.606337229410807, 10.177120208740234, 10.380039634285392, 10.688171805916252,
       9.957929967523931},
      {4.412548591693242, 9.990785121917725, 9.732947885990143, 10.108791707636236, 10.802329333273919,
       10.763937077679477},
  });
  EXPECT_EQ(Text(table, 1, 7), CString(u"流通股本加权"));
}

// golden_valuation.py: "PB, total shares, all reports, by growth".
TEST_F(QnStockValuationTest, PbScaledByLastYearsGrowth) {
  ASSERT_TRUE(stock().GetPBValue(table, kStocks, 20230601, 20231231, 2, 0, 0.0, 0, 7, 0, 0, 3, true, nullptr));
  ExpectRatios(table, {
      {0.4476474667266278, 0.7177669103562049, 0.7790866829226459, 0.7529348184995684, 0.8568869341597561,
       0.8808816150304233},
      {0.2994318136028596, 0.43385096406386725, 0.4341110236801153, 0.4853435505280625, 0.4725025374760683,
       0.48387816071388867},
      {kNone, kNone, kNone, kNone, kNone, kNone},
      {0.4867805711543758, 0.7025661123507608, 0.6509365349026086, 0.7030752005722548, 0.7741810925401179,
       0.8014035106882317},
      {0.19963255375151465, 0.2937088305552757, 0.248901418772689, 0.27013903765058195, 0.2838703827254439,
       0.2945340177600472},
      {0.35494955057392136, 0.46973594125283397, 0.49764640011383837, 0.5132102092120799, 0.5284448886390563,
       0.4923402512907676},
      {0.2915030270662621, 0.4134731610366995, 0.40389397753585665, 0.4269602740179073, 0.45185703515184483,
       0.45149489790402325},
  });
}

// golden_valuation.py: the fixed 2007 interim report, rolling, beside PB.
// The 2006 annual earnings are rescaled by the 2006 interim report as
// restated over as first published; the start before the calendar's first
// day opens the window on its first trading day (a Thursday), so the
// Fridays give 20200103 and the window's end 20200110.
TEST_F(QnStockValuationTest, PeAndPbOfTheRestated2007InterimReport) {
  ASSERT_TRUE(
      stock().GetPEPBValue(table, kStocks, 20070101, 20200110, 1, 0, 0.0, 0, 8, 2007, 40040003, 2, true, true, nullptr));
  ASSERT_EQ(table.GetColCount(), 2u + 4u + 1u);
  for (uint32_t col = 2; col < 6; ++col) {
    double date = 0;
    table.GetCell(col, 0, date);
    EXPECT_EQ(date, col < 4 ? 20200103 : 20200110) << col;
  }
  ExpectRatios(table,
               {{31.502458453178406, 30.16827702522278},
                {-30.95305562019348, -30.80279529094696},
                {kNone, kNone},
                {31.29170835018158, 30.911162495613098},
                {31.752973794937134, 31.30437433719635},
                {31.952282786369324, 30.845215916633606},
                {33.4737628698349, 32.76539322207956}},
               2, 2);
  ExpectRatios(table,
               {{1.4360095021391865, 1.3751921151098703},
                {1.4129782879403587, 1.406119043238663},
                {kNone, kNone},
                {1.4294570552545476, 1.4120730904491352},
                {1.4507355246116338, 1.4302398326531742},
                {1.4599805556837007, 1.4093958724401838},
                {1.2377465335229871, 1.21155341984851}},
               3, 2);
}

TEST_F(QnStockValuationTest, WindowsAndWeightings) {
  // Nothing to compute: the table stays as it was.
  table.AddCol(Qn::Core::dtype_int4, false);
  EXPECT_FALSE(stock().GetPEValue(table, {}, 20230101, 20231231, 0, 0, 0.0, 0, 7, 0, 0, 1, true, nullptr));
  EXPECT_FALSE(stock().GetPEValue(table, kStocks, 20231231, 20230101, 0, 0, 0.0, 0, 7, 0, 0, 1, true, nullptr));
  EXPECT_EQ(table.GetColCount(), 1u);
  // A start after the calendar's last day: an empty window.
  EXPECT_FALSE(stock().GetPBValue(table, kStocks, 20250301, 20250401, 0, 0, 0.0, 0, 7, 0, 0, 1, true, nullptr));
  EXPECT_EQ(table.GetColCount(), 2u);
  EXPECT_EQ(table.GetRowCount(), 0u);

  const struct {
    int cycle;
    uint32_t start, end;
    std::vector<int32_t> samples;
  } windows[] = {
      {1, 20231204, 20231207, {20231207}},  // no Friday: the last day only
      {2, 20210101, 20210310, {20210310}},  // January and February 2021 end on a Sunday
      {3, 20221201, 20230105, {20230105}},  // 31 December 2022 is a Saturday
      {0, 20231227, 20231229, {20231227, 20231228, 20231229}},
  };
  for (const auto& w : windows) {
    ASSERT_TRUE(stock().GetPEValue(table, {1000001}, w.start, w.end, w.cycle, 0, 0.0, 0, 7, 0, 0, 1, true, nullptr));
    std::vector<int32_t> samples;
    for (uint32_t col = 2; col + 1 < table.GetColCount(); ++col) {
      double date = 0;
      table.GetCell(col, 0, date);
      samples.push_back(static_cast<int32_t>(date));
    }
    EXPECT_EQ(samples, w.samples) << w.cycle << " " << w.start;
  }

  // Another weighting: stock rows as ever, no block title and no block ratios.
  ASSERT_TRUE(stock().GetPEValue(table, kStocks, 20231227, 20231229, 0, 0, 0.0, 2, 7, 0, 0, 1, true, nullptr));
  ASSERT_EQ(table.GetRowCount(), 8u);
  EXPECT_TRUE(Text(table, 1, 7).IsEmpty());
  for (uint32_t col = 2; col < 5; ++col) {
    double stockRatio = 0, blockRatio = 0;
    table.GetCell(col, 1, stockRatio);
    table.GetCell(col, 7, blockRatio);
    EXPECT_NE(stockRatio, kNone);
    EXPECT_EQ(blockRatio, kNone);
  }
}

// Whole report records, against the generator's documented formulas:
// earnings (30900089) ±(k + 1) × 1e6 × (year − 2000) × quarters, the other
// income items 1,000 apart around them; main-business item i of figure f
// i × 1e6 + (f − 30900214) × 1e3 + k.
TEST_F(QnStockValuationTest, WholeReportRecords) {
  Qn::Core::Table_Indicator income;
  ASSERT_TRUE(stock().GetIncomeStatementCommercialIndustryActstd(income, 1000001, 1, 2024, 40040009, 1));
  ASSERT_EQ(income.GetColCount(), 48u);
  ASSERT_EQ(income.GetRowCount(), 1u);
  EXPECT_EQ(Cell<double>(income, 19, 0), 96e6);
  EXPECT_EQ(Cell<double>(income, 1, 0), 96e6 - 18000);
  EXPECT_EQ(Cell<double>(income, 47, 0), 96e6 + 28000);
  // The loss-maker's first quarter of 2006 as first published (variant 10).
  ASSERT_TRUE(stock().GetIncomeStatementCommercialIndustryActstd(income, 1000002, 1, 2006, 40040001, 0));
  EXPECT_EQ(Cell<double>(income, 19, 0), -9.6e6);
  EXPECT_FALSE(stock().GetIncomeStatementCommercialIndustryActstd(income, 1999999, 1, 2024, 40040009, 1));

  Qn::Core::Table_Indicator main;
  ASSERT_TRUE(stock().GetIncomeMain(main, 1000002, 2024, 40040003));
  ASSERT_EQ(main.GetColCount(), 8u);
  ASSERT_EQ(main.GetRowCount(), 3u);
  for (uint32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(Cell<int32_t>(main, 1, row), static_cast<int32_t>(row + 1));
    EXPECT_EQ(Cell<double>(main, 2, row), (row + 1) * 1e6 + 1);
    EXPECT_EQ(Cell<double>(main, 7, row), (row + 1) * 1e6 + 5e3 + 1);
  }
  EXPECT_GT(stock().GetTableA().GetRowCount(), 3u) << "table A keeps every record";
  ASSERT_TRUE(stock().GetIncomeMain(main, 1000002, 2019, 40040003));
  EXPECT_EQ(main.GetRowCount(), 0u) << "a report without items";
  EXPECT_FALSE(stock().GetIncomeMain(main, 1999999, 2024, 40040003));
}

}  // namespace
