// The fund chart's data over the served demo universe, the data layer
// started: each test serves its funds' NAV files and sets their ex-dividend
// records itself, so that the figures are its own. Adjustment around one
// factor, records with one NAV kind, funds that leave the chart empty,
// overlays and what they do to the fund's series, the rebased values of the
// view, and the text export.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/DataKind.h"
#include "data/tests/ProcessFiles.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/tests/FundKChartProbe.h"
#include "platform/gui/Paint.h"
#include "profile/SystemPath.h"
#include "services/DataFormats.h"
#include "services/DemoFundChartFiles.h"
#include "services/KLineFiles.h"
#include "widgets/tests/PumpSupport.h"

namespace Qn::MarketView {
namespace {

constexpr int32_t kChartFund = 2000001;
constexpr int32_t kNoSecurity = 1999999;

struct NavRow {
  int32_t date;
  double unit, accumulated;
};
// (date, first value, second value): the day's factor is first / second.
using ExRow = std::tuple<int32_t, double, double>;
// One record dated after today: the data files' records replaced by none that count.
const std::vector<ExRow> kNoFactors = {{20991231, 1.0, 1.0}};

class FundKChartDataTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    RememberProcessFile(Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\Klinesubstock.ini");
    chart.Open(1004, 304);
  }
  void TearDown() override {
    chart.DestroyWindow();
    pumptest::Pump();
    StartedDataLayerTest::TearDown();
  }

  // The fund's NAV file (24-byte records after the head) and its ex-dividend records.
  void ServeFund(int32_t id, const std::vector<NavRow>& navs, const std::vector<ExRow>& exdividends = kNoFactors) {
    RecordBytes body;
    for (const NavRow& nav : navs) body.I32(nav.date).F64(nav.unit).F64(nav.accumulated).Fill(4);
    Serve(kNavFileKind, id, body.bytes);
    SetExdividends(id, exdividends);
  }
  // Records set after the security read its own, so that they are not read over.
  static void SetExdividends(int32_t id, const std::vector<ExRow>& rows) {
    Qn::Data::Security* security = GetSecurity(id);
    ASSERT_NE(security, nullptr) << id;
    security->GetExdividendDataCount(true);
    RecordBytes bytes;
    for (const auto& [date, first, second] : rows) bytes.I32(date).F64(first).F64(second);
    ASSERT_TRUE(security->ParseDataFromMem(K(7), reinterpret_cast<unsigned char*>(bytes.bytes.data()),
                                           static_cast<int>(rows.size()), static_cast<int>(bytes.bytes.size()),
                                           false));
  }
  int32_t MoneyMarketFund() const {
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (Qn::Services::IsFund(security) && GetSecurity(security.id)->IsFund_Currency()) return security.id;
    return 0;
  }
  std::vector<int32_t> SeriesIds() const {
    std::vector<int32_t> ids;
    for (const ChartSeries& series : chart.GetSeries()) ids.push_back(series.id);
    return ids;
  }
  static std::string NameOf(int32_t id) { return ProbeUtf8(GetSecurity(id)->GetName()); }

  ChartProbe chart;
};

// 1.0, 1.1, 1.2 around one factor of 1.5 / 1.2 = 1.25 dated 20240105; a
// record of second value 0 before it and one after today give no factor.
const std::vector<NavRow> kFactorNavs = {{20240104, 1.0, 2.0}, {20240105, 1.1, 2.1}, {20240108, 1.2, 2.2}};
const std::vector<ExRow> kOneFactor = {{20231229, 2.0, 0.0}, {20240105, 1.5, 1.2}, {20991231, 3.0, 1.0}};
const std::vector<double> kRaw = {1.0, 1.1, 1.2};
const std::vector<double> kBackward = {1.0, 1.1 * 1.25, 1.2 * 1.25};
const std::vector<double> kForward = {1.0 / 1.25, 1.1, 1.2};

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << "point " << i;
}

TEST_F(FundKChartDataTest, AdjustmentAroundAFactor) {
  ServeFund(kChartFund, kFactorNavs, kOneFactor);
  chart.SetFund(kChartFund);
  ASSERT_EQ(chart.GetFundId(), kChartFund);
  ASSERT_EQ(chart.MainDates(), (std::vector<int32_t>{20240104, 20240105, 20240108}));
  const struct {
    const char* name;
    std::function<void()> action;
    int mode;
    std::vector<double> values;
  } steps[] = {
      {"unadjusted", [] {}, kAdjustNone, kRaw},
      {"backward: the factor's day and after scaled up", [&] { chart.SetAdjustMode(kAdjustBackward); },
       kAdjustBackward, kBackward},
      {"forward: the days before scaled down", [&] { chart.SetAdjustMode(kAdjustForward); }, kAdjustForward,
       kForward},
      {"none again", [&] { chart.SetAdjustMode(kAdjustNone); }, kAdjustNone, kRaw},
      {"the mode survives a new fund",
       [&] {
         chart.SetAdjustMode(kAdjustForward);
         chart.SetFund(kChartFund);
       },
       kAdjustForward, kForward},
      {"accumulated values are never adjusted", [&] { chart.SetNavKind(kNavAccumulated); }, kAdjustForward,
       {2.0, 2.1, 2.2}},
      {"no mode change in the accumulated kind", [&] { chart.SetAdjustMode(kAdjustBackward); }, kAdjustForward,
       {2.0, 2.1, 2.2}},
      {"back to unit values, adjusted with the mode", [&] { chart.SetNavKind(kNavUnit); }, kAdjustForward, kForward},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.action();
    EXPECT_EQ(chart.GetAdjustMode(), step.mode);
    ExpectValues(chart.MainValues(), step.values);
    ExpectValues({chart.GetViewPoints().front().values[0], chart.GetViewPoints().back().values[0]},
                 {step.values.front(), step.values.back()});
  }
}

TEST_F(FundKChartDataTest, RecordsWithOneNavKind) {
  ServeFund(kChartFund, {{20240102, 1.0, kNoValue}, {20240103, kNoValue, 2.0}, {20240104, 1.1, 2.1}});
  chart.SetFund(kChartFund);
  EXPECT_EQ(chart.MainDates(), (std::vector<int32_t>{20240102, 20240104}));
  chart.SetNavKind(kNavAccumulated);
  EXPECT_EQ(chart.MainDates(), (std::vector<int32_t>{20240103, 20240104}));
  EXPECT_EQ(chart.GetNavKind(), kNavAccumulated);
  chart.SetFund(kChartFund);
  EXPECT_EQ(chart.MainDates(), (std::vector<int32_t>{20240103, 20240104})) << "the kind survives a new fund";
}

TEST_F(FundKChartDataTest, FundsThatLeaveTheChartEmpty) {
  ServeFund(kChartFund, {});  // the head only
  const int32_t moneyMarket = MoneyMarketFund();
  ASSERT_NE(moneyMarket, 0);
  const struct {
    const char* name;
    int32_t id;
    int32_t fundId;
    size_t series;
    bool overlaid;  // an overlay needs the fund's series, even one without points
  } rows[] = {
      {"a money-market fund goes to the yield chart, this one untouched", moneyMarket, 0, 0, false},
      {"a NAV file of its head only stops the loading", kChartFund, kChartFund, 0, false},
      {"no security and no file: the fund without points", kNoSecurity, kNoSecurity, 1, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ::ValidateRect(chart.m_hWnd, nullptr);
    chart.SetFund(row.id);
    if (row.id != moneyMarket)
      EXPECT_TRUE(::GetUpdateRect(chart.m_hWnd, nullptr, FALSE)) << "the last fund's picture stays";
    EXPECT_EQ(chart.GetFundId(), row.fundId);
    EXPECT_EQ(chart.GetSeries().size(), row.series);
    EXPECT_EQ(chart.GetPointCount(), 0);
    EXPECT_TRUE(chart.GetViewPoints().empty());
    EXPECT_EQ(chart.GetValueAt(0), 0);
    EXPECT_EQ(chart.GetDateAt(0), 0);
    EXPECT_EQ(chart.AddOverlay(2000002), row.overlaid);
    CString text = u"old";
    chart.BuildExportText(text);
    EXPECT_EQ(ProbeUtf8(text), row.id == kNoSecurity || row.id == moneyMarket ? "" : "日期\t" + NameOf(row.id) + "\r\n");
  }
}

TEST_F(FundKChartDataTest, OverlaysAreComparedBackwardAdjusted) {
  constexpr int32_t kOverlay = 2000002, kNoPoints = 2000003, kAbsent = 2000005;
  ServeFund(kChartFund, kFactorNavs, kOneFactor);
  ServeFund(kOverlay, {{20240104, 2.0, 2.0}, {20240105, 2.2, 2.2}}, {{20240105, 1.1, 1.0}});
  ServeFund(kNoPoints, {{20240104, kNoValue, 1.0}});
  chart.SetAdjustMode(kAdjustForward);  // no series yet: not taken
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustNone);
  chart.SetFund(kChartFund);
  chart.SetAdjustMode(kAdjustForward);
  ExpectValues(chart.MainValues(), kForward);

  ASSERT_TRUE(chart.AddOverlay(kOverlay));
  ExpectValues(chart.MainValues(), kBackward);
  ExpectValues({chart.GetSeries()[1].points[0].value, chart.GetSeries()[1].points[1].value}, {2.0, 2.2 * 1.1});
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustForward) << "the user's mode is kept";
  const struct {
    const char* name;
    int32_t id;
  } refused[] = {{"the fund itself", kChartFund},
                 {"an overlay shown already", kOverlay},
                 {"id 0", 0},
                 {"no security", kNoSecurity},
                 {"no unit NAV points", kNoPoints}};
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(chart.AddOverlay(row.id));
  }
  EXPECT_FALSE(chart.RemoveOverlay(kChartFund));
  EXPECT_FALSE(chart.RemoveOverlay(kAbsent));
  chart.SetAdjustMode(kAdjustNone);
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustForward) << "no mode change while overlays show";
  EXPECT_EQ(SeriesIds(), (std::vector<int32_t>{kChartFund, kOverlay}));

  ASSERT_TRUE(chart.RemoveOverlay(kOverlay));
  ExpectValues(chart.MainValues(), kForward);

  // Saved and loaded again: a fund shown with overlays is backward adjusted whatever the mode.
  ASSERT_TRUE(chart.AddOverlay(kOverlay));
  chart.SaveOverlays();
  chart.SetFund(kChartFund);
  EXPECT_EQ(SeriesIds(), (std::vector<int32_t>{kChartFund, kOverlay}));
  ExpectValues(chart.MainValues(), kBackward);
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustForward);
}

// A list of six 7-digit ids is 47 characters: it is read again in full.
TEST_F(FundKChartDataTest, SixOverlaysSurviveAReload) {
  ServeFund(kChartFund, kFactorNavs);
  const std::vector<int32_t> overlays = {2000002, 2000003, 2000005, 2000006, 2000007, 2000008};
  chart.SetFund(kChartFund);
  for (const int32_t id : overlays) {
    ServeFund(id, {{20240104, 1.0, 1.0}});
    ASSERT_TRUE(chart.AddOverlay(id)) << id;
  }
  chart.SaveOverlays();
  chart.SetFund(kChartFund);
  std::vector<int32_t> expected = {kChartFund};
  expected.insert(expected.end(), overlays.begin(), overlays.end());
  EXPECT_EQ(SeriesIds(), expected);
}

// Five points; one overlay starts late (a point before the view and one
// between two of its dates), one ends early, one lies wholly before the view.
TEST_F(FundKChartDataTest, ViewValuesRebaseEverySeries) {
  constexpr int32_t kLate = 2000002, kEarly = 2000003, kApart = 2000005;
  ServeFund(kChartFund, {{20240102, 1.00, 1.0},
                         {20240103, 1.10, 1.0},
                         {20240104, 0.90, 1.0},
                         {20240105, 1.20, 1.0},
                         {20240108, 1.20, 1.0}});
  ServeFund(kLate, {{20240101, 5.0, 1.0}, {20240104, 2.0, 1.0}, {20240106, 9.0, 1.0}, {20240108, 2.5, 1.0}});
  ServeFund(kEarly, {{20240102, 4.0, 1.0}, {20240103, 5.0, 1.0}, {20240104, 3.0, 1.0}});
  ServeFund(kApart, {{20230103, 1.0, 1.0}, {20230104, 1.1, 1.0}});
  chart.SetFund(kChartFund);

  // One series: the values themselves, the earliest extreme winning.
  EXPECT_EQ(ProbeUtf8(chart.m_valueFormat), "%.4f");
  EXPECT_DOUBLE_EQ(chart.m_minimum, 0.90);
  EXPECT_DOUBLE_EQ(chart.m_maximum, 1.20);
  EXPECT_EQ(chart.m_minimumIndex, 2);
  EXPECT_EQ(chart.m_maximumIndex, 3);

  for (const int32_t id : {kLate, kEarly, kApart}) ASSERT_TRUE(chart.AddOverlay(id)) << id;
  chart.BuildViewPoints();
  const std::vector<std::vector<double>> expected = {
      // fund, late, early, apart
      {0, 0, 0, 0},       // 0102: the late overlay has no point yet
      {10, 0, 25, 0},     // 0103
      {-10, 0, -25, 0},   // 0104: the late overlay's base
      {20, 0, 0, 0},      // 0105: late repeats its last; early is used up
      {20, 25, 0, 0},     // 0108: late's 0106 point passed over
  };
  ASSERT_EQ(chart.GetViewPoints().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(chart.GetViewPoints()[i].values.size(), 4u);
    for (size_t s = 0; s < 4; ++s) EXPECT_NEAR(chart.GetViewPoints()[i].values[s], expected[i][s], 1e-9) << s;
  }
  EXPECT_EQ(ProbeUtf8(chart.m_valueFormat), "%.2f%%");
  EXPECT_NEAR(chart.m_minimum, -25, 1e-9);
  EXPECT_NEAR(chart.m_maximum, 25, 1e-9);
  EXPECT_EQ(chart.m_minimumIndex, 2);
  EXPECT_EQ(chart.m_maximumIndex, 4) << "the fund's 20 first, then the late overlay's 25";
}

// The fund's benchmark is the demo's (the map is read once per process, so
// every test takes the same file); its daily bars are the test's own.
TEST_F(FundKChartDataTest, ExportText) {
  int32_t benchmark = 0;
  for (const auto& [fund, index] : Qn::Services::DemoFundBenchmarks(universe))
    if (fund == kChartFund) benchmark = index;
  ASSERT_GT(benchmark, 0);
  ASSERT_EQ(GetFundBenchmarkId(kChartFund), benchmark);
  constexpr int32_t kBystander = 2000003;

  ServeFund(kChartFund, {{20240102, 1.00, 1.0},
                         {20240103, 1.10, 1.0},
                         {20240106, 0.90, 1.0},
                         {20240108, 1.20, 1.0},
                         {20240110, 1.2345678, 1.0}});
  // Nothing before the fund's first date, a repeat on 0106, the 0105 bar
  // between two fund dates passed over, and nothing once the bars are used up.
  std::vector<Qn::Services::KLineBar> bars(4);
  const std::pair<int32_t, float> closes[] = {{20240103, 2.0f}, {20240105, 9.5f}, {20240108, 2.5f}, {20240109, 3.0f}};
  for (size_t i = 0; i < bars.size(); ++i) {
    bars[i].date = closes[i].first;
    bars[i].previousClose = bars[i].open = bars[i].high = bars[i].low = bars[i].close = closes[i].second;
  }
  ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), benchmark, 7, bars));
  ASSERT_TRUE(StartKLines());
  SetExdividends(benchmark, kNoFactors);
  ServeFund(kBystander, {{20240103, 3.0, 1.0}});
  chart.SetFund(kChartFund);

  const std::string oneColumn = "日期\t" + NameOf(kChartFund) +
                                "\r\n2024/01/02\t1.0000\r\n2024/01/03\t1.1000\r\n2024/01/06\t0.9000\r\n"
                                "2024/01/08\t1.2000\r\n2024/01/10\t1.2346\r\n";
  CString text;
  chart.BuildExportText(text);
  EXPECT_EQ(ProbeUtf8(text), oneColumn) << "no overlays";
  ASSERT_TRUE(chart.AddOverlay(kBystander));
  chart.BuildExportText(text);
  EXPECT_EQ(ProbeUtf8(text), oneColumn) << "the benchmark is not overlaid";
  ASSERT_TRUE(chart.AddOverlay(benchmark));
  chart.BuildExportText(text);
  EXPECT_EQ(ProbeUtf8(text), "日期\t" + NameOf(kChartFund) + "\t" + NameOf(benchmark) +
                                 "\r\n2024/01/02\t1.0000\t-\r\n2024/01/03\t1.1000\t2.0000\r\n"
                                 "2024/01/06\t0.9000\t2.0000\r\n2024/01/08\t1.2000\t2.5000\r\n"
                                 "2024/01/10\t1.2346\t-\r\n");

  chart.SetFund(kNoSecurity);
  chart.BuildExportText(text);
  EXPECT_EQ(ProbeUtf8(text), "") << "no security, no text";
}

}  // namespace
}  // namespace Qn::MarketView
