// Chart layout and drawing by values and pixels: coordinate systems, bars,
// lines, pies and legends.
#include <gtest/gtest.h>

#include <cmath>

#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/chart/ChartCoordinate.h"
#include "widgets/chart/ChartLegendObject.h"
#include "widgets/chart/ChartObject.h"
#include "widgets/chart/PieChartObject.h"
#include "widgets/chart/Title.h"
#include "widgets/tests/ChartTestSupport.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

using charttest::VectorData;
using drawtest::kPaper;

// Renders chart parts into in-memory bitmaps and checks both the computed layout and single
// pixels. The coordinate tests build a chart over fixed values, choose its axes and scale, lay it
// out in a rectangle, and compare tick spacing, cells and value-to-pixel conversion with
// hand-worked numbers. The bar and line tests draw over such a layout and search for ink of a
// known colour inside a cell. Pies and the legend need no coordinate system; they are drawn
// straight into a rectangle. Scale and axes must be in place before the rectangle is set, because
// the expected positions follow from the tick count and the cell count.
constexpr COLORREF kBar = RGB(0, 128, 0);

// A coordinate system over the data with the axes asked for.
struct Chart {
  // Axes are attached before SetDataScale, so the scale is worked out with them present. Turning
  // one off frees a test from its effect: the cell test runs without a left axis, the tick test
  // without a series axis.
  explicit Chart(std::vector<std::vector<double>> series, bool left = true, bool bottom = true)
      : data(std::move(series)) {
    // The coordinate and the series axis are given the address of this object's own member, so a
    // Chart is built in place and used there. A copy would still refer to the first object's data.
    coordinate.SetData(&data);
    if (left) coordinate.SetLeftAxis(new ValueAxis);
    if (bottom) {
      auto* axis = new SeriesAxis;
      axis->SetData(&data);
      coordinate.SetSeriesAxis(axis);
    }
    coordinate.SetDataScale();
  }
  CRect Inner() const {
    CRect r;
    coordinate.GetChartInnerRect(r);
    return r;
  }
  // Declared before the coordinate, so it is built first and destroyed last; the coordinate is
  // given its address.
  VectorData data;
  ChartCoordinate coordinate;
};

TEST(ChartCoordinateTest, TickRowsDivideThePlotExactly) {
  Chart chart({{0, 99}}, true, false);  // 6 ticks
  // This first layout only serves to read the half label height, from which the real rectangle
  // below is sized.
  chart.coordinate.SetChartRect(CRect(0, 0, 300, 300));
  const int half = chart.coordinate.GetHalfLabelHeight();
  chart.coordinate.SetChartRect(CRect(0, 0, 300, 203 + 3 * half));  // inner height 203
  ValueAxis* axis = chart.coordinate.GetLeftAxis();
  // Six ticks make five intervals, and 203 / 5 is 40 with 3 left over. The plot shrinks to 5 x 40
  // = 200 pixels so that each tick row falls on a whole pixel.
  EXPECT_EQ(axis->GetTickSpacing(), 40);
  EXPECT_EQ(chart.Inner().Height(), 200);
  // The 3 spare pixels go above the plot: its bottom stays half a label above the rectangle's end,
  // while its top moves down to 3 + 2 * half.
  EXPECT_EQ(chart.Inner().bottom, 203 + 2 * half);
  // The scale runs from 0 to 100 over 200 pixels, so a value of 50 is 100 pixels high.
  EXPECT_DOUBLE_EQ(axis->GetPixelsPerValue(), 2.0);
  int pixels;
  chart.coordinate.DataToChart(50.0, pixels);
  EXPECT_EQ(pixels, 100);
}

TEST(ChartCoordinateTest, CellsDivideThePlotAndAreCentred) {
  Chart chart({{1, 2, 3, 4, 5, 6, 7}}, false, true);
  chart.coordinate.SetChartRect(CRect(0, 0, 300, 200));
  // 300 / 7 is 42 with 6 left over, and the remainder is split into 3 pixels on either side. The
  // cells therefore run from 3 to 297.
  EXPECT_EQ(chart.coordinate.GetCellWidth(), 42);
  EXPECT_EQ(chart.Inner().left, 3);
  EXPECT_EQ(chart.Inner().right, 297);
  CRect cell;
  ASSERT_TRUE(chart.coordinate.GetChartCellRect(6, cell));
  EXPECT_EQ(cell.left, 3 + 6 * 42);
  EXPECT_EQ(cell.Width(), 42);
  EXPECT_FALSE(chart.coordinate.GetChartCellRect(7, cell));
  // The rectangle still held cell 6 from the call before, so this shows that a failed call clears
  // it instead of leaving the old cell behind.
  EXPECT_TRUE(cell.IsRectEmpty());
  EXPECT_FALSE(chart.coordinate.GetChartCellRect(-1, cell));
}

TEST(ChartCoordinateTest, AFlatScaleIsLaidOutAsZeroToOne) {
  // Equal values gave one tick and step 0, and the layout divided by zero.
  Chart chart({{0, 0, 0}});
  ASSERT_EQ(chart.coordinate.GetLeftAxis()->GetTickLabelCount(), 1);
  chart.coordinate.SetChartRect(CRect(0, 0, 300, 200));
  const int height = chart.Inner().Height();
  EXPECT_GT(height, 0);
  // The single tick counts as one interval over the full plot height, standing for the range 0 to
  // 1. One pixel is then worth 1 / height, and the value 1 reaches the top.
  EXPECT_EQ(chart.coordinate.GetLeftAxis()->GetTickSpacing(), height);
  EXPECT_DOUBLE_EQ(chart.coordinate.GetValuePerPixel(), 1.0 / height);
  // Starts at -1 so that a conversion that never wrote its result would be noticed.
  int pixels = -1;
  chart.coordinate.DataToChart(1.0, pixels);
  EXPECT_EQ(pixels, height);
  MemoryBitmap bmp(300, 200, kPaper);
  // Nothing is compared after these two calls; the drawing only has to finish on a scale whose
  // step is 0.
  ChartObject::draw_bar_chart(drawtest::Cdc(bmp), &chart.coordinate, chart.coordinate.GetLeftAxis(), 0, {kBar});
  chart.coordinate.Draw(drawtest::Cdc(bmp));
}

TEST(ChartCoordinateTest, AxesDrawTheirLinesTicksAndTurnedTitle) {
  Chart chart({{0, 99}});
  chart.coordinate.GetLeftAxis()->SetTitle(new Title(u"净值"));
  chart.coordinate.SetChartRect(CRect(0, 0, 300, 300));
  MemoryBitmap bmp(300, 300, kPaper);
  chart.coordinate.Draw(drawtest::Cdc(bmp));
  const CRect inner = chart.Inner();
  const int spacing = chart.coordinate.GetLeftAxis()->GetTickSpacing();
  // Five rows below the top of the plot lies between two ticks, so the pixel belongs to the axis
  // line itself.
  EXPECT_EQ(bmp.At(inner.left, inner.top + 5), RGB(0, 0, 0));             // the axis line
  EXPECT_EQ(bmp.At(inner.left + 4, inner.bottom - 1 - spacing), RGB(0, 0, 0));  // a tick into the plot
  // A tick ends four pixels right of the axis line, so the next pixel is paper again.
  EXPECT_EQ(bmp.At(inner.left + 5, inner.bottom - 1 - spacing), kPaper);
  // Ten pixels in is past the end of any tick, so ink here can only come from the base line.
  EXPECT_EQ(bmp.At(inner.left + 10, inner.bottom - 1), RGB(0, 0, 0));     // the base line
  // The title stands on its side in the leftmost 20 pixels.
  const RECT title = drawtest::InkBoxWhere(bmp, CRect(0, 0, 20, 300), [](COLORREF c) { return c != kPaper; });
  // Two characters written level would be wider than tall; turned on their side they are taller
  // than wide.
  EXPECT_GT(title.bottom - title.top, title.right - title.left);
}

TEST(ChartCoordinateTest, WithoutDataOnlyEmptyAxesAreDrawn) {
  ChartCoordinate coordinate;
  coordinate.SetLeftAxis(new ValueAxis);
  coordinate.SetChartRect(CRect(0, 0, 200, 100));
  CRect cell;
  // Without a data source there is no cell, not even the first.
  EXPECT_FALSE(coordinate.GetChartCellRect(0, cell));
  MemoryBitmap bmp(200, 100, kPaper);
  coordinate.Draw(drawtest::Cdc(bmp));
  ChartObject::draw_bar_chart(drawtest::Cdc(bmp), &coordinate, coordinate.GetLeftAxis(), 0, {kBar});
  ChartObject::draw_line_chart(drawtest::Cdc(bmp), &coordinate, coordinate.GetLeftAxis(), 0, kBar);
  // A right edge of 0 means that no pixel of the bar colour was found. The axes may leave ink, but
  // in another colour.
  EXPECT_EQ(drawtest::InkBoxWhere(bmp, CRect(0, 0, 200, 100), [](COLORREF c) { return c == kBar; }).right, 0);
}

// The bar colour's box inside a cell.
RECT BarBox(const MemoryBitmap& bmp, const CRect& cell) {
  // Only the columns are limited to the cell; the rows run from 0 to 400 so that a bar straying
  // above or below the plot is measured too. Bitmaps passed here are 400 pixels high.
  return drawtest::InkBoxWhere(bmp, CRect(cell.left, 0, cell.right, 400), [](COLORREF c) { return c == kBar; });
}

TEST(ChartObjectTest, BarsRiseFromTheZeroLineOrHangBelowIt) {
  Chart chart({{-20, 35, -10, 0}});  // scale -20 to 40, zero tick 2
  chart.coordinate.SetChartRect(CRect(0, 0, 400, 400));
  MemoryBitmap bmp(400, 400, kPaper);
  ChartObject::draw_bar_chart(drawtest::Cdc(bmp), &chart.coordinate, chart.coordinate.GetLeftAxis(), 0, {kBar});
  const ValueAxis* axis = chart.coordinate.GetLeftAxis();
  // The scale steps by 10 from -20, so zero is two tick rows above the bottom.
  const int zero = chart.Inner().bottom - 2 * axis->GetTickSpacing();
  const double ppv = axis->GetPixelsPerValue();
  CRect cell;
  chart.coordinate.GetChartCellRect(1, cell);
  RECT up = BarBox(bmp, cell);
  EXPECT_EQ(up.bottom, zero - 1);  // ends a pixel above the line
  // Heights are measured from the scale bottom and not from zero: 35 - (-20) = 55 units.
  EXPECT_EQ(up.top, static_cast<int>(cell.bottom - 55 * ppv));
  // The margin (width - 40) / 2 is rounded down and taken off both sides. A cell 90 wide leaves 90
  // - 2 * 25 = 40, and one 85 wide leaves 85 - 2 * 22 = 41.
  EXPECT_EQ(up.right - up.left, cell.Width() - (cell.Width() - 40) / 2 * 2);  // about 40 wide
  chart.coordinate.GetChartCellRect(2, cell);
  RECT down = BarBox(bmp, cell);
  EXPECT_EQ(down.top, zero);
  // The value -10 lies 10 units above the scale bottom of -20, which is where the hanging bar
  // ends.
  EXPECT_EQ(down.bottom, static_cast<int>(cell.bottom - 10 * ppv));
  chart.coordinate.GetChartCellRect(3, cell);
  EXPECT_EQ(BarBox(bmp, cell).bottom, 0);  // value 0 sits on the line: no bar
}

TEST(ChartObjectTest, BarsAtTheScaleBottomAndValuesWithoutAPixelDrawNothing) {
  // NaN and the no-value double once went through an undefined conversion to int.
  Chart chart({{0, 87, std::nan(""), -1.7976931348623157e308}});
  // The limits VectorData reports reach down to the no-value double, so a usable scale of 0 to 90
  // is set by hand before the layout.
  chart.coordinate.GetLeftAxis()->CalcScale(0, 87);
  chart.coordinate.SetChartRect(CRect(0, 0, 400, 300));
  // As tall as the rows BarBox scans, although the chart itself ends at 300.
  MemoryBitmap bmp(400, 400, kPaper);
  ChartObject::draw_bar_chart(drawtest::Cdc(bmp), &chart.coordinate, chart.coordinate.GetLeftAxis(), 0, {kBar});
  // The line is blue so that its dots and segments are not taken for bars by BarBox.
  ChartObject::draw_line_chart(drawtest::Cdc(bmp), &chart.coordinate, chart.coordinate.GetLeftAxis(), 0,
                               RGB(0, 0, 255));
  CRect cell;
  chart.coordinate.GetChartCellRect(0, cell);
  // The value 0 is the scale bottom here, so its bar has no height.
  EXPECT_EQ(BarBox(bmp, cell).bottom, 0);
  chart.coordinate.GetChartCellRect(1, cell);
  EXPECT_GT(BarBox(bmp, cell).bottom, 0);
  for (int i : {2, 3}) {
    chart.coordinate.GetChartCellRect(i, cell);
    EXPECT_EQ(BarBox(bmp, cell).bottom, 0) << i;
  }
}

TEST(ChartObjectTest, ALineJoinsDotsAtTheCellMiddles) {
  Chart chart({{0, 50, 100}});
  chart.coordinate.SetChartRect(CRect(0, 0, 300, 300));
  MemoryBitmap bmp(300, 300, kPaper);
  ChartObject::draw_line_chart(drawtest::Cdc(bmp), &chart.coordinate, chart.coordinate.GetLeftAxis(), 0, kBar);
  const ValueAxis* axis = chart.coordinate.GetLeftAxis();
  CRect first, second;
  chart.coordinate.GetChartCellRect(0, first);
  chart.coordinate.GetChartCellRect(1, second);
  const int x0 = first.left + first.Width() / 2, x1 = second.left + second.Width() / 2;
  const int y1 = static_cast<int>(second.bottom - 50 * axis->GetPixelsPerValue());
  EXPECT_EQ(bmp.At(x0, first.bottom), kBar);
  EXPECT_EQ(bmp.At(x1 - 1, y1 - 1), kBar);  // inside the dot
  // Halfway between the two dots, a pixel that only the joining segment can colour.
  EXPECT_EQ(bmp.At((x0 + x1) / 2, (first.bottom + y1) / 2), kBar);
  // Above the first dot at the height of the second: the line slopes and does not step.
  EXPECT_EQ(bmp.At(x0, y1), kPaper);
}

TEST(PieChartObjectTest, SharesOfTheAbsoluteValues) {
  const struct {
    std::vector<double> values;
    std::vector<double> fractions;
  } cases[] = {{{1, 1, 2}, {0.25, 0.25, 0.5}}, {{-1, 3}, {0.25, 0.75}}, {{0, 0}, {}}, {{7}, {1}}, {{}, {}}};
  for (const auto& c : cases) {
    PieChartObject pie;
    // Cleared first, so the flag checked below must have been raised by SetPercentArray.
    pie.SetChanged(false);
    pie.SetPercentArray(c.values);
    EXPECT_TRUE(pie.IsChanged());
    // The count has to match before the loop indexes the fractions. Values that sum to 0 and an
    // empty list both give no fractions; -1 and 3 give 1/4 and 3/4.
    ASSERT_EQ(pie.GetFractions().size(), c.fractions.size()) << c.values.size();
    for (size_t i = 0; i < c.fractions.size(); ++i) EXPECT_DOUBLE_EQ(pie.GetFractions()[i], c.fractions[i]);
  }
}

// The box of dark (text) ink within a region; the pie's colours are light.
RECT LabelInk(const MemoryBitmap& bmp, const CRect& region) {
  // A pixel is dark when its three channels add up to less than 300. Palette colour 40 adds up to
  // 167 + 226 + 255 = 648, while an unpainted RGB(1, 2, 3) background would count as ink.
  return drawtest::InkBoxWhere(bmp, region,
                               [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; });
}

TEST(PieChartObjectTest, AWholePieIsACircleLabelledAboveTheCentre) {
  PieChartObject pie;
  pie.SetPercentArray({42});
  MemoryBitmap bmp(200, 200, kPaper);
  pie.Draw(drawtest::Cdc(bmp), CRect(0, 0, 200, 200));
  // Square (5, 5, 195, 195): radius 95, label radius 0.6 x 95 = 57.
  EXPECT_EQ(bmp.At(100, 150), ChartColors::Color(40));
  // 80 pixels left of the centre is inside the radius of 95; the next probe, 98 pixels out, is
  // beyond it.
  EXPECT_EQ(bmp.At(20, 100), ChartColors::Color(40));
  EXPECT_EQ(bmp.At(2, 100), kPaper);
  const RECT label = LabelInk(bmp, CRect(0, 0, 200, 200));
  EXPECT_NEAR((label.left + label.right) / 2.0, 100, 2);
  // The single slice is centred on the top, so its label is straight above the centre at about y =
  // 43.
  EXPECT_NEAR((label.top + label.bottom) / 2.0, 100 - 57, 2);
}

TEST(PieChartObjectTest, SlicesBelowOnePercentGetNoLabel) {
  PieChartObject pie;
  pie.SetPercentArray({0.5, 99.5});
  MemoryBitmap bmp(200, 200, kPaper);
  pie.Draw(drawtest::Cdc(bmp), CRect(0, 0, 200, 200));
  // The small slice is centred on the top; its label would sit at 0.8 x R.
  EXPECT_EQ(LabelInk(bmp, CRect(70, 10, 130, 40)).right, 0);
  EXPECT_GT(LabelInk(bmp, CRect(60, 130, 140, 175)).right, 0);  // 99.5% below the centre
  // The small slice spans 1.8 degrees, 0.9 to each side of the vertical. At 92 pixels from the
  // centre that is under 1.5 pixels either way, so the probe must be in the centre column and
  // close to the rim.
  EXPECT_EQ(bmp.At(100, 8), ChartColors::Color(40));
  EXPECT_EQ(bmp.At(100, 190), ChartColors::Color(41));
}

TEST(PieChartObjectTest, WithoutSharesOnlyTheTitleShows) {
  PieChartObject pie;
  pie.SetPercentArray({0, 0});
  pie.SetTitle(u"Allocation");
  // The dark start colour counts as label ink, so the title's box can begin below 170 only if Draw
  // has painted the whole rectangle with paper first.
  MemoryBitmap bmp(200, 200, RGB(1, 2, 3));
  pie.Draw(drawtest::Cdc(bmp), CRect(0, 0, 200, 200));
  const RECT title = LabelInk(bmp, CRect(0, 0, 200, 200));
  EXPECT_GT(title.top, 170);
  EXPECT_EQ(bmp.At(100, 100), kPaper);
}

TEST(ChartLegendObjectTest, OneRowOrNone) {
  ChartLegendObject legend;
  legend.AddLegend(u"Equity", RGB(255, 0, 0));
  legend.AddLegend(u"Bond", RGB(0, 0, 255));
  CRect rect(0, 10, 400, 100);
  // Places the entries and cuts the rectangle down to the height of one row; its top stays at 10.
  legend.ResetRect(rect);
  ASSERT_GT(rect.Height(), 6);
  const auto& entries = legend.GetEntries();
  EXPECT_EQ(entries[0].rect.left, 50);
  EXPECT_EQ(entries[1].rect.left, entries[0].rect.right + 10);
  EXPECT_EQ(entries[0].rect.top, 10);
  MemoryBitmap bmp(400, 100, RGB(1, 2, 3));
  legend.Draw(drawtest::Cdc(bmp), rect);
  // Two pixels in from an entry's left edge, at half the row height, lies its colour swatch.
  EXPECT_EQ(bmp.At(52, 10 + rect.Height() / 2), RGB(255, 0, 0));
  EXPECT_EQ(bmp.At(entries[1].rect.left + 2, 10 + rect.Height() / 2), RGB(0, 0, 255));

  legend.AddLegend(u"A long text that takes up most of the width", RGB(0, 255, 0));
  legend.AddLegend(u"And another long one that cannot fit beside it", RGB(0, 255, 0));
  // The earlier call shortened the rectangle, so it is set to full size again before the new
  // layout.
  rect = CRect(0, 10, 400, 100);
  legend.ResetRect(rect);
  EXPECT_EQ(rect.Height(), 0);
  // The first two entries had places from the earlier layout; these are cleared as well, so no
  // entry keeps an outdated position.
  for (const auto& entry : legend.GetEntries()) EXPECT_TRUE(entry.rect.IsRectEmpty());
  MemoryBitmap hidden(400, 100, RGB(1, 2, 3));
  // The rectangle is given a height on purpose: even with room to draw in, a legend without a row
  // only paints its background.
  legend.Draw(drawtest::Cdc(hidden), CRect(0, 10, 400, 40));
  EXPECT_EQ(LabelInk(hidden, CRect(0, 10, 400, 40)).right, 0);  // white, nothing on it
}

}  // namespace
