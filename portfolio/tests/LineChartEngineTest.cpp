// The line chart engine: geometry and zoom by independent arithmetic, the
// visible range through scrolling and zooming, the date texts, the date
// labels, hit-testing and the cross-hair by pixels of a memory bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"
#include "portfolio/windows/charts/CAM_LineChart.h"
#include "portfolio/windows/charts/Tech_1DimData.h"
#include "widgets/draw/MemDC.h"

namespace Qn::AM::Testing {
namespace {

using UI::CAM_LineChart;
using UI::LINE_CHART_DATA;
using UI::WIDTHINFO;

// Day i of a run of 28-day months from January 2020: always a calendar day.
int32_t DateOf(int i) { return 20200000 + (1 + i / 28) * 100 + 1 + i % 28; }

// At level 6 a 960-pixel plot holds (960 - 142) / 27 = 30 items.
constexpr int kWidth = 960;
constexpr int kHeight = 400;

// A chart of `items` dates with values 1, 2, 3, ... laid out in a window
// of the given size.
struct Chart {
  explicit Chart(int items, int width = kWidth) : chart(&drawer) {
    for (int i = 0; i < items; ++i) {
      LINE_CHART_DATA item(DateOf(i), 1);
      item.values[0] = i + 1;
      chart.Source().Add(item);
    }
    chart.Layout(CRect(0, 0, width, kHeight));
  }
  std::pair<int, int> Range() { return {chart.Geometry().firstVisible, chart.Geometry().lastVisible}; }

  UI::Tech_1DimData drawer;
  CAM_LineChart chart;
};

// Narrows a fresh geometry `steps` times: 6 - level steps reach a level,
// c - 1 more past level 0 reach compression c.
WIDTHINFO Narrowed(int steps) {
  WIDTHINFO g;
  for (int i = 0; i < steps; ++i) g.Narrow();
  return g;
}

TEST(LineChartEngineTest, GeometryFollowsTheItemWidthAndCompression) {
  struct Row {
    int narrowSteps;
    int plotWidth, visible;
    int x, index;         // IndexAt
    int offset, centreX;  // XOfIndex(first + offset), area.left 3, first 10
  };
  // w = body + 2 gaps; x of an item = floor(offset * w / c) + body / 2 + 3 + 70 + 1 + gap.
  const Row rows[] = {
      {0, 960, 30, 71, 0, 0, 0 + 8 + 74 + 5},           // level 6: 27 pixels
      {0, 960, 30, 70, -1, 1, 27 + 8 + 74 + 5},         // left of the plot
      {0, 960, 30, 71 + 27, 1, 2, 54 + 8 + 74 + 5},     // next item
      {0, 142 + 26, 0, 71 + 26, 0, 0, 0 + 8 + 74 + 5},  // too narrow for one item
      {0, 142 + 27, 1, 71, 0, 0, 0 + 8 + 74 + 5},
      {3, 960, 818 / 9, 71 + 18, 2, 2, 18 + 2 + 74 + 2},  // level 3: 9 pixels
      {6, 960, 818, 71 + 5, 5, 5, 5 + 0 + 74 + 0},        // level 0: 1 pixel
      {8, 960, 818 * 3, 71 + 10, 30, 7, 7 / 3 + 74},      // compression 3
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "steps " << row.narrowSteps << " width " << row.plotWidth << " x " << row.x);
    WIDTHINFO g = Narrowed(row.narrowSteps);
    g.area = CRect(3, 0, 3 + row.plotWidth, 100);
    g.firstVisible = 10;
    g.lastVisible = 10 + row.offset;
    EXPECT_EQ(g.VisibleCount(row.plotWidth), row.visible);
    EXPECT_EQ(g.IndexAt(row.x), row.index);
    EXPECT_EQ(g.XOfIndex(10 + row.offset), row.centreX);
    EXPECT_EQ(g.XOfIndex(9), -1);
    EXPECT_EQ(g.XOfIndex(11 + row.offset), -1);
  }
  WIDTHINFO flat;
  flat.itemWidth = 0;  // never made by zooming, but must not divide by zero
  EXPECT_EQ(flat.VisibleCount(960), 0);
  EXPECT_EQ(flat.IndexAt(200), -1);
}

TEST(LineChartEngineTest, ScrollingKeepsThePlotFull) {
  struct Row {
    const char* what;
    int start;  // ShowFrom(start) first
    bool (*move)(CAM_LineChart&);
    std::pair<int, int> range;
  };
  const Row rows[] = {
      {"end", 0, [](CAM_LineChart& c) { return c.ShowEnd(-1); }, {70, 99}},
      {"end past the data", 0, [](CAM_LineChart& c) { return c.ShowEnd(200); }, {70, 99}},
      {"end at 50", 0, [](CAM_LineChart& c) { return c.ShowEnd(50); }, {21, 50}},
      {"from -5", 40, [](CAM_LineChart& c) { return c.ShowFrom(-5); }, {0, 29}},
      {"from 95", 0, [](CAM_LineChart& c) { return c.ShowFrom(95); }, {70, 99}},
      {"page right stops at the end", 60, [](CAM_LineChart& c) { return c.PageRight(); }, {70, 99}},
      {"page left", 60, [](CAM_LineChart& c) { return c.PageLeft(); }, {30, 59}},
      {"page left stops at the start", 10, [](CAM_LineChart& c) { return c.PageLeft(); }, {0, 29}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Chart chart(100);
    ASSERT_EQ(chart.chart.VisibleCount(), 30);
    ASSERT_EQ(chart.Range(), std::make_pair(70, 99));  // the layout shows the newest items
    chart.chart.ShowFrom(row.start);
    EXPECT_TRUE(row.move(chart.chart));
    EXPECT_EQ(chart.Range(), row.range);
  }
  Chart few(10);
  EXPECT_TRUE(few.chart.ShowFrom(3));
  EXPECT_EQ(few.Range(), std::make_pair(0, 9));

  Chart empty(0);
  Chart narrow(100, 142 + 26);
  for (Chart* chart : {&empty, &narrow}) {
    EXPECT_FALSE(chart->chart.ShowEnd(-1));
    EXPECT_FALSE(chart->chart.ShowFrom(0));
    EXPECT_FALSE(chart->chart.PageRight());
    EXPECT_FALSE(chart->chart.ZoomIn());
    EXPECT_FALSE(chart->chart.ZoomOut());
    EXPECT_EQ(chart->Range(), std::make_pair(-1, -1));
  }
}

TEST(LineChartEngineTest, ZoomStopsAtTheWidestLevelAndCompressesPastTheNarrowest) {
  Chart chart(2000);
  WIDTHINFO& g = chart.chart.Geometry();
  EXPECT_TRUE(chart.chart.ZoomIn());
  EXPECT_EQ(g.widthLevel, 7);
  EXPECT_EQ(g.itemWidth, 39.0);
  EXPECT_FALSE(chart.chart.ZoomIn());
  EXPECT_EQ(g.widthLevel, 7);
  EXPECT_EQ(g.compression, 1);

  while (g.widthLevel > 0) ASSERT_TRUE(chart.chart.ZoomOut());
  EXPECT_EQ(chart.chart.VisibleCount(), 818);
  EXPECT_TRUE(chart.chart.ZoomOut());
  EXPECT_EQ(g.compression, 2);
  EXPECT_EQ(chart.chart.VisibleCount(), 2 * 818);
  EXPECT_EQ(chart.Range(), std::make_pair(1999 - 1636 + 1, 1999));
  EXPECT_TRUE(chart.chart.ZoomOut());  // 2,454 items now fit the 2,000
  EXPECT_EQ(chart.Range(), std::make_pair(0, 1999));
  EXPECT_FALSE(chart.chart.ZoomOut());
  EXPECT_TRUE(chart.chart.ZoomIn());
  EXPECT_EQ(g.compression, 2);

  // Narrowing from the start keeps the start when the wider view reaches past it.
  Chart start(40);
  start.chart.ShowFrom(0);
  EXPECT_TRUE(start.chart.ZoomOut());
  EXPECT_EQ(start.Range(), std::make_pair(0, 39));
}

TEST(LineChartEngineTest, TheScaleRunsFromTheFirstVisibleItemToTheEndOfTheData) {
  Chart chart(100);  // values 1 to 100
  const UI::Tech_1DimData& drawer = chart.drawer;
  EXPECT_EQ(std::make_pair(drawer.GetMin(), drawer.GetMax()), std::make_pair(71.0, 100.0));
  chart.chart.ShowFrom(0);  // shows 1 to 30, scaled for 1 to 100
  EXPECT_EQ(std::make_pair(drawer.GetMin(), drawer.GetMax()), std::make_pair(1.0, 100.0));
  CString left, right;
  ASSERT_TRUE(chart.drawer.GetValueLabels(0.5, left, right));
  EXPECT_EQ(left, CString(u"50.50"));
  Chart empty(0);
  EXPECT_FALSE(empty.drawer.GetValueLabels(0.5, left, right));
}

TEST(LineChartEngineTest, DatesThatAreNoCalendarDayShowMinusOne) {
  const struct {
    int32_t date;
    const char16_t* text;
    const char16_t* weekday;
  } rows[] = {
      {20090722, u"09-07-22", u"三"}, {20240229, u"24-02-29", u"四"}, {19991231, u"99-12-31", u"五"},
      {20090231, u"-1--1--1", u""},   {20231301, u"-1--1--1", u""},   {0, u"-1--1--1", u""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date);
    EXPECT_EQ(CAM_LineChart::DateText(row.date), CString(row.text));
    EXPECT_EQ(CAM_LineChart::WeekdayText(row.date), CString(row.weekday));
  }
}

// A chart drawn into a black bitmap of its window's size.
struct Drawn {
  Drawn(Chart& chart, int width) : bitmap(width, kHeight, RGB(0, 0, 0)) {
    chart.chart.Draw(CDC::FromHandle(bitmap), CRect(0, 0, width, kHeight));
  }
  // The x of every pixel of the colour in row y.
  std::vector<int> Where(int y, int width, COLORREF color) const {
    std::vector<int> xs;
    for (int x = 0; x < width; ++x)
      if (bitmap.At(x, y) == color) xs.push_back(x);
    return xs;
  }
  MemoryBitmap bitmap;
};

TEST(LineChartEngineTest, DateLabelsTakeAtMostFiveIntervals) {
  const int label = Qn::UI::MemDC::GetTextSize(u"00-00-00", UI::LineChartStyle().font).cx;
  ASSERT_GT(label, 0);
  struct Row {
    int labelsOfRoom;  // room of the band in labels, plus half a label
    int intervals;     // 0: one label only
  };
  for (const Row row : {Row{7, 5}, Row{4, 4}, Row{3, 3}, Row{2, 1}, Row{1, 0}}) {
    SCOPED_TRACE(row.labelsOfRoom);
    const int room = row.labelsOfRoom * label + label / 2;
    const int width = room + 4 + 70 + 60;  // the band less its insets, inside the margins
    Chart chart(100, width);
    WIDTHINFO& g = chart.chart.Geometry();
    while (g.widthLevel > 0) g.Narrow();  // every width has visible items
    chart.chart.ShowEnd(-1);
    Drawn drawn(chart, width);
    const CRect first = chart.chart.FirstDateLabel();
    const CRect last = chart.chart.LastDateLabel();
    EXPECT_EQ(first, CRect(72, first.top, 72 + label, first.bottom));
    if (row.intervals == 0) {
      EXPECT_TRUE(last.IsRectEmpty());
      continue;
    }
    EXPECT_EQ(last, CRect(72 + room - label, first.top, 72 + room, first.bottom));
    // Ticks in the frame colour above the middle labels, between the band's edges.
    const int step = room / row.intervals;
    std::vector<int> ticks = {0, 70};  // the chart's left edge, the band's
    if (row.intervals > 1)
      for (int j = 1; j < row.intervals; ++j) ticks.push_back(72 + j * step);
    ticks.push_back(width - 60 - 1);
    const int bandTop = chart.chart.DateStripRect().top - chart.chart.Style().textHeight / 2;
    EXPECT_EQ(drawn.Where(bandTop + 1, width, chart.chart.Style().frame), ticks);
  }
  Chart tooNarrow(100, label - 1 + 4 + 130);
  while (tooNarrow.chart.Geometry().widthLevel > 0) tooNarrow.chart.Geometry().Narrow();
  tooNarrow.chart.ShowEnd(-1);
  ASSERT_GT(tooNarrow.chart.VisibleCount(), 0);
  Drawn drawn(tooNarrow, label - 1 + 134);
  EXPECT_TRUE(tooNarrow.chart.FirstDateLabel().IsRectEmpty());
  EXPECT_TRUE(tooNarrow.chart.LastDateLabel().IsRectEmpty());
  // Narrower than the margins: the boxes turn inside out and must not be filled.
  Chart tiny(100, 40);
  Drawn tinyDrawn(tiny, 60);
  EXPECT_EQ(tinyDrawn.Where(kHeight / 2, 60, tiny.chart.Style().frame), std::vector<int>{0});
}

TEST(LineChartEngineTest, HitTestNamesTheItemAndTheArea) {
  Chart chart(100);
  Drawn drawn(chart, kWidth);  // places the date labels
  const CRect plot = chart.chart.PlotRect();
  const CRect first = chart.chart.FirstDateLabel();
  const CRect last = chart.chart.LastDateLabel();
  const int h = chart.chart.Style().textHeight;
  const struct {
    const char* what;
    int x, y;
    int item, area, part;
  } rows[] = {
      {"first item", 71, 100, 70, 3, 1},
      {"third item", 71 + 2 * 27, 100, 72, 3, 1},
      {"legend strip", 71, plot.top + h - 1, 70, 3, 0},
      {"left margin", 70, 100, -1, 3, -1},
      {"right margin", kWidth - 10, 100, 99, 3, -1},
      {"first date label", first.left + 1, first.top + 1, -1, 4, 0},
      {"last date label", last.left + 1, last.top + 1, -1, 4, 1},
      {"below the window", 71 + 27, kHeight + 5, 71, -1, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    int area = 0, part = 0;
    EXPECT_EQ(chart.chart.HitTest(row.x, row.y, area, part), row.item);
    EXPECT_EQ(area, row.area);
    EXPECT_EQ(part, row.part);
  }
}

// Pixels of the cross-hair colour inside the value box, where no text is
// drawn whose smoothing could give the same grey.
int CrossHairPixels(const Drawn& drawn, Chart& chart) {
  const CRect plot = chart.chart.PlotRect();
  const int h = chart.chart.Style().textHeight;
  int found = 0;
  for (int y = plot.top + 2 * h; y < plot.bottom - h / 2; ++y)
    for (int x = plot.left + 71; x < plot.right - 61; ++x) found += drawn.bitmap.At(x, y) == chart.chart.Style().crossHair;
  return found;
}

TEST(LineChartEngineTest, TheCrossHairFollowsOnlyAVisibleCursor) {
  Chart chart(100);
  WIDTHINFO& g = chart.chart.Geometry();
  const UI::LineChartStyle& style = chart.chart.Style();
  const int y = 200;
  chart.chart.SetMousePoint(CPoint(300, y));
  g.cursor = 80;
  {
    Drawn drawn(chart, kWidth);
    const int x = g.XOfIndex(80);
    EXPECT_EQ(drawn.bitmap.At(x, 100), style.crossHair);
    // The horizontal line across the box, and the value boxes in both margins.
    EXPECT_EQ(drawn.bitmap.At(150, y), style.crossHair);
    EXPECT_EQ(drawn.bitmap.At(2, y), style.infoBox);
    EXPECT_EQ(drawn.bitmap.At(kWidth - 2, y), style.infoBox);
  }
  for (int cursor : {-1, 10}) {
    SCOPED_TRACE(cursor);
    g.cursor = cursor;
    Drawn drawn(chart, kWidth);
    EXPECT_EQ(CrossHairPixels(drawn, chart), 0);
  }
  g.cursor = 80;
  chart.chart.SetShowCursor(false);
  Drawn hidden(chart, kWidth);
  EXPECT_EQ(CrossHairPixels(hidden, chart), 0);
}

}  // namespace
}  // namespace Qn::AM::Testing
