// The holdings page's bar charts: the table-backed data and its scale, the
// solid and hollow bar pairs by pixels, and the windows' legend, colours
// and axis titles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/table/NoValue.h"
#include "driver/tables/Table_Display.h"
#include "portfolio/windows/charts/BarChartObjects.h"
#include "portfolio/windows/charts/CAM_ChartWnd.h"
#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/chart/ChartContainer.h"
#include "widgets/chart/ChartLegendObject.h"
#include "widgets/chart/Title.h"
#include "widgets/tests/DrawTestSupport.h"

namespace Qn::AM::UI::BarChartsTest {
namespace {

using drawtest::kPaper;

struct Row {
  const char16_t* label;
  std::vector<double> values;
};

// Column 0 the labels, then `valueCols` double columns.
Qn::Core::Table_Display ChartTable(const std::vector<Row>& rows, int valueCols) {
  Qn::Core::Table_Display table;
  // The false gives the column one cell for each row; with true, as in the test of odd columns
  // below, one cell serves them all.
  table.AddCol(Qn::Core::dtype_val_string, false);
  for (int i = 0; i < valueCols; ++i) table.AddCol(Qn::Core::dtype_double, false);
  // Rows have to exist before SetCell can fill them. SetCell takes the column first and then the
  // row, and values[c] goes to column c + 1 because the labels occupy column 0.
  table.AddRow(static_cast<uint32_t>(rows.size()));
  for (uint32_t r = 0; r < rows.size(); ++r) {
    table.SetCell(0, r, CString(rows[r].label));
    for (uint32_t c = 0; c < rows[r].values.size(); ++c) table.SetCell(c + 1, r, rows[r].values[c]);
  }
  return table;
}

// Rows "0", "1", ... with values i + 1 and 2i + 1.
std::vector<Row> Categories(int count) {
  // Twelve labels, so count must not exceed 12. Row 3, for example, becomes label "3" with the
  // values 4 and 7.
  static const char16_t* const kLabels[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11"};
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back({kLabels[i], {double(i + 1), double(2 * i + 1)}});
  return rows;
}

TEST(AM_ChartDataTest, ValuesTextsAndLimitsStayInsideTheTable) {
  Qn::Core::Table_Display table = ChartTable({{u"甲", {1, -4}}, {u"乙", {7, 2}}, {u"丙", {-3, 9}}}, 2);
  AM_ChartData data;
  EXPECT_EQ(data.GetDataCount(), 0);  // no table yet
  EXPECT_EQ(data.GetDataString(0, 0), CString());
  data.SetTable(&table);
  EXPECT_EQ(data.GetDataCount(), 3);
  EXPECT_EQ(data.GetSerialCount(), 3);
  const struct {
    int item, series;
    // Series 0 reads the first value column just as series 1 does, so item 1 gives 7 for both. A
    // series or an item outside the table, such as series 3, item 3 or item -1, gives 0.
    double value;
  } values[] = {{1, 0, 7}, {1, 1, 7}, {1, 2, 2}, {1, 3, 0}, {3, 1, 0}, {-1, 1, 0}};
  for (const auto& c : values) {
    // Starts at -1 so that a call which leaves the value untouched does not pass for one that
    // answers 0.
    double value = -1;
    data.GetDataValue(c.item, value, c.series);
    EXPECT_EQ(value, c.value) << c.item << "," << c.series;
  }
  // Series -1 still yields the row's label, while a series past the last column yields an empty
  // string.
  EXPECT_EQ(data.GetDataString(1, -1), CString(u"乙"));
  EXPECT_EQ(data.GetDataString(1, 3), CString());
  const struct {
    int series, first, last;
    // A last row of -1 means up to the end. Other bounds are pulled into the table: -5..1 becomes
    // rows 0..1 with 1 and 7, and 9..99 becomes row 2 alone with -3. For the reversed range 2..0
    // just row 0 counts, which gives -4 in series 2.
    double low, high;
  } limits[] = {{1, 0, -1, -3, 7}, {2, 0, -1, -4, 9}, {1, -5, 1, 1, 7}, {1, 9, 99, -3, -3}, {2, 2, 0, -4, -4}};
  for (const auto& c : limits) {
    double low = 1, high = 1;
    data.GetDataLimits(low, high, c.series, c.first, c.last);
    EXPECT_EQ(low, c.low) << c.series << ":" << c.first << ".." << c.last;
    EXPECT_EQ(high, c.high) << c.series << ":" << c.first << ".." << c.last;
  }
  // A one-cell double column reads the same for every row; other types read 0.
  Qn::Core::Table_Display odd;
  odd.AddCol(Qn::Core::dtype_val_string, false);
  odd.AddCol(Qn::Core::dtype_double, true);
  odd.AddCol(Qn::Core::dtype_int4, false);
  odd.AddRow(2);
  // Row 0 is filled and row 1 is read below, which works because the column has a single cell.
  odd.SetCell(1, 0, 5.5);
  odd.SetCell(2, 1, int32_t{8});
  data.SetTable(&odd);
  double value = 0;
  data.GetDataValue(1, value, 1);
  EXPECT_EQ(value, 5.5);
  data.GetDataValue(1, value, 2);
  EXPECT_EQ(value, 0);
  // A cell without a value reads 0, so that it cannot stretch the scale.
  Qn::Core::Table_Display missing = ChartTable({{u"甲", {Qn::Core::NOVALUE_DOUBLE, 3}}, {u"乙", {2, 4}}}, 2);
  data.SetTable(&missing);
  data.GetDataValue(0, value, 1);
  EXPECT_EQ(value, 0);
  double low = 1, high = 1;
  data.GetDataLimits(low, high, 1, 0, -1);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 2);
}

TEST(AM_ChartCoordinateTest, TheScaleCoversOneOrBothValueColumns) {
  const struct {
    const char* name;
    std::vector<Row> rows;
    int valueCols;
    // Equal values would give a scale of zero height, so the top is set 100 above them: 30 becomes
    // 30..130. Otherwise the limits are the plain minimum and maximum, taken over both value
    // columns if there are two: 5, 10, -20 and 40 give -20..40.
    double low, high;
  } cases[] = {
      {"all equal", {{u"a", {30}}, {u"b", {30}}}, 1, 30, 130},
      {"column 2 counts with three columns", {{u"a", {5, -20}}, {u"b", {10, 40}}}, 2, -20, 40},
      {"column 2 ignored without it", {{u"a", {5}}, {u"b", {-10}}}, 1, -10, 5},
  };
  for (const auto& c : cases) {
    Qn::Core::Table_Display table = ChartTable(c.rows, c.valueCols);
    AM_ChartCoordinate coordinate;
    coordinate.GetChartData()->SetTable(&table);
    // The scale is computed from the table's current values, so the table has to be set first.
    coordinate.SetDataScale();
    EXPECT_EQ(coordinate.GetLeftAxis()->GetDataLow(), c.low) << c.name;
    EXPECT_EQ(coordinate.GetLeftAxis()->GetDataHigh(), c.high) << c.name;
  }
  // The titles are there from construction, before any table or scale is set.
  AM_ChartCoordinate fresh;
  const Title* title = fresh.GetLeftAxis()->GetTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetTitle(Title::TITLE_RIGHT), CString(u"单位:元"));
  EXPECT_EQ(title->GetTitle(Title::TITLE_CENTER), CString(u"盈亏"));
}

// A pair object over its table, laid out so that its cells are `cell`
// pixels wide (the axis labels take what the font needs, so the width is
// found by laying out twice).
struct PairChart {
  PairChart(const std::vector<Row>& rows, int cell) : table(ChartTable(rows, 2)) {
    object.GetCoordinate().GetChartData()->SetTable(&table);
    object.GetCoordinate().SetDataScale();
    const int count = static_cast<int>(rows.size());
    object.SetRect(CRect(0, 0, 600, 300));
    // The first layout shows how wide a cell gets at 600 pixels; the total then changes by the
    // difference times the number of cells. If two cells came out 280 wide and 100 is wanted, the
    // width becomes 600 - 180 * 2 = 240. This relies on the labels taking the same room in both
    // layouts.
    const int width = 600 + (cell - object.GetCoordinate().GetCellWidth()) * count;
    object.SetRect(CRect(0, 0, width, 300));
    // The near-black fill keeps places the chart did not paint from passing for paper.
    bmp = std::make_unique<MemoryBitmap>(width, 300, RGB(1, 2, 3));
    object.Draw(drawtest::Cdc(*bmp), CRect(0, 0, width, 300));
  }
  CRect Cell(int i) {
    CRect rect;
    object.GetCoordinate().GetChartCellRect(i, rect);
    return rect;
  }
  // Where colour `color` lies in cell i.
  RECT Ink(int i, COLORREF color) {
    // The colour has to match exactly. The box excludes its right and bottom edges, so right -
    // left is the width in pixels and the last coloured column is right - 1.
    return drawtest::InkBoxWhere(*bmp, Cell(i), [color](COLORREF c) { return c == color; });
  }
  // Declared before the object that keeps a pointer to it, so the table is built first and
  // destroyed last.
  Qn::Core::Table_Display table;
  TwoBar_ChartObject object;
  std::unique_ptr<MemoryBitmap> bmp;
};

TEST(TwoBar_ChartObjectTest, PairsAreAtMost80PixelsWideAndTheSecondIsHollow) {
  for (const int cell : {100, 60}) {
    PairChart chart({{u"a", {50, 80}}, {u"b", {30, 10}}}, cell);
    ASSERT_EQ(chart.Cell(0).Width(), cell);
    // The colour follows the row, not the bar: both bars of row 0 use colour 40, and both of row 1
    // use 41.
    const COLORREF color = ChartColors::Color(40);
    const RECT pair = chart.Ink(0, color);
    // The pair takes 80 percent of the cell and is centred in it: 80 of 100 pixels leave 10 on
    // each side, and 48 of 60 leave 6.
    const int inset = cell == 100 ? 10 : 6;
    EXPECT_EQ(pair.left, chart.Cell(0).left + inset) << cell;
    EXPECT_EQ(pair.right - pair.left, cell == 100 ? 80 : 48) << cell;
    const ValueAxis* axis = chart.object.GetCoordinate().GetLeftAxis();
    const int base = chart.object.GetCoordinate().GetBaseLine(*axis);
    const int mid = pair.left + (pair.right - pair.left) / 2;
    // DataToScreen measures upwards from the bottom of the plot, so it is subtracted to get a y
    // coordinate. The larger value, 80, belongs to the second bar, which therefore sets the top of
    // the pair's box.
    const int top2 = chart.Cell(0).bottom - axis->DataToScreen(80);
    EXPECT_EQ(pair.top, top2) << cell;
    // Bars above zero stop short of the base line. As the box excludes its bottom edge, the last
    // coloured row is base - 2, which is why the samples below are taken there.
    EXPECT_EQ(pair.bottom, base - 1) << cell;
    const MemoryBitmap& bmp = *chart.bmp;
    EXPECT_EQ(bmp.At(mid - 2, base - 2), color);   // the solid bar
    EXPECT_EQ(bmp.At(mid - 1, base - 2), kPaper);  // the gap between the bars
    EXPECT_EQ(bmp.At(mid + 1, base - 2), color);   // the hollow bar's sides ...
    EXPECT_EQ(bmp.At(pair.right - 1, base - 2), color);
    EXPECT_EQ(bmp.At(mid + 4, top2 + 2), color);   // ... and its top
    EXPECT_EQ(bmp.At(mid + 4, top2 + 3), kPaper);  // white inside, open at the bottom
    EXPECT_EQ(bmp.At(mid + 4, base - 2), kPaper);
    EXPECT_EQ(chart.Ink(1, ChartColors::Color(41)).right - chart.Ink(1, ChartColors::Color(41)).left,
              cell == 100 ? 80 : 48);
  }
}

TEST(TwoBar_ChartObjectTest, NegativeValuesHangBothBarsFromTheBaseLine) {
  // The hollow bar too hangs from the zero line, not from the plot's bottom.
  PairChart chart({{u"a", {-20, -30}}, {u"b", {60, 40}}}, 100);
  const ValueAxis* axis = chart.object.GetCoordinate().GetLeftAxis();
  const int base = chart.object.GetCoordinate().GetBaseLine(*axis);
  // Makes sure the zero line lies well above the bottom of the plot. If the two nearly met, a bar
  // hanging from the wrong one would go unnoticed.
  ASSERT_LT(base, chart.Cell(0).bottom - 20);
  const RECT pair = chart.Ink(0, ChartColors::Color(40));
  // Bars below zero begin on the base line itself, whereas those above zero end one pixel before
  // it.
  EXPECT_EQ(pair.top, base);
  EXPECT_EQ(pair.bottom, chart.Cell(0).bottom - axis->DataToScreen(-30));
  // Two pixels in from the left edge lies inside the solid bar, so the samples below follow the
  // value -20 and not the longer hollow bar of -30.
  const int solidLeft = pair.left + 2;
  EXPECT_EQ(chart.bmp->At(solidLeft, pair.top), ChartColors::Color(40));
  EXPECT_EQ(chart.bmp->At(solidLeft, chart.Cell(0).bottom - axis->DataToScreen(-20) - 1), ChartColors::Color(40));
  EXPECT_NE(chart.bmp->At(solidLeft, chart.Cell(0).bottom - axis->DataToScreen(-20) + 1), ChartColors::Color(40));
}

// A bar chart window with its tree in reach.
template <class Wnd>
class ProbeWnd : public Wnd {
 public:
  // A visible popup without a parent, so that it really paints. The this-> here and below is
  // required because the base class is a template parameter, whose members are not found by plain
  // name.
  explicit ProbeWnd(int width) : m_width(width) {
    this->CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, width, kHeight, nullptr, nullptr);
  }
  // Destroys the window while the chart class is still whole, so the messages sent during the
  // teardown still reach its handlers.
  ~ProbeWnd() override { this->DestroyWindow(); }
  AM_ChartCoordinate& Coordinate() { return this->m_chart->GetCoordinate(); }
  const ChartLegendObject& Legend() const { return *this->m_legend; }
  int LegendHeight() const { return this->m_root->GetTopAreaWidth(); }
  CRect Cell(int i) {
    CRect rect;
    Coordinate().GetChartCellRect(i, rect);
    return rect;
  }
  // The window as it paints itself now.
  std::unique_ptr<MemoryBitmap> Painted() {
    ::InvalidateRect(this->m_hWnd, nullptr, FALSE);
    ::UpdateWindow(this->m_hWnd);
    // The window is up to date at this point: UpdateWindow paints before it returns, but only if
    // something is invalid, hence the invalidation before it. The bitmap has the window's own
    // size, so cell coordinates apply to it unchanged.
    auto bmp = std::make_unique<MemoryBitmap>(m_width, kHeight, RGB(1, 2, 3));
    HDC dc = ::GetDC(this->m_hWnd);
    ::BitBlt(*bmp, 0, 0, m_width, kHeight, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(this->m_hWnd, dc);
    return bmp;
  }
  static constexpr int kHeight = 300;

 private:
  int m_width;
};

bool IsColor(const MemoryBitmap& bmp, const CRect& area, COLORREF color) {
  // The right edge of the box is exclusive, so a match has it at 1 or more, and 0 means that the
  // colour was not found.
  return drawtest::InkBoxWhere(bmp, area, [color](COLORREF c) { return c == color; }).right != 0;
}

TEST(CAM_ChartWndTest, ElevenCategoriesRepeatTheFirstColourInBarsAndLegend) {
  ProbeWnd<CAM_ChartWnd> wnd(900);
  Qn::Core::Table_Display table = ChartTable(Categories(11), 1);
  wnd.SetData(table, u"已实现盈亏", 0);
  const auto& entries = wnd.Legend().GetEntries();
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[3].text, CString(u"3"));
  EXPECT_EQ(entries[10].text, CString(u"10"));
  // Colours run from 40 to 49 and then start over: category 9 gets 49, and category 10 gets 40
  // again. The bars checked below have to follow the same cycle as the legend, or the legend would
  // name the wrong bar.
  EXPECT_EQ(entries[9].color, ChartColors::Color(49));
  EXPECT_EQ(entries[10].color, ChartColors::Color(40));
  // The legend has been given its room by SetData alone; the test sends no resize.
  EXPECT_GT(wnd.LegendHeight(), 0);
  const auto bmp = wnd.Painted();
  EXPECT_TRUE(IsColor(*bmp, wnd.Cell(9), ChartColors::Color(49)));
  EXPECT_TRUE(IsColor(*bmp, wnd.Cell(10), ChartColors::Color(40)));
  EXPECT_TRUE(IsColor(*bmp, CRect(0, 0, 900, wnd.LegendHeight()), ChartColors::Color(49)));  // a swatch
}

TEST(CAM_ChartWndTest, ANegativeBarHangsFromTheBaseLine) {
  ProbeWnd<CAM_ChartWnd> wnd(500);
  Qn::Core::Table_Display table = ChartTable({{u"a", {-40}}, {u"b", {100}}}, 1);
  wnd.SetData(table, u"浮动盈亏", 2);
  const auto bmp = wnd.Painted();
  const ValueAxis* axis = wnd.Coordinate().GetLeftAxis();
  const int base = wnd.Coordinate().GetBaseLine(*axis);
  // Cell 0 holds the negative value, whose bar starts on the base line and reaches down to -40.
  // The positive one in cell 1 ends a pixel above the line, the same rule as for the bar pairs.
  const RECT down = drawtest::InkBoxWhere(*bmp, wnd.Cell(0), [](COLORREF c) { return c == ChartColors::Color(40); });
  EXPECT_EQ(down.top, base);
  EXPECT_EQ(down.bottom, wnd.Cell(0).bottom - axis->DataToScreen(-40));
  const RECT up = drawtest::InkBoxWhere(*bmp, wnd.Cell(1), [](COLORREF c) { return c == ChartColors::Color(41); });
  EXPECT_EQ(up.bottom, base - 1);
}

TEST(CAM_ChartWndTest, TheValueAxisNamesTheUnitAndTheTitle) {
  const struct {
    // Code 2 shows 万元, 4 shows 亿元 and 0 shows 元; 5 also shows 元.
    int unit;
    const char16_t* text;
  } cases[] = {{2, u"单位:万元"}, {0, u"单位:元"}, {5, u"单位:元"}, {4, u"单位:亿元"}};
  // One window serves all cases, so each SetData has to replace the unit and title left by the one
  // before, as when 0 follows 2.
  ProbeWnd<CAM_ChartWnd> wnd(500);
  for (const auto& c : cases) {
    Qn::Core::Table_Display table = ChartTable({{u"a", {1}}}, 1);
    wnd.SetData(table, u"浮动盈亏", c.unit);
    const Title* title = wnd.Coordinate().GetLeftAxis()->GetTitle();
    EXPECT_EQ(title->GetTitle(Title::TITLE_RIGHT), CString(c.text)) << c.unit;
    EXPECT_EQ(title->GetTitle(Title::TITLE_CENTER), CString(u"浮动盈亏")) << c.unit;
    EXPECT_EQ(title->GetTitle(Title::TITLE_LEFT), CString()) << c.unit;
  }
}

TEST(CAM_TwoBarChartWndTest, WithoutASecondValueColumnOnlyAxesAndLegendShow) {
  ProbeWnd<CAM_TwoBarChartWnd> wnd(500);
  Qn::Core::Table_Display table = ChartTable({{u"a", {5}}, {u"b", {9}}}, 1);
  wnd.SetData(table, u"摊薄成本/市值", 0);
  EXPECT_EQ(wnd.Legend().GetEntries().size(), 2u);
  const auto bmp = wnd.Painted();
  // Spans both cells but not the legend, whose swatches use the same colours and would otherwise
  // be taken for bars.
  const CRect plot(wnd.Cell(0).left, wnd.Cell(0).top, wnd.Cell(1).right, wnd.Cell(1).bottom);
  // The first value is present, yet its solid bar is missing too: a pair is drawn whole or not at
  // all.
  EXPECT_FALSE(IsColor(*bmp, plot, ChartColors::Color(40)));
  EXPECT_FALSE(IsColor(*bmp, plot, ChartColors::Color(41)));
  EXPECT_EQ(bmp->At(plot.left, plot.top + 5), RGB(0, 0, 0));  // the value axis
  EXPECT_TRUE(IsColor(*bmp, CRect(0, 0, 500, wnd.LegendHeight()), ChartColors::Color(41)));
}

TEST(CAM_TwoBarChartWndTest, NewRowsGetNewCellsWithoutAResize) {
  // The cells follow the row count through the resize that SetData sends itself.
  ProbeWnd<CAM_TwoBarChartWnd> wnd(700);
  Qn::Core::Table_Display many = ChartTable(Categories(6), 2);
  wnd.SetData(many, u"摊薄成本价/市价", 0);
  const int sixth = wnd.Cell(0).Width();
  Qn::Core::Table_Display two = ChartTable(Categories(2), 2);
  wnd.SetData(two, u"摊薄成本价/市价", 0);
  const int cell = wnd.Cell(1).Width();
  // Going from six cells to two should make each about three times as wide. Asking for more than
  // twice leaves room for axis labels of a different width.
  EXPECT_GT(cell, 2 * sixth);
  const auto bmp = wnd.Painted();
  const RECT pair = drawtest::InkBoxWhere(*bmp, wnd.Cell(1), [](COLORREF c) { return c == ChartColors::Color(41); });
  // The inset is a whole number on each side, so an odd cell gives its spare pixel to the pair:
  // 300 leaves 110 twice and a pair of 80, while 301 also leaves 110 twice and a pair of 81.
  EXPECT_EQ(pair.right - pair.left, cell - (cell - 80) / 2 * 2);  // 80, or 81 in an odd cell
}

}  // namespace
}  // namespace Qn::AM::UI::BarChartsTest
