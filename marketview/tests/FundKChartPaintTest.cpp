// The fund chart's picture on the headless screen: frames, lines, the grid's
// percent strip, the navigator thumb, the boxes and the cross-hair, read as
// pixels. Text metrics differ from Windows, so no test pins where a glyph
// lands.
#include <gtest/gtest.h>

#include "marketview/tests/ChartPaintSupport.h"

namespace {

using charttest::CountColour;
using charttest::PaintedChart;
using charttest::Points;
using charttest::Ramp;

using charttest::kBlack;
using charttest::kCross;
using charttest::kCyan;
using charttest::kFrame;
using charttest::kLabelBox;
using charttest::kWhite;

// 80 values rising to a flat stretch (points 30 to 49) and on.
std::vector<double> WithFlatMiddle() {
  std::vector<double> values = Ramp(30, 1.0, 0.01);
  for (int i = 0; i < 20; ++i) values.push_back(1.3);
  for (const double v : Ramp(30, 1.31, 0.01)) values.push_back(v);
  return values;
}

class FundKChartPaintTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(chart.Open(800, 500)); }
  void TearDown() override {
    chart.DestroyWindow();
    pumptest::Pump();
  }
  // The main line's thickness at point i: its colour's run in that column near
  // the point.
  int LineThickness(const Image& shot, int i, COLORREF colour) {
    const int x = chart.GetPointX(i);
    const int y = chart.GetPointY(i);
    return CountColour(shot, CRect(x, y - 5, x + 1, y + 6), colour);
  }

  PaintedChart chart;
};

TEST_F(FundKChartPaintTest, RightEdgeAndPlotFrameStandWithAndWithoutPoints) {
  for (const bool withPoints : {false, true}) {
    SCOPED_TRACE(withPoints ? "with points" : "without points");
    if (withPoints) chart.Load(Points(WithFlatMiddle()));
    const Image shot = chart.Shot();
    for (int x = 796; x < 800; ++x) EXPECT_EQ(shot.At(x, 250), kFrame) << x;
    EXPECT_EQ(shot.At(795, 250), kBlack);
    const CRect plot = chart.m_plotRect;
    EXPECT_EQ(shot.At(plot.left, plot.top + 100), kFrame);
    EXPECT_EQ(shot.At(plot.right - 1, plot.top + 100), kFrame);
    EXPECT_EQ(shot.At(plot.left + 20, plot.bottom - 1), kFrame);
    EXPECT_EQ(shot.At(plot.left + 1, plot.top + 100), kBlack) << "black one pixel inside";
  }
}

TEST_F(FundKChartPaintTest, TheMainLineIsOnePixelAloneAndTwoWithOverlaysWhichAreDotted) {
  chart.Load(Points(WithFlatMiddle()));
  Image shot = chart.Shot();
  EXPECT_EQ(LineThickness(shot, 40, kWhite), 1);

  chart.Load(Points(WithFlatMiddle()), {Points(Ramp(80, 2.0, 0.02))});
  shot = chart.Shot();
  EXPECT_EQ(LineThickness(shot, 40, kWhite), 2);
  // The overlay rises 1% a point against its base: dotted, so along its
  // course some columns are gaps and others ink.
  int ink = 0;
  int gaps = 0;
  const int x0 = chart.GetPointX(60);
  const int y0 = chart.GetValueY(60);
  const int x1 = chart.GetPointX(70);
  const int y1 = chart.GetValueY(70);
  for (int x = x0; x < x1; ++x) {
    const int y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    (CountColour(shot, CRect(x, y - 3, x + 1, y + 4), kCyan) > 0 ? ink : gaps)++;
  }
  EXPECT_GT(ink, 0);
  EXPECT_GT(gaps, 0);
}

TEST_F(FundKChartPaintTest, OverlaysDrawADottedWhiteZeroLine) {
  // The main series falls and the overlay rises, so 0% lies inside the plot.
  chart.Load(Points(Ramp(80, 2.0, -0.01)), {Points(Ramp(80, 1.0, 0.01))});
  const Image shot = chart.Shot();
  const int y = chart.GetValueY(0);
  const CRect plot = chart.m_plotRect;
  const CRect row(plot.left + 150, y, plot.left + 450, y + 1);
  const int white = CountColour(shot, row, kWhite);
  EXPECT_GT(white, 100);
  EXPECT_LT(white, 200) << "dotted, not solid";

  chart.Load(Points(Ramp(80, 2.0, -0.01)));
  const Image alone = chart.Shot();
  EXPECT_LT(CountColour(alone, CRect(plot.left + 150, y, plot.left + 450, y + 1), kWhite), 5) << "no zero line alone";
}

TEST_F(FundKChartPaintTest, OneSeriesWithAMinimumAtOrBelowZeroHasNoPercentText) {
  // With one series the percent labels divide by the minimum: a minimum at or
  // below 0 gave an infinite or sign-flipped text, so the strip stays empty.
  const struct {
    const char* name;
    double from;
    bool percent;
  } cases[] = {{"positive minimum", 0.5, true}, {"minimum 0", 0.0, false}, {"negative minimum", -0.4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Load(Points(Ramp(80, c.from, 0.01)));
    chart.m_mouse = CPoint(-1, -1);
    Image shot = chart.Shot();
    // The strip without the client's right edge, which the border covers.
    const CRect strip(chart.m_percentAxisRect.left, chart.m_percentAxisRect.top, 796, chart.m_percentAxisRect.bottom);
    ASSERT_GT(strip.Width(), 40);
    // Text is antialiased: any pixel off the black ground is ink.
    EXPECT_EQ(CountColour(shot, strip, kBlack) < strip.Width() * strip.Height(), c.percent) << "grid labels";
    EXPECT_LT(CountColour(shot, chart.m_valueAxisRect, kBlack),
              chart.m_valueAxisRect.Width() * chart.m_valueAxisRect.Height())
        << "value labels stay";

    chart.m_mouse = CPoint(chart.m_plotRect.left + 200, chart.m_plotRect.top + 150);
    shot = chart.Shot();
    EXPECT_EQ(CountColour(shot, strip, kLabelBox) > 0, c.percent) << "cross-hair label";
    EXPECT_GT(CountColour(shot, chart.m_valueAxisRect, kLabelBox), 0) << "the value label stays";
  }
}

TEST_F(FundKChartPaintTest, TheNavigatorThumbIsInvertedOverTheVisiblePoints) {
  chart.Load(Points(Ramp(400, 1.0, 0.001)));
  const Image shot = chart.Shot();
  const CRect nav = chart.m_navigatorRect;
  const CRect thumb = chart.m_thumbRect;
  ASSERT_GT(nav.Height(), 0);
  // 400 points fit: one pixel per point, the last 80 visible.
  EXPECT_EQ(thumb, CRect(nav.left + 320, nav.top, nav.left + 400, nav.bottom));
  EXPECT_EQ(shot.At(nav.left + 100, nav.top), RGB(128, 128, 128)) << "top line";
  EXPECT_EQ(shot.At(thumb.left + 10, nav.top), RGB(127, 127, 127)) << "top line inverted";
  EXPECT_EQ(shot.At(nav.left + 100, nav.top + 3), kBlack) << "above the area";
  EXPECT_EQ(shot.At(thumb.left + 10, nav.top + 3), kWhite) << "black inverted";
  EXPECT_EQ(shot.At(nav.left + 100, nav.bottom - 1), RGB(90, 90, 90)) << "area";
  EXPECT_EQ(shot.At(thumb.left + 10, nav.bottom - 1), RGB(165, 165, 165)) << "area inverted";
  EXPECT_EQ(shot.At(nav.left + 500, nav.top + 20), kBlack) << "no columns past the points";
}

TEST_F(FundKChartPaintTest, TheInformationBoxKeepsItsSideAfterTheMouseCrossesTheMiddle) {
  chart.Load(Points(WithFlatMiddle()));
  const CRect plot = chart.m_plotRect;
  chart.m_boxMode = 1;
  chart.m_mouse = CPoint(plot.left + 50, plot.top + 100);  // left half: the box goes right
  Image shot = chart.Shot();
  const CRect right(plot.right - 135, plot.top + 10, plot.right, plot.top + 138);
  EXPECT_EQ(chart.m_boxRect, right);
  EXPECT_EQ(shot.At(right.left, right.top + 50), kFrame);
  EXPECT_EQ(shot.At(right.left + 2, right.top + 1), kBlack) << "top band";
  EXPECT_EQ(shot.At(right.left + 2, right.top + 10), kFrame) << "title band, left of the date";
  EXPECT_EQ(shot.At(right.left + 2, right.top + 30), kBlack) << "body";
  EXPECT_EQ(shot.At(right.left + 63, right.top + 30), kFrame) << "dotted divider";
  EXPECT_EQ(shot.At(right.left + 2, right.bottom - 4), kFrame) << "line above the bottom band";
  EXPECT_EQ(shot.At(right.left + 2, right.bottom - 3), kBlack) << "bottom band";

  chart.m_mouse = CPoint(plot.right - 250, plot.top + 100);  // across the middle
  shot = chart.Shot();
  EXPECT_EQ(chart.m_boxRect, right) << "the side is kept";
}

TEST_F(FundKChartPaintTest, TheCrossHairIsDrawnOnlyInsideThePlotsDataArea) {
  chart.Load(Points(WithFlatMiddle()));
  const CRect plot = chart.m_plotRect;
  const struct {
    const char* name;
    CPoint mouse;
    bool drawn;
  } cases[] = {
      {"inside", CPoint(plot.left + 300, plot.top + 60), true},
      {"in the mark band", CPoint(plot.left + 300, plot.top + 10), false},
      {"on the bottom frame row", CPoint(plot.left + 300, plot.bottom - 1), false},
      {"in the value axis", CPoint(plot.left - 20, plot.top + 60), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chart.m_mouse = c.mouse;
    const Image shot = chart.Shot();
    EXPECT_EQ(CountColour(shot, plot, kCross) > 100, c.drawn);
    EXPECT_EQ(CountColour(shot, chart.m_dateAxisRect, kLabelBox) > 0, c.drawn) << "date label";
    if (c.drawn) {
      EXPECT_EQ(shot.At(c.mouse.x, plot.top + 15), kCross) << "from the top of the data area";
      EXPECT_EQ(shot.At(plot.left + 5, c.mouse.y), kCross) << "across the plot";
    }
  }
}

TEST_F(FundKChartPaintTest, DateLinksStandAtThePlotsEndsUnderlined) {
  chart.Load(Points(WithFlatMiddle()));
  chart.Shot();
  const CRect plot = chart.m_plotRect;
  const CRect axis = chart.m_dateAxisRect;
  EXPECT_EQ(chart.m_startDateLink, CRect(plot.left, axis.top, plot.left + 50, axis.top + 20));
  EXPECT_EQ(chart.m_endDateLink, CRect(plot.right - 50, axis.top, plot.right, axis.top + 20));
  const Image shot = chart.Shot();
  EXPECT_EQ(CountColour(shot, CRect(plot.left, axis.top + 17, plot.left + 50, axis.top + 18), kWhite), 50);
  EXPECT_EQ(shot.At(plot.left, axis.top + 19), kFrame) << "tick";
}

TEST_F(FundKChartPaintTest, DividendMarksAreDottedOnlyOnAnUnadjustedSingleSeries) {
  const std::vector<charttest::NavPoint> points = Points(WithFlatMiddle());
  const struct {
    const char* name;
    int adjustMode;
    bool solid;
  } cases[] = {{"unadjusted", 0, false}, {"backward", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chart.Load(points);
    chart.m_adjustMode = c.adjustMode;
    // One note on a visible day, one after the last point (skipped).
    chart.m_dividendNotes = {{points[35].date, u"10派1元"}, {charttest::DayDate(1000), u"没有这一天"}};
    const Image shot = chart.Shot();
    ASSERT_EQ(chart.m_dividendTips.size(), 1u);
    const int x = chart.m_dividendTips[0].x;
    EXPECT_EQ(x, chart.GetPointX(35));
    const CRect plot = chart.m_plotRect;
    // Below the line's crossing, down to the bottom: the white run of the mark.
    const int low = chart.GetPointY(35) + 10;
    const int height = plot.bottom - 1 - low;
    const int white = CountColour(shot, CRect(x, low, x + 1, plot.bottom - 1), kWhite);
    if (c.solid)
      EXPECT_EQ(white, height);
    else
      EXPECT_LT(white, height * 2 / 3);
  }
}

TEST_F(FundKChartPaintTest, APostMarkIsADiamondInTheMarkBandOverItsPoint) {
  const std::vector<charttest::NavPoint> points = Points(WithFlatMiddle());
  chart.m_postDates = {points[40].date};
  chart.Load(points);
  const Image shot = chart.Shot();
  const int x = chart.GetPointX(40);
  const int top = chart.m_plotRect.top;
  // The 15-pixel box from x - 7 at top + 1, shrunk by 2: half-width 5 around (x, top + 8).
  for (const CPoint vertex : {CPoint(x, top + 3), CPoint(x + 5, top + 8), CPoint(x, top + 13), CPoint(x - 5, top + 8)})
    EXPECT_EQ(shot.At(vertex.x, vertex.y), kWhite) << vertex.x - x << ", " << vertex.y - top;
  EXPECT_EQ(shot.At(x, top + 8), kBlack) << "hollow";
  EXPECT_EQ(shot.At(x, top + 1), kBlack) << "the box's top is not drawn";
}

TEST_F(FundKChartPaintTest, AFlatSeriesRunsAlongTheMiddleWithOnlyTheMinimumLabelled) {
  chart.Load(Points(std::vector<double>(80, 1.5)));
  const Image shot = chart.Shot();
  const CRect plot = chart.m_plotRect;
  const int base = plot.bottom - 2;
  const int lineY = base - (base - (plot.top + 16)) / 2;
  EXPECT_EQ(CountColour(shot, CRect(plot.left + 100, lineY, plot.right - 100, lineY + 1), kWhite), plot.Width() - 200);
  // One label, centred on the grid's middle line.
  const int middle = plot.bottom - (plot.bottom - plot.top - 15) / 2;
  const CRect axis = chart.m_valueAxisRect;
  const int all = axis.Width() * axis.Height();
  const int around = CRect(axis.left, middle - 6, axis.right, middle + 7).Width() * 13;
  EXPECT_LT(CountColour(shot, axis, kBlack), all) << "the minimum is labelled";
  EXPECT_EQ(all - CountColour(shot, axis, kBlack),
            around - CountColour(shot, CRect(axis.left, middle - 6, axis.right, middle + 7), kBlack))
      << "all the label's ink lies on the middle line";
  // The grid's middle line lies under the series; its top line shows, dotted.
  const int dots = CountColour(shot, CRect(plot.left + 1, plot.top + 15, plot.left + 61, plot.top + 16), kFrame);
  EXPECT_GT(dots, 20) << "dotted top line";
  EXPECT_LT(dots, 40) << "dotted top line";
}

}  // namespace
