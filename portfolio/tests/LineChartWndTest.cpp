// The portfolio's line chart windows on the headless screen: how a table
// becomes series (percent mode and its fallbacks), the keys and the wheel,
// a one-row chart's point and label colours, mouse tracking that waits for
// an active frame, and the right button passed to the parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "core/table/NoValue.h"
#include "driver/tables/Table_Display.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ControlMessages.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/charts/CLineChartWnd.h"
#include "portfolio/windows/charts/CMultiLineChartWnd.h"
#include "portfolio/windows/charts/LineChartStyle.h"

namespace Qn::AM::Testing {
namespace {

using UI::LineChartStyle;

// A top-level window holding a chart whose chart rectangle is 960 x 400 (30
// items at the start level), recording the right button ups it is posted.
template <class Wnd>
struct Host : CWnd {
  // The host must exist before the chart, which is its child. The chart window is 966 x 406
  // because its chart rectangle lies 3 pixels inside each edge, leaving 960 x 400. The host ends
  // up active, since the chart ignores mouse moves while its frame is not.
  Host() {
    CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 50, 1000, 500, nullptr, nullptr);
    chart.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 966, 406), this, 1);
    SetActiveWindow();
  }
  // The body runs before the members are destroyed, so both windows go, child first, while the
  // chart object they belong to still exists.
  ~Host() override {
    chart.DestroyWindow();
    DestroyWindow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The message is recorded and still passed on, so default handling is unchanged.
    if (message == WM_RBUTTONUP) rightUps.emplace_back(message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  UI::WIDTHINFO& Geometry() { return chart.GetChart().Geometry(); }
  // First visible item, last visible item and cursor, in that order; a cursor of -1 means no item.
  std::tuple<int, int, int> View() { return {Geometry().firstVisible, Geometry().lastVisible, Geometry().cursor}; }
  // Whether the chart asked to be painted since the last call.
  bool Repainted() {
    // The pending update area is read before UpdateWindow paints it away. That leaves nothing
    // pending, so the next call reports only what was asked for in between.
    const bool invalid = ::GetUpdateRect(chart.m_hWnd, nullptr, FALSE) != 0;
    chart.UpdateWindow();
    return invalid;
  }

  Wnd chart;
  std::vector<Notice> rightUps;
};

// Dates from 2 January 2024 in column 0, then one value column per series,
// titled 甲, 乙, 丙, ...
Qn::Core::Table_Display LineChartTable(const std::vector<std::vector<double>>& series) {
  Qn::Core::Table_Display table;
  table.AddCol(Qn::Core::dtype_int4, false);
  for (size_t i = 0; i < series.size(); ++i) {
    table.AddCol(Qn::Core::dtype_double, false);
    // The string holds ten titles, so a caller may pass ten series at most.
    table.SetTitle(static_cast<uint32_t>(i + 1), CString(std::u16string(1, u"甲乙丙丁戊己庚辛壬癸"[i])));
  }
  // The first series sets the number of rows; the others must be at least as long, as they are
  // read up to the same row.
  const size_t rows = series.empty() ? 0 : series[0].size();
  table.AddRow(static_cast<uint32_t>(rows));
  for (size_t row = 0; row < rows; ++row) {
    // The days run from 2 to 29 January and then start again: row 27 is 20240129 and row 28 is
    // 20240102 once more. Each is a real calendar day, but longer tables repeat dates.
    table.SetCell(0, static_cast<uint32_t>(row), static_cast<int32_t>(20240102 + row % 28));
    for (size_t col = 0; col < series.size(); ++col)
      table.SetCell(static_cast<uint32_t>(col + 1), static_cast<uint32_t>(row), series[col][row]);
  }
  return table;
}

std::vector<CString> LegendTexts(const UI::TechChartBase& drawer) {
  std::vector<CString> texts;
  for (const auto& legend : drawer.GetLegends()) texts.push_back(legend.text);
  return texts;
}

// Pixels of the colour in the client rectangle's columns [left, right),
// from row top down.
int CountColour(const Image& image, int left, int right, COLORREF colour, int top = 0) {
  int found = 0;
  for (int y = top; y < image.height; ++y)
    for (int x = left; x < right; ++x) found += image.At(x, y) == colour;
  return found;
}

// Percent mode needs more than one value column and a first value above zero in each. Item 1 of
// the first case is then (1.5 - 1.0) / 1.0 = 0.5 and (3.5 - 2.0) / 2.0 = 0.75. In the other cases
// the raw values of the first column are charted under one legend made of title and unit.
TEST(LineChartWndTest, SeveralColumnsAreDrawnAsPercentChangeFromTheFirstRow) {
  const struct {
    const char* what;
    std::vector<std::vector<double>> series;
    bool percent;
    std::vector<double> secondRow;  // the values of item 1
    std::vector<CString> legends;
    const char16_t* bottomLabel;  // the value text at the range's minimum
  } rows[] = {
      {"two series", {{1.0, 1.5}, {2.0, 3.5}}, true, {0.5, 0.75}, {u"1甲", u"2乙"}, u"0.00%"},
      {"a zero base", {{0.0, 1.5}, {2.0, 3.5}}, false, {1.5, 0}, {u"净值 单位：元"}, u"0.0000"},
      {"a negative base", {{1.0, 1.5}, {-2.0, 3.5}}, false, {1.5, 0}, {u"净值 单位：元"}, u"1.0000"},
      {"one column", {{2.25, 1.5}}, false, {1.5}, {u"净值 单位：元"}, u"1.5000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Host<UI::CMultiLineChartWnd> host;
    ASSERT_TRUE(host.chart.SetData(LineChartTable(row.series), u"净值", u"元"));
    EXPECT_EQ(host.chart.IsPercent(), row.percent);
    EXPECT_EQ(host.chart.GetDrawer().IsPercent(), row.percent);
    const UI::CLineChartDataSource& source = host.chart.GetChart().Source();
    ASSERT_EQ(source.Count(), 2);
    EXPECT_EQ(source.DateAt(1), 20240103);
    // The count follows the table's columns even when percent mode is refused; the second series
    // then reads as 0, not as the table's 3.5.
    EXPECT_EQ(source.SeriesCount(), static_cast<int>(row.series.size()));
    for (size_t s = 0; s < row.secondRow.size(); ++s) {
      EXPECT_DOUBLE_EQ(source.ValueAt(1, static_cast<int>(s)), row.secondRow[s]);
      if (row.percent) {
        EXPECT_DOUBLE_EQ(source.ValueAt(0, static_cast<int>(s)), 0.0);
      }
    }
    EXPECT_EQ(LegendTexts(host.chart.GetDrawer()), row.legends);
    // The format stays at four decimals in percent mode too, although the labels there show two
    // decimals and a percent sign.
    EXPECT_EQ(host.chart.GetDrawer().GetValueFormat(), CString(u"%.4f"));
    CString left, right;
    // Position 0.0 is the bottom of the scale, the smallest value charted: 1.5 for the single
    // column 2.25, 1.5.
    ASSERT_TRUE(host.chart.GetDrawer().GetValueLabels(0.0, left, right));
    EXPECT_EQ(left, CString(row.bottomLabel));
    EXPECT_EQ(right, left);
    // The second series is drawn in percent mode only (below the legend strip).
    host.chart.Invalidate(FALSE);
    host.chart.UpdateWindow();
    // Legends carry the series colours as well, so a count from the top row could find the second
    // colour in its legend even with no line drawn.
    const int belowLegend = 3 + 3 + 2 * host.chart.GetChart().Style().textHeight;
    EXPECT_EQ(CountColour(CaptureClient(host.chart.m_hWnd), 0, 966, LineChartStyle::kSeriesColors[1], belowLegend) > 0,
              row.percent);
  }
}

// The charts read cells through their display text, so a money column at
// two decimals gave 0.12 for 0.123456 and no sound number for 12,345.678,
// whose text groups the thousands.
TEST(LineChartWndTest, ChartsTakeTheValuesNotTheirDisplayText) {
  // A cell without a value is charted as 0, which is why the third entry differs between the two
  // lists.
  const std::vector<double> values = {0.123456, 12345.678, Qn::Core::NOVALUE_DOUBLE, 20000000.5};
  const std::vector<double> charted = {0.123456, 12345.678, 0, 20000000.5};
  // Both columns hold the same values with a first value above zero, so the multi chart goes into
  // percent mode while the single chart keeps the plain values.
  Qn::Core::Table_Display table = LineChartTable({values, values});
  for (const uint32_t col : {1u, 2u}) {
    table.SetFormatStyle(col, Qn::Core::FORMAT_STYLE_MONEY);
    table.SetPrecise(col, 2);
  }
  CString shown;
  table.GetCellString(1, 1, shown);
  ASSERT_EQ(shown, CString(u"12,345.68")) << "the fixture shows rounded, grouped text";

  Host<UI::CLineChartWnd> single;
  ASSERT_TRUE(single.chart.SetData(table, u"资产变化", u"元"));
  Host<UI::CMultiLineChartWnd> multi;
  ASSERT_TRUE(multi.chart.SetData(table, u"净值", u"元"));
  ASSERT_TRUE(multi.chart.IsPercent());
  for (int item = 0; item < static_cast<int>(values.size()); ++item) {
    SCOPED_TRACE(item);
    EXPECT_DOUBLE_EQ(single.chart.GetChart().Source().ValueAt(item, 0), charted[static_cast<size_t>(item)]);
    // The change is taken from the unrounded first value. For the cell without a value it is (0 -
    // 0.123456) / 0.123456 = -1, a fall of 100%.
    EXPECT_DOUBLE_EQ(multi.chart.GetChart().Source().ValueAt(item, 1),
                     (charted[static_cast<size_t>(item)] - values[0]) / values[0]);
  }
}

TEST(LineChartWndTest, SeriesPastTheEighthTakeTheColoursAgain) {
  Host<UI::CMultiLineChartWnd> host;
  ASSERT_TRUE(host.chart.SetData(LineChartTable(std::vector<std::vector<double>>(10, {1.0})), u"净值", u"元"));
  const auto& legends = host.chart.GetDrawer().GetLegends();
  ASSERT_EQ(legends.size(), 10u);
  // There are eight colours, so index 8 takes colour 0 again and index 9 colour 1.
  EXPECT_EQ(legends[8].color, LineChartStyle::kSeriesColors[0]);
  EXPECT_EQ(legends[9].color, LineChartStyle::kSeriesColors[1]);
}

TEST(LineChartWndTest, SetDataRefusesIncompleteInputAndKeepsTheChart) {
  Host<UI::CLineChartWnd> single;
  const Qn::Core::Table_Display values = LineChartTable({{1.0, 2.0, 3.0}});
  ASSERT_TRUE(single.chart.SetData(values, u"资产变化", u"万元"));
  ASSERT_EQ(single.chart.GetDrawer().GetLegends().size(), 1u);
  EXPECT_EQ(single.chart.GetDrawer().GetLegends()[0].text, CString(u"资产变化 单位：万元"));
  EXPECT_EQ(single.chart.GetDrawer().GetLegends()[0].color, UI::Tech_1DimData::kLegendColor);
  EXPECT_EQ(single.chart.GetDrawer().GetValueFormat(), CString(u"%.2f"));
  // An empty title, an empty unit and a table with dates but no value column are refused in turn.
  // The count of 3 afterwards shows that none of the refusals cleared the chart.
  EXPECT_FALSE(single.chart.SetData(values, u"", u"万元"));
  EXPECT_FALSE(single.chart.SetData(values, u"资产变化", u""));
  EXPECT_FALSE(single.chart.SetData(LineChartTable({}), u"资产变化", u"万元"));
  EXPECT_EQ(single.chart.GetChart().Source().Count(), 3);

  Host<UI::CMultiLineChartWnd> multi;
  EXPECT_FALSE(multi.chart.SetData(LineChartTable({}), u"净值", u"元"));
  EXPECT_FALSE(multi.chart.SetData(values, u"净值", u""));
  EXPECT_TRUE(multi.chart.GetChart().Source().IsEmpty());
}

// The key pressed, with Ctrl held when asked. A Ctrl release is taken with
// the next key's messages, so that the repaint the key asked for stays pending.
void Key(CWnd& wnd, UINT vk, bool control) {
  PumpMessages();
  // Ctrl goes through the input queue while the key itself is sent straight to the window. The
  // press is pumped first so that Ctrl already counts as held when the key arrives.
  if (control) ::InjectKey(WM_KEYDOWN, VK_CONTROL), PumpMessages();
  wnd.SendMessage(WM_KEYDOWN, vk, 0);
  if (control) ::InjectKey(WM_KEYUP, VK_CONTROL);
}

TEST(LineChartWndTest, KeysAndWheelMoveTheViewAndRepaintOnlyOnChange) {
  Host<UI::CMultiLineChartWnd> host;
  ASSERT_TRUE(host.chart.SetData(LineChartTable({std::vector<double>(100, 1.0)}), u"净值", u"元"));
  // Painting now clears what SetData left pending, so the first row's repaint can only come from
  // its own key.
  host.chart.UpdateWindow();
  ASSERT_EQ(host.View(), std::make_tuple(70, 99, -1));
  using Step = std::function<void(CWnd&)>;
  auto key = [](UINT vk, bool control = false) -> Step { return [=](CWnd& w) { Key(w, vk, control); }; };
  auto wheel = [](int delta) -> Step {
    // A turn of the wheel is answered with 1 even when the view can't change, as at the widest
    // level.
    return [=](CWnd& w) { EXPECT_EQ(w.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0), 1); };
  };
  // The rows are one session: each starts from the view the row before it left, so they can't be
  // reordered or dropped singly. Paging and stepping ask for a repaint even when they change
  // nothing, while a zoom at its limit and an unused key do not. Right with the cursor outside the
  // view first goes to the last visible item: in 0 to 29 that is 29, and the step on to 30 scrolls
  // to 1 to 30. Zooming here keeps item 99 at the right: 20 items give 80 to 99, 30 give 70 to 99
  // and 48 give 52 to 99.
  const struct {
    const char* what;
    Step step;
    std::tuple<int, int, int> view;
    bool repaint;
  } rows[] = {
      {"Home", key(VK_HOME), {0, 29, -1}, true},
      {"Right from outside jumps to the last visible item and on", key(VK_RIGHT), {1, 30, 30}, true},
      {"Ctrl+Left pages to the start", key(VK_LEFT, true), {0, 29, 30}, true},
      {"Ctrl+Left at the start", key(VK_LEFT, true), {0, 29, 30}, true},
      {"End", key(VK_END), {70, 99, 30}, true},
      {"Right to the last item", key(VK_RIGHT), {70, 99, 99}, true},
      {"Right at the last item stays", key(VK_RIGHT), {70, 99, 99}, true},
      {"Ctrl+Right at the end", key(VK_RIGHT, true), {70, 99, 99}, true},
      {"Left", key(VK_LEFT), {70, 99, 98}, true},
      {"Up widens", key(VK_UP), {80, 99, 98}, true},
      {"Up at the widest level", key(VK_UP), {80, 99, 98}, false},
      {"wheel forward at the widest level", wheel(WHEEL_DELTA), {80, 99, 98}, false},
      {"wheel back narrows", wheel(-WHEEL_DELTA), {70, 99, 98}, true},
      {"Down narrows", key(VK_DOWN), {52, 99, 98}, true},
      {"an unused key", key(VK_F4), {52, 99, 98}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    row.step(host.chart);
    EXPECT_EQ(host.View(), row.view);
    EXPECT_EQ(host.Repainted(), row.repaint);
  }
  EXPECT_EQ(host.chart.SendMessage(WM_MOUSEWHEEL, 0, 0), 0);  // no turn goes to the default

  // A step with the pointer outside the plot brings it to the plot's edge.
  host.Geometry().cursor = 60;
  ::SetCursorPos(0, 0);
  // Home shows items 0 to 47 and leaves the cursor at 60, outside the view. Left therefore starts
  // from the last visible item, 47, and ends on 46.
  Key(host.chart, VK_HOME, false);
  Key(host.chart, VK_LEFT, false);
  EXPECT_EQ(host.View(), std::make_tuple(0, 47, 46));
  POINT pointer;
  ::GetCursorPos(&pointer);
  // GetCursorPos gives screen coordinates, so they are converted before the comparison. The
  // pointer started to the left of the window, yet it is expected at the plot's right edge, x =
  // 901.
  host.chart.ScreenToClient(&pointer);
  EXPECT_EQ(pointer.x, 3 + 960 - 61 - 1);
}

// The smallest rectangle holding every pixel of the colour.
CRect InkBox(const Image& image, COLORREF colour) {
  // The box starts inside out, so the first matching pixel sets all four sides. Right and bottom
  // are exclusive, and with no match left stays at or past right, which gives the empty rectangle.
  CRect box(image.width, image.height, 0, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y) == colour)
        box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x + 1),
                    std::max<int>(box.bottom, y + 1));
  return box.left < box.right ? box : CRect();
}

TEST(LineChartWndTest, OneRowDrawsOnePointAndLabelsInTheColourOfItsSign) {
  const LineChartStyle style;
  const struct {
    double value;
    COLORREF labels, other;
  } rows[] = {{-5.0, style.fall, style.rise}, {5.0, style.rise, style.fall}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    Host<UI::CLineChartWnd> host;
    ASSERT_TRUE(host.chart.SetData(LineChartTable({{row.value}}), u"资产变化", u"元"));
    host.chart.Invalidate(FALSE);
    host.chart.UpdateWindow();
    const Image image = CaptureClient(host.chart.m_hWnd);
    // The left margin is 70 pixels wide and starts at the inset of 3, so columns 0 to 72 hold the
    // labels on that side and nothing of the plot.
    const int boxLeft = 3 + 70;
    EXPECT_GT(CountColour(image, 0, boxLeft, row.labels), 0);
    EXPECT_EQ(CountColour(image, 0, boxLeft, row.other), 0);
    // The item's circle, and no line anywhere else.
    const CRect ink = InkBox(image, LineChartStyle::kSeriesColors[0]);
    // The circle must stay within columns x - 3 to x + 1, as the box's right side is exclusive. A
    // line to any other place would widen the box and fail the test.
    const int x = host.Geometry().XOfIndex(0);
    EXPECT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, x - 3);
    EXPECT_LE(ink.right, x + 2);
  }
}

TEST(LineChartWndTest, TheMouseCountsOnlyWhileTheFrameIsActive) {
  Host<UI::CLineChartWnd> host;
  ASSERT_TRUE(host.chart.SetData(LineChartTable({std::vector<double>(100, 1.0)}), u"资产变化", u"元"));
  CWnd other;
  other.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr);
  // x = 3 + 71 + 54 = 128 is the left edge of the third item at 27 pixels an item. With 70 as the
  // first visible item, that is item 72.
  const LPARAM third = MAKELPARAM(3 + 71 + 2 * 27, 200);
  // Another top-level window takes the activation, so the same mouse move is first ignored and
  // then, once the host is active again, sets the cursor.
  other.SetActiveWindow();
  host.chart.SendMessage(WM_MOUSEMOVE, 0, third);
  EXPECT_EQ(host.Geometry().cursor, -1);
  host.SetActiveWindow();
  host.chart.SendMessage(WM_MOUSEMOVE, 0, third);
  EXPECT_EQ(host.Geometry().cursor, 72);
  EXPECT_TRUE(host.Repainted());

  host.chart.SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(host.chart.IsHovering());
  EXPECT_TRUE(host.Repainted());
  // The chart has already been left, so a second leave changes nothing and must not ask for a
  // repaint.
  host.chart.SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(host.Repainted());
  host.chart.SendMessage(WM_MOUSEHOVER);
  EXPECT_TRUE(host.chart.IsHovering());
  other.DestroyWindow();
}

TEST(LineChartWndTest, ButtonsTakeTheFocusAndTheRightButtonUpGoesToTheParent) {
  Host<UI::CMultiLineChartWnd> host;
  host.chart.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 20));
  EXPECT_EQ(CWnd::GetFocus(), &host.chart);
  host.chart.SendMessage(WM_RBUTTONUP, MK_SHIFT, MAKELPARAM(10, 20));
  // The chart posts the message to its parent, so it is recorded only once the queue has been
  // pumped.
  PumpMessages();
  ASSERT_EQ(host.rightUps.size(), 1u);
  // Key flags and point arrive unchanged. The chart sits at the host's client origin, so (10, 20)
  // is the same spot in both windows.
  EXPECT_EQ(host.rightUps[0], Notice(WM_RBUTTONUP, MK_SHIFT, MAKELPARAM(10, 20)));
}

}  // namespace
}  // namespace Qn::AM::Testing
