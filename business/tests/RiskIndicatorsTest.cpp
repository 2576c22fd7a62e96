// The risk analysis against a benchmark on the started data layer, over
// bars the test serves: a stock, the demo's fund that misses a week of its
// benchmark, and a stock that starts trading after the first period. The
// golden figures come from business/tests/golden_figures.py (risk).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/stat/QnBusiness.h"
#include "business/stock/QnStock.h"
#include "business/tests/StatWorld.h"
#include "core/math/CStat_Math.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "services/DemoHalts.h"
#include "services/DemoMenuPages.h"
#include "services/KLineFiles.h"

namespace {

using Qn::Business::QnBusiness;
using Qn::Services::KLineBar;

constexpr int kBenchmark = 4000301;
constexpr int kTradingStock = 1000005;
using StatWorld::kSkippingFund;
constexpr int kLateStock = 1000006;
// The last and the first day that Dates() returns. Its 25 closes make 24 daily returns, and its
// five week-end closes make four weekly ones; for the trading stock these are 21.75/20,
// 22.5/21.75, 23.25/22.5 and 24.25/23.25, each less one.
constexpr int kEnd = 20240405;
constexpr int kStart = 20240304;

// Five weeks of weekdays from 4 March 2024.
std::vector<int32_t> Dates() {
  std::vector<int32_t> dates;
  // Adding 0 to 4 to a yyyymmdd number gives valid dates only while the week stays inside one
  // month. These five do: the fourth ends on 20240329 and the fifth starts on 20240401.
  for (const int32_t monday : {20240304, 20240311, 20240318, 20240325, 20240401})
    for (int32_t day = 0; day < 5; ++day)
      dates.push_back(monday + day);
  return dates;
}

// Bars on the dates of the days traded (a close of 0 marks a day without
// trade); day i trades 1000 (i + 1) at an average price of close - spread.
std::vector<KLineBar> Bars(const std::vector<double>& closes, double spread) {
  // The closes are matched to the dates by index, so the list must not be empty and may hold at
  // most 25 entries, with a 0 holding the place of a day without trade.
  const std::vector<int32_t> dates = Dates();
  std::vector<KLineBar> bars;
  float previous = static_cast<float>(closes[0]);
  for (size_t i = 0; i < closes.size(); ++i) {
    // A skipped day still counts in i, so the bar after a gap keeps the date and volume of its own
    // day. The fund's first bar after its missing week is day 15: dated 20240325, with a volume of
    // 16000.
    if (closes[i] == 0)
      continue;
    const auto close = static_cast<float>(closes[i]);
    const double volume = 1000.0 * static_cast<double>(i + 1);
    // The last two values are the volume and the money traded, whose quotient is the average
    // price. The trading stock's first day gives 1000 and 19875, so 19.875 against a close of 20,
    // which sets the average price cases apart from the close ones.
    bars.push_back({dates[i], previous, previous, std::max(previous, close), std::min(previous, close), close, volume,
                    volume * (closes[i] - spread)});
    // Only traded days move this on, so after the fund's gap the next bar still follows on from
    // 68/64, the close of day 9.
    previous = close;
  }
  return bars;
}

// Closes in 64ths are exact in binary, so the cast to float in Bars loses nothing and a carried
// close can be compared for equality. A numerator of 0 stays exactly 0 and so still marks a day
// without trade.
std::vector<double> Sixty4ths(const std::vector<int>& numerators) {
  std::vector<double> closes;
  for (const int n : numerators)
    closes.push_back(n / 64.0);
  return closes;
}

class RiskTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    // The benchmark has a bar on each of the 25 days, so its dates can set the periods that the
    // other securities are aligned to.
    Serve(kBenchmark, Bars({100, 101, 102, 100, 99,  101, 103, 104, 102, 105, 106, 104, 103,
                            105, 107, 108, 106, 107, 109, 110, 108, 111, 112, 110, 113},
                           0.125));
    Serve(kTradingStock, Bars({20, 20.5, 20.25, 20.75, 20,    21,   21.25, 21.5, 21,    21.75, 22,    21.75, 21.5,
                               22, 22.5, 22.75, 22.25, 22.5, 23, 23.25, 22.75, 23.5, 24, 23.5, 24.25},
                              0.125));
    // The third week is missing.
    Serve(kSkippingFund, Bars(Sixty4ths({64, 65, 66, 64, 63, 65, 66, 67, 66, 68, 0, 0, 0, 0, 0, 70, 69, 71, 72, 70,
                                         73, 74, 72, 75, 76}),
                              1.0 / 128));
    // Clearing the first five days puts the first bar on 20240311, a week after kStart, so there
    // is no earlier close to stand in for the first period.
    std::vector<double> late(25, 30.0);
    for (size_t i = 0; i < 5; ++i)
      late[i] = 0;
    Serve(kLateStock, Bars(late, 0.125));
  }
  void Serve(int32_t id, const std::vector<KLineBar>& bars) {
    // A failed write returns from this helper only and SetUp goes on with the other files; gtest
    // then leaves out the test body because of the fatal failure.
    ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), id, 1, bars));
  }
  // The caller's table: the id and the six figures.
  static Qn::Core::Table_Indicator Results() {
    Qn::Core::Table_Indicator table;
    table.AddParameterColumn(Qn::Core::dtype_int4, false);
    for (int i = 0; i < 6; ++i)
      table.AddParameterColumn(Qn::Core::dtype_double, false);
    return table;
  }

  // The set runs in ascending order, and the result rows follow it. The late stock's id lies
  // between the other two, so when it is dropped the fund moves up to row 1.
  std::set<int> securities{kTradingStock, kSkippingFund, kLateStock};
  QnBusiness business;
};

// One set of arguments for RiskIndicatorAdv. A period of 0 is daily and 1 weekly; riskFree is 0
// for none, 1 for the interest table and 2 for the fixed rate passed in. A deviation of 0 divides
// by n - 1 and 1 by n. A startIndex of 2 drops the first two returns, leaving 22 of the 24 daily
// ones.
struct Case {
  const char* name;
  int period;
  int riskFree;
  bool atDate, priceMode, logarithmic;
  int deviation, startIndex;
};

const Case kCases[] = {
    {"daily none", 0, 0, false, true, false, 0, 0},
    {"daily table", 0, 1, false, true, false, 0, 0},
    {"daily fixed", 0, 2, false, true, false, 0, 0},
    {"daily fixed at date", 0, 2, true, true, false, 0, 0},
    {"weekly none", 1, 0, false, true, false, 0, 0},
    {"weekly table", 1, 1, false, true, false, 0, 0},
    {"weekly fixed", 1, 2, false, true, false, 0, 0},
    {"daily average price", 0, 0, false, false, false, 0, 0},
    {"weekly average price", 1, 2, false, false, false, 0, 0},
    {"daily log", 0, 0, false, true, true, 0, 0},
    {"daily population from 2", 0, 0, false, true, false, 1, 2},
};

// golden_figures.py, risk: std, alpha, beta, Sharpe, Treynor, tracking error.
// The table rate is the demo's deposit rate of 2.75 % in force in 2024's first
// half, the fixed one 3.65 %.
const struct Expected {
  // Must match the name of a Case exactly, as the test picks its rows by it. Each case needs two
  // rows in ascending id order, because they are compared with the table by position.
  std::string name;
  int id;
  double figures[6];
} kExpected[] = {
      {"daily none", 1000005, {0.02272709042759439, 0.002763132987573497, 1.0574087956724942, 0.36553236716304893, 0.007856457404861877, 0.013970220129525158}},
      {"daily none", 2000008, {0.02135701240282983, 0.0056658549545190295, 0.33143565584334195, 0.3466629486041552, 0.02233822693005597, 0.023522363114196736}},
      {"daily table", 1000005, {0.02272709042759439, 0.0027710030980502877, 1.05699987784159, 0.36111224038418965, 0.007764457417423324, 0.013970220129525158}},
      {"daily table", 2000008, {0.02135701240282983, 0.005607347042379384, 0.32975298065532554, 0.34195926537778526, 0.022147573184697424, 0.023522363114196736}},
      {"daily fixed", 1000005, {0.02272709042759439, 0.0027735623540103274, 1.0568657709069047, 0.3596656534383812, 0.007734334912161655, 0.013970220129525158}},
      {"daily fixed", 2000008, {0.02135701240282983, 0.005588108518323481, 0.32920562438075957, 0.34041987814006414, 0.02208453021810549, 0.023522363114196736}},
      {"daily fixed at date", 1000005, {0.02272709042759439, 0.002768873867140746, 1.0574087956724942, 0.36113233186954813, 0.007761886600827284, 0.013970220129525158}},
      {"daily fixed at date", 2000008, {0.02135701240282983, 0.005598998520103364, 0.33143565584334195, 0.3419806457560869, 0.022036509241458016, 0.023522363114196736}},
      {"weekly none", 1000005, {0.025644767325743834, 0.0037142431559227273, 1.359400709458127, 1.9334046018337436, 0.036473212655827286, 0.008823092271444523}},
      {"weekly none", 2000008, {0.041045123989597296, 0.001612652937692929, 1.3932664301262436, 1.1846177504210997, 0.03489840951806049, 0.03289448389150556}},
      {"weekly table", 1000005, {0.025644767325743834, 0.0039037901054314655, 1.359400709458127, 1.9128391097169744, 0.03608524959489568, 0.008823092271444523}},
      {"weekly table", 2000008, {0.041045123989597296, 0.0018200605754992356, 1.3932664301262436, 1.171768544254549, 0.03451987656207289, 0.03289448389150556}},
      {"weekly fixed", 1000005, {0.025644767325743834, 0.003965823652543416, 1.359400709458127, 1.9061085850242132, 0.03595827986586352, 0.008823092271444523}},
      {"weekly fixed", 2000008, {0.041045123989597296, 0.0018879394387812996, 1.3932664301262436, 1.1675633495091324, 0.034395993049204224, 0.03289448389150556}},
      {"daily average price", 1000005, {0.022859931160781905, 0.0027807529959945647, 1.0634238345185272, 0.3655586715503519, 0.007858245974570863, 0.014062542938412349}},
      {"daily average price", 2000008, {0.021513389625847305, 0.005707420516828744, 0.33406168519459073, 0.3467152201749109, 0.02232827035069711, 0.023632426452359474}},
      {"weekly average price", 1000005, {0.025817695873513864, 0.003954610650191675, 1.368580221277444, 1.9046547828065576, 0.0359305192067105, 0.008975143211952578}},
      {"weekly average price", 2000008, {0.04135540910319211, 0.0018691885785848783, 1.4049522219437407, 1.167686217294116, 0.034371376098148027, 0.03316218841667708}},
      {"daily log", 1000005, {0.02262479491301185, 0.002659536119074708, 1.0543116741790906, 0.35485467855498215, 0.0076149344855546515, 0.013917981924149279}},
      {"daily log", 2000008, {0.021246788833167746, 0.0054548350406145, 0.33492888906028956, 0.33701221526549924, 0.021378948206092808, 0.02337040283436649}},
      {"daily population from 2", 1000005, {0.02254320889739702, 0.0033384363693165484, 1.067869472507202, 0.3761963700784742, 0.007941675996421298, 0.012977935171066348}},
      {"daily population from 2", 2000008, {0.021687436497073505, 0.0051203761318737535, 0.32122721647090124, 0.3074231103711494, 0.02075546168582848, 0.02402725122350208}},
};

// The start date is given and the count is 0 here; the test after this one uses the count instead.
TEST_F(RiskTest, SixFiguresForEachPeriodRiskFreeRateAndPriceMode) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh table for each case, since the call itself inserts columns into the one it is given.
    Qn::Core::Table_Indicator table = Results();
    ASSERT_TRUE(business.RiskIndicatorAdv(table, securities, kEnd, kBenchmark, false, kStart, 0, c.period,
                                          c.logarithmic, c.priceMode, c.deviation, c.startIndex, false, c.riskFree,
                                          3.65, c.atDate));
    ASSERT_EQ(table.GetColCount(), 9u) << "two text columns in front";
    ASSERT_EQ(table.GetRowCount(), 2u) << "the late stock has no bar at the first period";
    std::vector<const Expected*> rows;
    // Gathers the two expected rows of this case; a misspelt name shows up as a wrong size below
    // and not as a case that checks nothing.
    for (const Expected& expected : kExpected)
      if (expected.name == c.name)
        rows.push_back(&expected);
    ASSERT_EQ(rows.size(), 2u);
    for (uint32_t row = 0; row < 2; ++row) {
      CString code;
      table.GetCell(1, row, code);
      // The code in column 1 proves which security the row belongs to before its figures are
      // compared. Column 2 holds the id, so the figures start at column 3.
      EXPECT_EQ(code, business.GetSecurityNow(rows[row]->id)->GetCode(false)) << row;
      for (uint32_t i = 0; i < 6; ++i) {
        double value = 0;
        table.GetCell(3 + i, row, value);
        // The tolerance is absolute up to a magnitude of 1 and relative above it, so the small
        // alphas and the weekly Sharpe ratios near 1.9 can share one check.
        EXPECT_NEAR(value, rows[row]->figures[i], 1e-9 * std::max(1.0, std::fabs(rows[row]->figures[i])))
            << rows[row]->id << " figure " << i;
      }
    }
  }
}

TEST_F(RiskTest, WithoutARiskFreeRateTheSharpeRatioIsTheMeanOverTheDeviation) {
  Qn::Core::Table_Indicator table = Results();
  std::set<int> stock{kTradingStock};
  // A start date of 0 with a count of 24 asks for the last 24 returns up to kEnd, which need all
  // 25 closes. The mean of 0.0083075 over the deviation of 0.0227271 gives 0.36553.
  ASSERT_TRUE(business.RiskIndicatorAdv(table, stock, kEnd, kBenchmark, false, 0, 24, 0, false, true, 0, 0, false,
                                        0, 0, false));
  ASSERT_EQ(table.GetRowCount(), 1u);
  double deviation = 0, sharpe = 0;
  table.GetCell(3, 0, deviation);
  table.GetCell(6, 0, sharpe);
  // The count form over the same 24 returns: the same figures as from the start date.
  EXPECT_NEAR(deviation, 0.02272709042759439, 1e-12);
  EXPECT_NEAR(sharpe, 0.36553236716304893, 1e-9);
}

TEST_F(RiskTest, TheFundsBarsAreAlignedWithTheBenchmarkPeriods) {
  business.GetSecurityNow(kBenchmark)->LoadHisTrade(false);
  std::vector<Qn::Data::HisTradeData> bars(25);
  // The buffer must have room for as many bars as the count asks for, here one for each benchmark
  // day.
  ASSERT_TRUE(
      business.SynTradeData(GetSecurity(kBenchmark), GetSecurity(kSkippingFund), bars.data(), kEnd, 25, 0, false));
  const std::vector<int32_t> dates = Dates();
  for (size_t i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[i].date, dates[i]);
    // Days 10 to 14 are the fund's missing week. Their slots still carry the benchmark's dates,
    // with no volume and the close of day 9.
    const bool missed = i >= 10 && i < 15;
    EXPECT_EQ(bars[i].volume, missed ? 0 : 1000.0 * static_cast<double>(i + 1));
    EXPECT_EQ(bars[i].close, missed ? 68 / 64.0f : bars[i].close);
  }
  std::vector<Qn::Data::HisTradeData> longer(30);
  ASSERT_TRUE(
      business.SynTradeData(GetSecurity(kBenchmark), GetSecurity(kSkippingFund), longer.data(), kEnd, 30, 0, false));
  EXPECT_EQ(longer[4].date, 0) << "slots before the first period stay empty";
  EXPECT_EQ(longer[5].date, dates[0]) << "the end period lands in the last slot";
  EXPECT_FALSE(business.SynTradeData(GetSecurity(kBenchmark), GetSecurity(kLateStock), bars.data(), kEnd, 25, 0,
                                     false))
      << "no trade date at or before the first period";
}

// The daily price returns read the closes alone; they must give the figures
// of the aligned bars, also over a count reaching before the benchmark's
// first day and across the fund's missing week.
TEST_F(RiskTest, TheDailyPriceFiguresAreThoseOfTheAlignedBars) {
  // 29 returns need 30 closes, of which the benchmark has 25. Day i therefore stands in slot i +
  // 5, and slots 0 to 4 are empty.
  constexpr int kCount = 29;  // five slots before the benchmark's first day
  Qn::Core::Table_Indicator table = Results();
  ASSERT_TRUE(business.RiskIndicatorAdv(table, securities, kEnd, kBenchmark, false, 0, kCount, 0, false, true, 0, 0,
                                        false, 0, 0, false));
  ASSERT_EQ(table.GetRowCount(), 2u) << "the late stock has no bar at the first day";
  // One bar more than there are returns, as return j runs from slot j to slot j + 1.
  std::vector<Qn::Data::HisTradeData> index(kCount + 1), bars(kCount + 1);
  ASSERT_TRUE(business.SynTradeData(GetSecurity(kBenchmark), GetSecurity(kBenchmark), index.data(), kEnd, kCount + 1,
                                    0, false));
  // The vector f stays all zero: it is the risk-free return of each period, matching the riskFree
  // argument of 0 above.
  std::vector<double> b(kCount), f(kCount), r(kCount);
  for (int j = 0; j < kCount; ++j)
    b[j] = QnBusiness::CalcRatio(index[j].close, index[j + 1].close, false);
  const int ids[] = {kTradingStock, kSkippingFund};
  for (uint32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(ids[row]);
    ASSERT_TRUE(business.SynTradeData(GetSecurity(kBenchmark), GetSecurity(ids[row]), bars.data(), kEnd, kCount + 1,
                                      0, false));
    // The fund's missing days fill slots 15 to 19 with the same close, so returns 14 to 18 are
    // flat and return 19 takes the whole step from 68/64 to 70/64, about 2.9 %.
    for (int j = 0; j < kCount; ++j)
      r[j] = QnBusiness::CalcRatio(bars[j].close, bars[j + 1].close, false);
    const Qn::Core::CStat_Math stat;
    const double deviation = stat.Std(kCount, r.data());
    const double beta = stat.Beta(kCount, r.data(), f.data(), b.data());
    // In the order of the table's figure columns. Deviation and beta are worked out first because
    // the other formulas take them as input.
    const double expected[] = {deviation,
                               stat.Alpha(kCount, beta, r.data(), f.data(), b.data()),
                               beta,
                               stat.Sharpe(kCount, deviation, r.data(), f.data()),
                               stat.Treynor(kCount, beta, r.data(), f.data()),
                               stat.TrackError(kCount, r.data(), b.data())};
    for (uint32_t i = 0; i < 6; ++i) {
      double value = 0;
      table.GetCell(3 + i, row, value);
      EXPECT_DOUBLE_EQ(value, expected[i]) << "figure " << i;
    }
  }
}

// The calls share one table on purpose, so their order matters: it has 7 columns after the empty
// set and 9 after the reversed dates, which are refused only once the text columns are in.
TEST_F(RiskTest, BadInput) {
  std::set<int> none;
  Qn::Core::Table_Indicator table = Results();
  EXPECT_FALSE(business.RiskIndicatorAdv(table, none, kEnd, kBenchmark, false, kStart, 0, 0, false, true, 0, 0, false,
                                         0, 0, false));
  EXPECT_EQ(table.GetColCount(), 7u) << "nothing inserted";
  Qn::Core::Table_Indicator empty;
  EXPECT_FALSE(business.RiskIndicatorAdv(empty, securities, kEnd, kBenchmark, false, kStart, 0, 0, false, true, 0, 0,
                                         false, 0, 0, false));
  EXPECT_FALSE(business.RiskIndicatorAdv(table, securities, kStart, kBenchmark, false, kEnd, 0, 0, false, true, 0, 0,
                                         false, 0, 0, false))
      << "a start after the end";
  EXPECT_EQ(table.GetColCount(), 9u) << "the two text columns stay";
  EXPECT_EQ(table.GetRowCount(), 0u);
  Qn::Core::Table_Indicator unknown = Results();
  EXPECT_FALSE(business.RiskIndicatorAdv(unknown, securities, kEnd, 4999998, false, kStart, 0, 0, false, true, 0, 0,
                                         false, 0, 0, false))
      << "an unknown benchmark";
}

TEST_F(RiskTest, TheBlockFormsShowTheFiguresUnderTheMenuItemsColumns) {
  // A menu item naming six double figures keyed by the security alone, so
  // that no parameter column stands between the id and the figures.
  constexpr int32_t kMenuItem = 39001;
  // The entry's third value is the position, counted from 1, so the columns appear in the order of
  // this list.
  const std::vector<int32_t> columns{30000064, 30000065, 30000066, 30000067, 30000068, 30000070};
  std::vector<Qn::Services::MenuItemMapEntry> map;
  for (size_t i = 0; i < columns.size(); ++i)
    map.push_back({kMenuItem, columns[i], static_cast<int32_t>(i + 1)});
  // Replaces the whole map file. The temporary stream closes at the end of the statement, so the
  // file is complete before the fund and stock objects below are made.
  std::ofstream(System(Qn::Services::kMenuItemMapFile), std::ios::binary | std::ios::trunc)
      << Qn::Services::EncodeMenuItemMap(map);

  Qn::Business::VaZero fund;
  Qn::Business::QnStock stock;
  using Form = std::function<bool(Qn::Core::Table_Indicator&, std::set<int>&)>;
  // Wraps both block forms in one signature, so that the same checks run on each with identical
  // arguments.
  const std::pair<const char*, Form> forms[] = {
      {"fund",
       [&](Qn::Core::Table_Indicator& table, std::set<int>& ids) {
         return fund.BlockRiskIndicatorAdvFund(kMenuItem, table, ids, kEnd, kBenchmark, kStart, 0, 0, false, true, 0,
                                               0, false, 0, 0, false);
       }},
      {"stock",
       [&](Qn::Core::Table_Indicator& table, std::set<int>& ids) {
         return stock.BlockRiskIndicatorAdv(kMenuItem, table, ids, kEnd, kBenchmark, kStart, 0, 0, false, true, 0, 0,
                                            false, 0, 0, false);
       }},
  };
  for (const auto& [name, form] : forms) {
    SCOPED_TRACE(name);
    // Starts without columns, unlike Results(), as the block forms take their columns from the
    // menu item. The refused call must leave it so, or the column count after the second call
    // would be off.
    Qn::Core::Table_Indicator table;
    std::set<int> none;
    EXPECT_FALSE(form(table, none));
    EXPECT_EQ(table.GetColCount(), 0u) << "an empty set leaves the table as it was";

    ASSERT_TRUE(form(table, securities));
    ASSERT_EQ(table.GetColCount(), 8u) << "name, code and the six figures";
    for (uint32_t i = 0; i < 6; ++i)
      EXPECT_EQ(table.GetIID(2 + i), static_cast<uint32_t>(columns[i])) << i;
    ASSERT_EQ(table.GetRowCount(), 2u);
    for (uint32_t row = 0; row < 2; ++row) {
      // Relies on the "daily none" rows being the first two of kExpected. No id column is shown
      // here, so the figures start at column 2 instead of 3.
      const Expected& expected = kExpected[row];  // "daily none"
      CString code;
      table.GetCell(1, row, code);
      EXPECT_EQ(code, fund.GetSecurityNow(expected.id)->GetCode(false)) << row;
      for (uint32_t i = 0; i < 6; ++i) {
        double value = 0;
        table.GetCell(2 + i, row, value);
        EXPECT_NEAR(value, expected.figures[i], 1e-9 * std::max(1.0, std::fabs(expected.figures[i])))
            << expected.id << " figure " << i;
      }
    }
  }
}

}  // namespace
