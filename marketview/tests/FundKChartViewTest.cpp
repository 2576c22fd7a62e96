// The fund chart's geometry and view on the headless screen: the layout of
// the client area by width, height and point count, zoom and scroll, the
// pixels of points, the post marks and the information rows. The main
// series is given directly, so no data layer is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/records/FundShareRecords.h"
#include "marketview/tests/FundKChartProbe.h"
#include "widgets/tests/PumpSupport.h"

namespace Qn::MarketView {
namespace {

class FundKChartViewTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (chart.m_hWnd) chart.DestroyWindow();
    pumptest::Pump();
  }
  ChartProbe chart;
};

TEST_F(FundKChartViewTest, LayoutByWidthHeightAndPointCount) {
  // Drawing area = client less 2 pixels a side: from (2, 2); the title strip is 40 high.
  struct Row {
    const char* name;
    int areaWidth, areaHeight;
    bool valueSwitch, percentSwitch;
    int points;
    int plotLeft, plotRight;  // the strips lie left and right of the plot
    int plotBottom, navigatorTop, minimumCount;
  };
  const Row rows[] = {
      {"49: no strip", 49, 300, true, true, 80, 2, 51, 241, 266, 6},
      {"50: percent strip only", 50, 300, true, true, 80, 2, 2, 241, 266, 6},
      {"69: percent strip only", 69, 300, true, true, 80, 2, 21, 241, 266, 6},
      {"70: value strip only", 70, 300, true, true, 80, 72, 72, 241, 266, 6},
      {"119: value strip only", 119, 300, true, true, 80, 72, 121, 241, 266, 6},
      {"120: both strips", 120, 300, true, true, 80, 72, 72, 241, 266, 6},
      {"69 with the value axis alone: none", 69, 300, true, false, 80, 2, 71, 241, 266, 6},
      {"60 with the percent axis alone", 60, 300, false, true, 80, 2, 12, 241, 266, 6},
      {"1000: both strips, 8 points at least", 1000, 300, true, true, 80, 72, 952, 241, 266, 8},
      {"79 points, fewer than the visible count: no navigator", 120, 300, true, true, 79, 72, 72, 277, 302, 6},
      {"no room above 36 for the navigator", 120, 76, true, true, 80, 72, 72, 53, 78, 6},
      {"no room for the date axis either", 120, 60, true, true, 80, 72, 72, 62, 62, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChartProbe probe;
    probe.m_showValueAxis = row.valueSwitch;
    probe.m_showPercentAxis = row.percentSwitch;
    probe.Open(row.areaWidth + 4, row.areaHeight + 4);
    probe.Show(ProbeHistory(row.points, [](int i) { return 1.0 + i % 7 * 0.01; }));
    const int right = row.areaWidth + 2, bottom = row.areaHeight + 2;
    const int dateTop = row.plotBottom;
    EXPECT_EQ(ProbeRect(probe.m_titleRect), ProbeRect(CRect(2, 2, right, std::min(42, bottom))));
    EXPECT_EQ(ProbeRect(probe.m_plotRect), ProbeRect(CRect(row.plotLeft, 42, row.plotRight, row.plotBottom)));
    EXPECT_EQ(ProbeRect(probe.m_valueAxisRect), ProbeRect(CRect(2, 42, row.plotLeft, row.plotBottom)));
    EXPECT_EQ(ProbeRect(probe.m_percentAxisRect), ProbeRect(CRect(row.plotRight, 42, right, row.plotBottom)));
    EXPECT_EQ(ProbeRect(probe.m_dateAxisRect), ProbeRect(CRect(2, dateTop, right, row.navigatorTop)));
    EXPECT_EQ(ProbeRect(probe.m_navigatorRect), ProbeRect(CRect(2, row.navigatorTop, right, bottom)));
    EXPECT_EQ(probe.m_thumbRect, probe.m_navigatorRect);
    EXPECT_EQ(probe.m_minimumVisibleCount, row.minimumCount);
    probe.DestroyWindow();
  }
}

TEST_F(FundKChartViewTest, ResizeLaysOutAgain) {
  chart.Open(124, 304);
  chart.Show(ProbeHistory(100, [](int i) { return 1.0 + i * 0.01; }));
  chart.MoveWindow(0, 0, 1004, 404, FALSE);
  EXPECT_EQ(ProbeRect(chart.m_plotRect), ProbeRect(CRect(72, 42, 952, 341)));
  EXPECT_NEAR(chart.m_pixelsPerPoint, 878.0 / 80, 1e-12);
  EXPECT_NEAR(chart.m_pixelsPerValue, (299 - 18) / (chart.m_maximum - chart.m_minimum), 1e-9);
}

TEST_F(FundKChartViewTest, ZoomKeepsTheRightEnd) {
  chart.Open(1004, 304);  // at least 8 points
  chart.Show(ProbeHistory(200, [](int i) { return 1.0 + i * 0.001; }));
  ASSERT_EQ(chart.m_visibleCount, 80);
  ASSERT_EQ(chart.m_visibleFirst, 120);
  ASSERT_EQ(chart.m_visibleLast, 199);
  struct Step {
    const char* name;
    void (FundKChartWnd::*action)();
    int count, first, last;
  };
  const Step steps[] = {
      {"in: 80 to 53", &FundKChartWnd::ZoomIn, 53, 147, 199},
      {"in: 53 to 35", &FundKChartWnd::ZoomIn, 35, 165, 199},
      {"in: 35 to 23", &FundKChartWnd::ZoomIn, 23, 177, 199},
      {"in: 23 to 15", &FundKChartWnd::ZoomIn, 15, 185, 199},
      {"in: 15 to 10", &FundKChartWnd::ZoomIn, 10, 190, 199},
      {"in: 10 to the minimum 8", &FundKChartWnd::ZoomIn, 8, 192, 199},
      {"in: no further", &FundKChartWnd::ZoomIn, 8, 192, 199},
      {"to the start", &FundKChartWnd::ScrollToStart, 8, 0, 7},
      {"out from the start: 12, the left end at 0", &FundKChartWnd::ZoomOut, 12, 0, 11},
      {"to the end", &FundKChartWnd::ScrollToEnd, 12, 188, 199},
      {"out: 18", &FundKChartWnd::ZoomOut, 18, 182, 199},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    (chart.*step.action)();
    EXPECT_EQ(chart.m_visibleCount, step.count);
    EXPECT_EQ(chart.m_visibleFirst, step.first);
    EXPECT_EQ(chart.m_visibleLast, step.last);
    EXPECT_EQ(static_cast<int>(chart.GetViewPoints().size()), step.last - step.first + 1);
    EXPECT_EQ(chart.m_visibleDates.front(), ProbeDate(step.first));
  }
}

TEST_F(FundKChartViewTest, ZoomOutToTheWholeHistory) {
  chart.Open(1004, 304);
  chart.Show(ProbeHistory(200, [](int i) { return 1.0 + i * 0.001; }));
  struct Step {
    int count, first, last;
    int navigatorHeight;
  };
  // 80 -> 120 -> 180 -> 270: past the 200 points, all shown and no navigator.
  const Step steps[] = {{120, 80, 199, 36}, {180, 20, 199, 36}, {270, 0, 199, 0}, {270, 0, 199, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.count);
    chart.ZoomOut();
    EXPECT_EQ(chart.m_visibleCount, step.count);
    EXPECT_EQ(chart.m_visibleFirst, step.first);
    EXPECT_EQ(chart.m_visibleLast, step.last);
    EXPECT_EQ(chart.m_navigatorRect.Height(), step.navigatorHeight);
  }
  // The visible count covers every point but the view was narrowed: out shows them all again.
  chart.SetView(50, 10);
  chart.ZoomOut();
  EXPECT_EQ(chart.m_visibleFirst, 0);
  EXPECT_EQ(chart.m_visibleLast, 199);
}

TEST_F(FundKChartViewTest, SetViewRefusesAndClearsTheInterval) {
  chart.Open(1004, 304);
  chart.Show(ProbeHistory(100, [](int i) { return 1.0 + i * 0.001; }));
  const struct {
    const char* name;
    int count, first;
  } refused[] = {{"first below 0", 10, -1}, {"past the last point", 10, 91}, {"no point at all", 0, 5}};
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    chart.SetView(row.count, row.first);
    EXPECT_EQ(chart.m_visibleFirst, 20);
    EXPECT_EQ(chart.m_visibleLast, 99);
  }
  chart.m_intervalFirst = 30;
  chart.m_boxMode = 2;
  chart.SetView(80, 20);
  EXPECT_EQ(chart.m_boxMode, 2) << "an unchanged view keeps the interval";
  chart.SetView(10, 90);
  EXPECT_EQ(chart.m_intervalFirst, -1);
  EXPECT_EQ(chart.m_boxMode, 0);
  const std::vector<int32_t> dates = chart.MainDates();
  EXPECT_EQ(chart.m_visibleDates, std::vector<int32_t>(dates.begin() + 90, dates.end()));
}

TEST_F(FundKChartViewTest, PointPixels) {
  // Plot 72..952 by 42..241: 878 / 80 = 10.975 pixels a point, 5 to its middle;
  // values from the base line 2 pixels above the plot's bottom.
  chart.Open(1004, 304);
  chart.Show(ProbeHistory(100, [](int i) { return 1.0 + i * 0.01; }));  // visible 20..99
  ASSERT_EQ(ProbeRect(chart.m_plotRect), "72,42-952,241");
  EXPECT_NEAR(chart.m_pixelsPerValue, (199 - 18) / (1.99 - 1.20), 1e-9);
  const auto y = [&](int index) {
    return 239 - static_cast<int>((chart.GetValueAt(index) - chart.m_minimum) * chart.m_pixelsPerValue);
  };
  const struct {
    int index, x;
  } points[] = {{20, 78}, {21, 88}, {60, 517}, {99, 945}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.index);
    EXPECT_EQ(chart.GetPointX(p.index), p.x);
    EXPECT_EQ(chart.GetPointY(p.index), y(p.index));
  }
  EXPECT_EQ(chart.GetPointY(20), 239) << "the minimum on the base line";
  EXPECT_NEAR(chart.GetPointY(99), 58, 1) << "the maximum 16 pixels under the plot's top";
  EXPECT_EQ(chart.GetPointX(19), -1) << "before the visible first";
  EXPECT_EQ(chart.GetPointY(19), -1);
  const struct {
    int x, index;
  } hits[] = {{72, -1}, {73, 20}, {83, 20}, {84, 21}, {951, 99}, {952, -1}};
  for (const auto& hit : hits) {
    SCOPED_TRACE(hit.x);
    EXPECT_EQ(chart.GetIndexAtX(hit.x), hit.index);
  }
}

TEST_F(FundKChartViewTest, FlatSeriesRunsAlongTheMiddle) {
  chart.Open(1004, 304);
  chart.Show(ProbeHistory(30, [](int) { return 1.2345; }));
  EXPECT_EQ(chart.m_pixelsPerValue, 0);
  EXPECT_EQ(chart.m_minimum, 1.2345);
  EXPECT_EQ(chart.m_maximum, 1.2345);
  // 30 points, no navigator: plot 42..277; base 275 moves halfway up to the
  // plot's top + 16: 275 - (275 - 58) / 2.
  ASSERT_EQ(chart.m_plotRect.bottom, 277);
  for (const int index : {0, 15, 29}) EXPECT_EQ(chart.GetPointY(index), 167) << index;
}

TEST_F(FundKChartViewTest, EmptyChartHasNoPoints) {
  chart.Open(1004, 304);
  chart.ResetView();
  chart.ZoomIn();
  chart.ZoomOut();
  chart.ScrollToStart();
  chart.ScrollToEnd();
  chart.SetNavKind(kNavAccumulated);  // no series to rebuild
  chart.SetNavKind(kNavUnit);
  EXPECT_EQ(chart.GetPointCount(), 0);
  EXPECT_EQ(chart.GetIndexAtX(500), -1);
  EXPECT_EQ(chart.GetPointY(0), -1);
  EXPECT_TRUE(chart.GetViewPoints().empty());
  chart.UpdateInfoRows(0);
  EXPECT_TRUE(chart.m_infoRows.empty());
}

// Marks of post dates in the mark band: a 15-pixel box per point (left at
// its x - 7), merged while the previous box reaches this one's left edge.
TEST_F(FundKChartViewTest, PostMarksMergeWhenTheyTouch) {
  const auto on = [](int i) { return ProbeDate(i); };
  const int32_t between = ProbeDate(27) + 1;  // not a point: the day after point 27, before point 28
  ASSERT_LT(between, ProbeDate(28));
  struct Row {
    const char* name;
    int visibleCount;  // of 100 points, so the last are shown
    std::vector<int32_t> posts;
    std::vector<std::vector<int32_t>> marks;
  };
  // 878 pixels: 80 points give 10.975 a point, 59 give 14.88, 55 give 15.96.
  const std::vector<Row> rows = {
      {"a point's date and a day inside its interval share one diamond", 80, {on(27), between}, {{on(27), between}}},
      {"neighbours under 15 pixels apart merge", 80, {on(40), on(41), on(43)}, {{on(40), on(41)}, {on(43)}}},
      {"neighbours 15 pixels apart still touch", 59, {on(60), on(61)}, {{on(60), on(61)}}},
      {"neighbours 16 pixels apart do not", 55, {on(60), on(61)}, {{on(60)}, {on(61)}}},
      {"the last visible date and dates outside the view", 80, {on(5), on(99), on(100)}, {{on(99)}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ChartProbe probe;
    probe.Open(1004, 304);
    probe.m_visibleCount = row.visibleCount;
    probe.Show(ProbeHistory(100, [](int i) { return 1.0 + i * 0.01; }));
    probe.m_postDates = row.posts;
    probe.SetView(row.visibleCount - 1, 100 - row.visibleCount);  // a new view takes the post dates in
    probe.SetView(row.visibleCount, 100 - row.visibleCount);
    std::vector<std::vector<int32_t>> marks;
    for (const FundKChartWnd::PostMark& mark : probe.m_postMarks) {
      marks.push_back(mark.dates);
      const int index = static_cast<int>(std::find(probe.m_visibleDates.begin(), probe.m_visibleDates.end(),
                                                   mark.dates.front()) -
                                         probe.m_visibleDates.begin()) +
                        probe.m_visibleFirst;
      EXPECT_EQ(ProbeRect(mark.box), ProbeRect(CRect(probe.GetPointX(index) - 7, 43, probe.GetPointX(index) + 8, 58)));
    }
    EXPECT_EQ(marks, row.marks);
    probe.DestroyWindow();
  }
}

// The view without post dates drops the marks of the view before it.
TEST_F(FundKChartViewTest, PostMarksOfAnotherViewAreDropped) {
  chart.Open(1004, 304);
  chart.Show(ProbeHistory(100, [](int i) { return 1.0 + i * 0.01; }));
  chart.m_postDates = {ProbeDate(95)};
  chart.SetView(80, 19);
  ASSERT_EQ(chart.m_postMarks.size(), 1u);
  chart.SetView(10, 0);
  EXPECT_TRUE(chart.m_viewPostDates.empty());
  EXPECT_TRUE(chart.m_postMarks.empty());
}

TEST_F(FundKChartViewTest, InformationRows) {
  chart.Open(1004, 304);
  // 5 points: 1.0, 1.1, 0.99, 0.99, 1.2; accumulated only on 0, 1, 3 and 4.
  const std::vector<double> values = {1.0, 1.1, 0.99, 0.99, 1.2};
  chart.Show(ProbeHistory(5, [&](int i) { return values[i]; }));
  chart.m_accumulatedNav = {{ProbeDate(0), 2.0}, {ProbeDate(1), 2.1}, {ProbeDate(3), 1.99}, {ProbeDate(4), 2.2}};
  Qn::Data::VaZeroShareData shares[] = {{ProbeDate(1), 987654321, 0}, {ProbeDate(3) + 1, 23456, 0},
                                        {ProbeDate(4), 10000, 0}};
  for (auto& share : shares) chart.m_shareRecords.push_back(&share);

  const COLORREF up = RGB(255, 85, 82), down = RGB(0, 252, 248), white = RGB(255, 255, 255);
  struct Row {
    int index;
    std::vector<std::string> values;  // 净值, 累计净值, 前日净值, 日收益率, 总份额
    COLORREF change;
  };
  const Row rows[] = {
      {0, {"1.0000", "2.0000", "-", "-", "-"}, white},
      {1, {"1.1000", "2.1000", "1.0000", "10.00%", "9.877亿"}, up},
      {2, {"0.9900", "-", "1.1000", "-10.00%", "9.877亿"}, down},
      {3, {"0.9900", "1.9900", "0.9900", "0.00%", "9.877亿"}, white},  // the next record is a day later
      {4, {"1.2000", "2.2000", "0.9900", "21.21%", "10000"}, up},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    chart.UpdateInfoRows(row.index);
    ASSERT_EQ(chart.m_infoRows.size(), 5u);
    std::vector<std::string> texts;
    for (const auto& info : chart.m_infoRows) texts.push_back(ProbeUtf8(info.value));
    EXPECT_EQ(texts, row.values);
    EXPECT_EQ(chart.m_infoRows[3].color, row.change);
    EXPECT_EQ(chart.m_lastInfoIndex, row.index);
  }
  const std::vector<std::string> labels = {"净值", "累计净值", "前日净值", "日收益率", "总份额"};
  const COLORREF orange = RGB(255, 153, 51);
  const std::vector<COLORREF> colors = {orange, orange, white, up, orange};
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(ProbeUtf8(chart.m_infoRows[i].label), labels[i]);
    EXPECT_EQ(chart.m_infoRows[i].color, colors[i]);
  }
  // The same index is not filled again; one outside the view is not filled at all.
  chart.m_infoRows[0].value = u"?";
  chart.UpdateInfoRows(4);
  chart.UpdateInfoRows(5);
  EXPECT_EQ(ProbeUtf8(chart.m_infoRows[0].value), "?");
  EXPECT_EQ(chart.m_lastInfoIndex, 4);

  // New data empties the rows: the same index fills them again.
  chart.Show(ProbeHistory(5, [&](int i) { return values[i]; }));
  ASSERT_TRUE(chart.m_infoRows.empty());
  chart.UpdateInfoRows(4);
  ASSERT_EQ(chart.m_infoRows.size(), 5u);
  EXPECT_EQ(ProbeUtf8(chart.m_infoRows[0].value), "1.2000");
}

// A fund whose first shown value is 0 has no percentage to rebase on: its
// numbers stay 0 (as an overlay's do) instead of becoming infinite.
TEST_F(FundKChartViewTest, ZeroBaseGivesNoPercentages) {
  chart.Open(1004, 304);
  chart.Show(ProbeHistory(3, [](int i) { return i * 0.5; }));
  chart.m_series.push_back(ChartSeries{2, ProbeHistory(3, [](int i) { return 1.0 + i; })});
  chart.BuildViewPoints();
  std::vector<std::vector<double>> values;
  for (const auto& point : chart.GetViewPoints()) values.push_back(point.values);
  EXPECT_EQ(values, (std::vector<std::vector<double>>{{0, 0}, {0, 100}, {0, 200}}));
  EXPECT_EQ(chart.m_minimum, 0);
  EXPECT_EQ(chart.m_maximum, 200);
}

}  // namespace
}  // namespace Qn::MarketView
