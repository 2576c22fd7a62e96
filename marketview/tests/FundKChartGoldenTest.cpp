// The fund chart of a demo fund, read through the started data layer and
// painted on the headless screen: the title strip, the statistics box that
// replaces the information box, and golden pictures of the whole chart
// (GoldenPicture.h says how to rewrite them).
#include <gtest/gtest.h>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/tests/ChartPaintSupport.h"
#include "marketview/tests/GoldenPicture.h"

namespace {

using charttest::CountColour;
using charttest::PaintedChart;

using charttest::kBlack;
using charttest::kFrame;

// The demo's fund with seven manager tenures, post dates and distributions;
// its two neighbours serve as overlays.
constexpr int32_t kDemoFund = charttest::kGoldenFund;
constexpr int32_t kOverlayFunds[] = {2000002, 2000003};

class FundKChartDemoTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    ASSERT_NE(GetSecurity(kDemoFund), nullptr);
    ASSERT_TRUE(chart.Open(charttest::kGoldenWidth, charttest::kGoldenHeight));
    chart.SetFund(kDemoFund);
    ASSERT_GT(chart.GetPointCount(), 80);
  }
  void TearDown() override {
    chart.DestroyWindow();
    pumptest::Pump();
    StartedDataLayerTest::TearDown();
  }

  PaintedChart chart;
};

TEST_F(FundKChartDemoTest, TheTitleStripHoldsTheKindAndAdjustmentBoxesOverThePlotsColumns) {
  Image shot = chart.Shot();
  const CRect plot = chart.m_plotRect;
  const CRect titleRect(plot.left, 2, plot.right, plot.top);
  ASSERT_EQ(chart.m_legendRects.size(), 3u);
  const CRect kind = chart.m_legendRects[0];
  const CRect adjustment = chart.m_legendRects[2];
  EXPECT_TRUE(chart.m_legendRects[1].IsRectEmpty());
  EXPECT_EQ(kind.Size(), CSize(52 + 18, 18));
  EXPECT_EQ(kind.top, titleRect.top + 2);
  EXPECT_EQ(adjustment, CRect(kind.right + 2, kind.top, kind.right + 2 + 70, kind.bottom));
  EXPECT_GT(kind.left, plot.left + 2 + 18) << "after the name's cell";
  // Text parts filled, drop squares not while the mouse is elsewhere.
  EXPECT_EQ(shot.At(kind.left + 1, kind.top + 1), kFrame);
  EXPECT_EQ(shot.At(kind.right - 9, kind.top + 9), kBlack);
  const CRect overAxis(chart.m_valueAxisRect.left, 2, chart.m_valueAxisRect.right, plot.top);
  EXPECT_EQ(CountColour(shot, overAxis, kBlack), overAxis.Width() * overAxis.Height()) << "nothing over the axis";

  chart.m_hotLegend = 2;
  shot = chart.Shot();
  EXPECT_EQ(shot.At(adjustment.right - 2, adjustment.top + 1), kFrame) << "the whole box filled";
  EXPECT_EQ(shot.At(adjustment.right - 4, adjustment.top + 3), charttest::kCross) << "the drop square";
  EXPECT_EQ(shot.At(kind.right - 9, kind.top + 9), kBlack) << "the other box unchanged";
}

TEST_F(FundKChartDemoTest, TheStatisticsBoxIsPlacedAnewWhenItReplacesTheInformationBox) {
  const CRect plot = chart.m_plotRect;
  chart.m_boxMode = 1;
  chart.m_mouse = CPoint(plot.left + 50, plot.top + 100);
  chart.Shot();
  EXPECT_EQ(chart.m_boxRect, CRect(plot.right - 135, plot.top + 10, plot.right, plot.top + 138));

  // The mouse is now in the right half: the information box stays, the
  // statistics box goes left.
  chart.m_mouse = CPoint(plot.right - 50, plot.top + 100);
  chart.Shot();
  EXPECT_EQ(chart.m_boxRect.left, plot.right - 135);
  chart.m_boxMode = 2;
  chart.m_intervalFirst = chart.m_visibleFirst + 10;
  chart.m_intervalLast = chart.m_visibleFirst + 30;
  chart.m_intervalPreviousClose = chart.GetValueAt(chart.m_intervalFirst - 1);
  chart.m_intervalClose = chart.GetValueAt(chart.m_intervalLast);
  chart.m_intervalHigh = chart.m_intervalClose + 0.01;
  chart.m_intervalLow = chart.m_intervalPreviousClose - 0.01;
  const Image shot = chart.Shot();
  const CRect box(plot.left, plot.top + 10, plot.left + 269, plot.top + 120);
  EXPECT_EQ(chart.m_boxRect, box);
  EXPECT_EQ(shot.At(box.left + 2, box.top + 10), kFrame) << "title band";
  EXPECT_EQ(shot.At(box.left + 135, box.top + 40), kFrame) << "column divider";
  EXPECT_EQ(shot.At(box.left + 2, box.bottom - 4 - 23), kFrame) << "line over the bottom row";
  EXPECT_EQ(chart.m_intervalStartLink.Width(), 70);
  EXPECT_EQ(chart.m_intervalEndLink.left, chart.m_intervalStartLink.right + 23);
}

// Golden pictures at 800 x 500 in the default font.
TEST_F(FundKChartDemoTest, GoldenFundAloneWithTheInformationBox) {
  charttest::PointAtThirdOfPlot(chart);
  EXPECT_TRUE(golden::MatchesGolden(chart.Shot(), charttest::kGoldenFundAlone));
}

TEST_F(FundKChartDemoTest, GoldenTwoOverlaysWithManagerMarks) {
  for (const int32_t id : kOverlayFunds) ASSERT_TRUE(chart.AddOverlay(id)) << id;
  ASSERT_EQ(chart.m_managerJobs->GetTenures().size(), 7u);
  // The last 600 points: three of the seven tenures in view.
  chart.m_visibleCount = 600;
  chart.m_visibleFirst = chart.m_visibleLast = -1;
  chart.ResetView();
  chart.m_showManagerMarks = true;
  EXPECT_TRUE(golden::MatchesGolden(chart.Shot(), "fund_two_overlays_managers.png"));
}

TEST_F(FundKChartDemoTest, GoldenFirstPointsWithAPostMarkAndTheStatisticsBox) {
  chart.ScrollToStart();
  ASSERT_EQ(chart.m_visibleFirst, 0);
  const CRect plot = chart.m_plotRect;
  chart.m_mouse = CPoint(plot.right - 100, plot.top + 100);
  chart.m_boxMode = 2;
  chart.m_intervalFirst = 20;
  chart.m_intervalLast = 60;
  chart.m_intervalPreviousClose = chart.GetValueAt(19);
  chart.m_intervalClose = chart.GetValueAt(60);
  chart.m_intervalHigh = chart.GetValueAt(60);
  chart.m_intervalLow = chart.GetValueAt(20);
  EXPECT_TRUE(golden::MatchesGolden(chart.Shot(), "fund_start_statistics_box.png"));
}

}  // namespace
