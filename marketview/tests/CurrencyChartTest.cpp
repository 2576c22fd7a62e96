// The money-market yield chart: the daily file's reader, the layout with and
// without the overview strip, zooming, a flat series, the grid switch, the
// calendars, the marker, the double click and Enter; over the served demo
// universe the load, the exports and the NAV chart handing such a fund over.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/table/CExcel.h"
#include "core/table/DocumentOpener.h"
#include "core/util/Commonality.h"
#include "core/util/Op_String.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/tests/FundKChartProbe.h"
#include "marketview/toolbar/KlinePopMonthCalCtrl.h"
#include "marketview/yieldchart/CurrencyChartWnd.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/Input.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CWinApp.h"
#include "widgets/tests/PumpSupport.h"

namespace Qn::MarketView {
namespace {

// Matched exactly, pixel by pixel, in RedInside and in the grid test, so a frame or grid drawn in
// another shade would not be counted.
constexpr COLORREF kFrame = RGB(160, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int32_t kMoneyFund = 2000004;

// Opens the chart's layout and scale to the tests through using-declarations, so they check the
// same members the painting and the mouse handling work with instead of a copy.
class YieldProbe : public CurrencyChartWnd {
 public:
  using CurrencyChartWnd::GetIndexAtX;
  using CurrencyChartWnd::GetMarkerRect;
  using CurrencyChartWnd::GetPointX;
  using CurrencyChartWnd::GetValueY;
  using CurrencyChartWnd::m_axisRects;
  using CurrencyChartWnd::m_dateBarRect;
  using CurrencyChartWnd::m_excel;
  using CurrencyChartWnd::m_minimumCount;
  using CurrencyChartWnd::m_overviewRect;
  using CurrencyChartWnd::m_plotRects;
  using CurrencyChartWnd::m_pointWidth;
  using CurrencyChartWnd::m_scale;
  using CurrencyChartWnd::m_showGrid;
  using CurrencyChartWnd::SetWantedCount;

  // A pop-up without border or caption has a client area as large as the window, so the sizes
  // passed here are the client sizes the expected rectangles are worked out from. The focus is
  // taken for the tests that press keys. A failed ASSERT leaves this helper, not the test that
  // called it.
  void Open(int width, int height) {
    ASSERT_TRUE(CreateEx(0, nullptr, u"收益图", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
    SetFocus();
  }
  // Gives the points to the chart directly, so a view test needs neither a file nor a started data
  // layer.
  void Show(std::vector<YieldPoint> points) { ShowPoints(std::move(points)); }
  // Queued messages are handled first and the whole window is then repainted at once. Without both
  // steps the capture could show the state before the last command.
  Image Shot() {
    pumptest::Pump();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return CaptureClient(m_hWnd);
  }
  // InjectMouse is given screen positions, while the tests reckon in client pixels; mouse
  // positions go through here.
  CPoint Screen(int x, int y) const {
    CPoint pt(x, y);
    ClientToScreen(&pt);
    return pt;
  }
};

// n days from ProbeDate(0); the values of day i given by the functions.
template <class First, class Second>
std::vector<YieldPoint> Days(int n, First first, Second second) {
  std::vector<YieldPoint> points;
  // Both functions get the day's index: the first gives the upper panel's value, the second the
  // lower panel's.
  for (int i = 0; i < n; ++i) points.push_back({ProbeDate(i), {first(i), second(i)}});
  return points;
}
// Each value is greater than the one before in both panels, so neither is flat, and a test can
// work a value out from its index: point 19 is 0.6 + 0.019 = 0.619 and 2.19.
std::vector<YieldPoint> Rising(int n) {
  return Days(n, [](int i) { return 0.6 + i * 0.001; }, [](int i) { return 2.0 + i * 0.01; });
}

// The file's records: 24 bytes each after the head.
std::string YieldRecords(const std::vector<YieldPoint>& points) {
  RecordBytes bytes;
  // 4 + 4 + 8 + 8 = 24 bytes. The head is not part of it: tests calling ParseYieldFile put 20
  // bytes in front themselves, while Serve is handed the records alone.
  for (const YieldPoint& p : points) bytes.I32(7).I32(p.date).F64(p.values[0]).F64(p.values[1]);
  return bytes.bytes;
}

TEST(YieldFileTest, NaNsAndInfinitiesReadAsMissing) {
  // The reader passed a NaN or infinite figure on as it stood, and every
  // reader of the points takes only the sentinel for a missing one.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<YieldPoint> points =
      ParseYieldFile(std::string(20, '\0') + YieldRecords({{20240102, {nan, inf}}, {20240103, {-inf, 2.5}}}));
  // ASSERT, not EXPECT: the next lines index both points and must not run on a shorter vector.
  ASSERT_EQ(points.size(), 2u);
  // Comparing with the sentinel also catches a NaN that slipped through, since a NaN equals
  // nothing, itself included.
  EXPECT_EQ(points[0].values, (std::array<double, 2>{kNoValue, kNoValue}));
  EXPECT_EQ(points[1].values, (std::array<double, 2>{kNoValue, 2.5}));
}

// The number of points is the whole part of (size - 20) / 24: two records and 10 more bytes are
// 78, and 58 / 24 gives 2; the head with 23 bytes gives 0. A file shorter than the head needs its
// own check, because an unsigned 12 - 20 would wrap to a huge size.
TEST(YieldFileTest, WholeRecordsOnly) {
  const std::string head(20, '\x01');
  const std::vector<YieldPoint> two = {{20240102, {0.65, 2.41}}, {20240103, {kNoValue, 2.5}}};
  const std::string records = YieldRecords(two);
  const struct {
    const char* name;
    std::string bytes;
    size_t points;
  } rows[] = {
      {"empty", "", 0},
      {"the head only", head, 0},
      {"less than a head", head.substr(0, 12), 0},
      {"two records", head + records, 2},
      {"a part record after them is dropped", head + records + std::string(10, '\x05'), 2},
      {"a single part record", head + records.substr(0, 23), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<YieldPoint> points = ParseYieldFile(row.bytes);
    ASSERT_EQ(points.size(), row.points);
    // The loop stays inside `two` because the count was asserted first and no row expects more
    // than two points.
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(points[i].date, two[i].date);
      EXPECT_EQ(points[i].values, two[i].values) << "a missing value stays the sentinel";
    }
  }
}

class CurrencyChartViewTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so it relies on nothing the test did: the window may not
  // exist, and m_pMainWnd may still point at a test's local window.
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (::IsWindow(chart.m_hWnd)) chart.DestroyWindow();
    pumptest::Pump();
  }
  // Declared before the chart, so the application object is made first and outlives the chart.
  CWinApp app{u"CurrencyChartViewTest"};
  YieldProbe chart;
};

// Client 804 x 404: the chart's area is (2, 2)-(802, 402).
TEST_F(CurrencyChartViewTest, LayoutWithAndWithoutTheOverview) {
  chart.Open(804, 404);
  chart.Show(Rising(100));
  // From the bottom up, the strip takes 36 pixels and the date bar 25. The 339 left, from 2 to
  // 341, are halved at 2 + 169 = 171, and each half gives its top 20 pixels to a title, so the
  // plots start at 22 and 191. The value axis takes 70 pixels on the left.
  EXPECT_EQ(ProbeRect(chart.m_overviewRect), "2,366-802,402");
  EXPECT_EQ(ProbeRect(chart.m_dateBarRect), "2,341-802,366");
  EXPECT_EQ(ProbeRect(chart.m_plotRects[0]), "72,22-802,171");
  EXPECT_EQ(ProbeRect(chart.m_axisRects[0]), "2,22-72,171");
  EXPECT_EQ(ProbeRect(chart.m_plotRects[1]), "72,191-802,341");
  EXPECT_EQ(chart.m_minimumCount, 7);
  // The plot is 730 wide; less a border pixel on each side, 728 are shared by the 80 wanted
  // points, 9.1 each. The latest 80 of 100 points are 20 to 99.
  EXPECT_DOUBLE_EQ(chart.m_pointWidth, 728.0 / 80);
  EXPECT_EQ(chart.GetFirst(), 20);
  EXPECT_EQ(chart.GetLast(), 99);
  // The strip starts at x = 2, so point 20 lies at 22 and the 80 shown points end at 102.
  EXPECT_EQ(ProbeRect(chart.GetMarkerRect()), "22,366-102,402") << "a pixel a point";

  // Fewer points than the wanted count: all of them from the plot's left, no strip.
  chart.Show(Rising(50));
  // Without the strip the date bar moves down to the bottom edge, and the halves are cut again: 2
  // + 375 / 2 = 189, and 20 for the title gives 209.
  EXPECT_EQ(chart.m_overviewRect.Height(), 0);
  EXPECT_EQ(ProbeRect(chart.m_dateBarRect), "2,377-802,402");
  EXPECT_EQ(ProbeRect(chart.m_plotRects[1]), "72,209-802,377");
  EXPECT_EQ(chart.GetFirst(), 0);
  EXPECT_EQ(chart.GetLast(), 49);
  // One border pixel and half a point. Half of 9.1 is cut to 4, so the width still comes from the
  // 80 wanted points; 728 / 50 would have given 7. Fewer points therefore leave space on the
  // right.
  EXPECT_EQ(chart.GetPointX(0), 72 + 1 + 4);

  // Axis labels off: the plots take the axis strips.
  chart.SendMessage(WM_COMMAND, CurrencyChartWnd::kAxisLabelsCommand, 0);
  // The command is a toggle on the axis labels; the layout has to be worked out again within the
  // message, as nothing is pumped before the check.
  EXPECT_EQ(chart.m_plotRects[0].left, 2);
  EXPECT_EQ(chart.m_axisRects[0].Width(), 0);
}

// Zooming in takes two thirds of the wanted count and zooming out one and a half times, both cut
// to a whole number: 80, 53, 35, then out to 52, not back to 53. The right end stays on point 199,
// so the first shown point is 200 less the count.
TEST_F(CurrencyChartViewTest, ZoomKeepsTheLastPointAndStopsAtTheMinimum) {
  chart.Open(804, 404);
  chart.Show(Rising(200));
  const struct {
    const char* name;
    UINT key;
    int wanted;
  } steps[] = {
      {"in from 80", VK_UP, 53}, {"in again", VK_UP, 35}, {"out from 35", VK_DOWN, 52}, {"in", VK_UP, 34},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    pumptest::Key(step.key);
    EXPECT_EQ(chart.GetWantedCount(), step.wanted);
    EXPECT_EQ(chart.GetLast(), 199);
    EXPECT_EQ(chart.GetFirst(), 200 - step.wanted);
  }

  // The keys left the count at 34, and Show does not reset it, so it is put back before the same
  // steps are tried by message.
  chart.SetWantedCount(80);  // the count survives a new fund
  chart.Show(Rising(200));
  chart.SendMessage(kZoomInMessage, 0, 0);
  ASSERT_EQ(chart.GetWantedCount(), 53);
  chart.SendMessage(kZoomOutMessage, 0, 0);
  EXPECT_EQ(chart.GetWantedCount(), 79) << "out from 53";
  EXPECT_EQ(chart.GetFirst(), 121);

  // The wheel turned away zooms in, down to the minimum count and no further.
  const CPoint inside = chart.Screen(300, 100);
  // From 79 the counts go 52, 34, 22, 14, 9, and the next step, 6, is held at the minimum of 7.
  // The remaining turns must change nothing.
  for (int i = 0; i < 12; ++i) InjectMouse(WM_MOUSEWHEEL, inside, WHEEL_DELTA);
  pumptest::Pump();
  EXPECT_EQ(chart.GetWantedCount(), chart.m_minimumCount);
  EXPECT_EQ(chart.GetLast() - chart.GetFirst() + 1, 7);
  // Out past the history shows everything.
  for (int i = 0; i < 12; ++i) InjectMouse(WM_MOUSEWHEEL, inside, -WHEEL_DELTA);
  // Growing from 7 by the same rule passes 200 on the ninth turn; the turns after that must keep
  // the range within points 0 to 199.
  pumptest::Pump();
  EXPECT_EQ(chart.GetFirst(), 0);
  EXPECT_EQ(chart.GetLast(), 199);
}

// Frame-red pixels inside the plot (its border excluded), outside the rows given.
int RedInside(const Image& shot, const CRect& plot, std::vector<int> allowedRows = {}) {
  // The border has the same red as the grid and the callout boxes, so it is left out; rows where
  // red is expected can be passed in to be skipped.
  int red = 0;
  for (int y = plot.top + 1; y < plot.bottom - 1; ++y) {
    if (std::find(allowedRows.begin(), allowedRows.end(), y) != allowedRows.end()) continue;
    for (int x = plot.left + 1; x < plot.right - 1; ++x) red += shot.At(x, y) == kFrame;
  }
  return red;
}
// Text is smoothed: any pixel that is not the black background counts.
int LitIn(const Image& shot, const CRect& area) {
  int lit = 0;
  // Rows are held within the picture, because a label's area may reach past its top or bottom.
  // Columns are not, so the caller must pass an area that fits the picture's width.
  for (int y = std::max(0, static_cast<int>(area.top)); y < area.bottom && y < shot.height; ++y)
    for (int x = area.left; x < area.right; ++x) lit += shot.At(x, y) != RGB(0, 0, 0);
  return lit;
}

// With the highest value equal to the lowest there is no range to scale by. The scale is then 0
// and the value is drawn halfway up the usable height.
TEST_F(CurrencyChartViewTest, AFlatSeriesRunsThroughTheMiddleWithoutCallouts) {
  chart.Open(804, 404);
  chart.Show(Days(100, [](int) { return 0.65; }, [](int) { return 2.4; }));
  const Image shot = chart.Shot();
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    const CRect& plot = chart.m_plotRects[s];
    EXPECT_EQ(chart.m_scale[s], 0);
    // For the upper plot, rows 22 to 171: 169 - (169 - 22 - 16) / 2 = 104, and for the lower one,
    // 191 to 341, it is 273.
    const int middle = plot.bottom - 2 - (plot.bottom - 2 - plot.top - 16) / 2;
    EXPECT_EQ(chart.GetValueY(s, s == 0 ? 0.65 : 2.4), middle);
    // The first, an inner and the last of the 80 shown points, which are 20 to 99.
    for (const int i : {20, 60, 99}) EXPECT_EQ(shot.At(chart.GetPointX(i), middle), kWhite) << i;
    // The grid's two dotted rows are the only red inside: no callout box.
    const int usableTop = plot.top + 15;
    // In the upper plot this is 171 - (171 - 37) / 2 = 104, the very row of the white line; in the
    // lower plot it is 274, one below the line. The top grid row is clear of the line in both.
    const int gridMiddle = plot.bottom - (plot.bottom - usableTop) / 2;
    EXPECT_EQ(RedInside(shot, plot, {usableTop, gridMiddle}), 0);
    EXPECT_GT(RedInside(shot, plot), 0) << "the grid rows";
  }
}

// A very narrow range must still get its grid lines and all three axis labels, and switching the
// grid off must remove the lines but keep the labels.
TEST_F(CurrencyChartViewTest, ARangeOf25TenThousandthsWithTheGridOff) {
  chart.Open(804, 404);
  // 80 points, all shown: the shown range is 0.0025.
  chart.Show(Days(80, [](int i) { return 1.0 + 0.0025 * i / 79; }, [](int i) { return 2.0 + 0.0025 * i / 79; }));
  const CRect plot = chart.m_plotRects[0];
  const CRect axis = chart.m_axisRects[0];
  const int usableTop = plot.top + 15;
  // Rows 37 and 104 in this plot, worked out as the chart places its grid.
  const int middle = plot.bottom - (plot.bottom - usableTop) / 2;
  const auto gridRow = [&](const Image& shot, int y) {
    int red = 0;
    for (int x = plot.left + 1; x < plot.right - 1; ++x) red += shot.At(x, y) == kFrame;
    return red;
  };
  const Image withGrid = chart.Shot();
  // The row has 728 pixels inside the border and the line is dotted, so the check asks for many
  // red pixels, not for a full row.
  EXPECT_GT(gridRow(withGrid, usableTop), 100) << "the top line";
  EXPECT_GT(gridRow(withGrid, middle), 100) << "the middle line: 134 pixels high";

  chart.SendMessage(WM_COMMAND, CurrencyChartWnd::kGridCommand, 0);
  ASSERT_FALSE(chart.m_showGrid);
  const Image shot = chart.Shot();
  EXPECT_EQ(gridRow(shot, usableTop), 0);
  EXPECT_EQ(gridRow(shot, middle), 0);
  // Thirteen rows around the line's height, within the axis strip. The minimum's label stands just
  // above the plot's bottom edge instead of being centred on it.
  EXPECT_GT(LitIn(shot, CRect(axis.left, usableTop - 6, axis.right, usableTop + 7)), 0) << "the maximum";
  EXPECT_GT(LitIn(shot, CRect(axis.left, plot.bottom - 8, axis.right, plot.bottom)), 0) << "the minimum";
  EXPECT_GT(LitIn(shot, CRect(axis.left, middle - 6, axis.right, middle + 7)), 0) << "the middle";
}

// wParam 0 carries a new start and 1 a new end; lParam is the date as a yyyymmdd number. Each
// message acts on the range the one before left, so their order matters here.
TEST_F(CurrencyChartViewTest, CalendarDates) {
  chart.Open(804, 404);
  chart.Show(Rising(100));
  ASSERT_EQ(chart.GetFirst(), 20);
  // A period: its points, the wanted count following.
  chart.SendMessage(WM_CALENDAR_DATE, 0, ProbeDate(5));
  chart.SendMessage(WM_CALENDAR_DATE, 1, ProbeDate(64));
  EXPECT_EQ(chart.GetFirst(), 5);
  EXPECT_EQ(chart.GetLast(), 64);
  EXPECT_EQ(chart.GetWantedCount(), 60);
  // A start after the shown end on a day without a point (between points 83
  // and 84): both ends become that day, which has none, so nothing changes.
  ASSERT_EQ(ProbeDate(83), 20000328);
  chart.SendMessage(WM_CALENDAR_DATE, 0, 20000329);
  EXPECT_EQ(chart.GetFirst(), 5);
  EXPECT_EQ(chart.GetLast(), 64);
  EXPECT_EQ(chart.GetWantedCount(), 60);
  // An end before the start: only the point dated the start.
  chart.SendMessage(WM_CALENDAR_DATE, 1, ProbeDate(2));
  EXPECT_EQ(chart.GetFirst(), 5);
  EXPECT_EQ(chart.GetLast(), 5);
  EXPECT_EQ(chart.GetWantedCount(), chart.m_minimumCount);
  // Wholly after the history: nothing.
  chart.SendMessage(WM_CALENDAR_DATE, 0, 20991231);
  EXPECT_EQ(chart.GetFirst(), 5);
}

// A drag inside the marker moves the range and keeps its length; a drag on its edge moves that end
// alone. Both are held within the history.
TEST_F(CurrencyChartViewTest, TheMarkerDraggedToTheLeftEdge) {
  chart.Open(804, 404);
  chart.Show(Rising(300));
  const CRect marker = chart.GetMarkerRect();
  ASSERT_EQ(ProbeRect(marker), "222,366-302,402");
  const int y = marker.CenterPoint().y;
  // The marker is taken at its middle, 40 pixels from either edge. Going from 262 to 0 asks for
  // 262 points to the left, but point 220 is the first shown, so the range stops at 0.
  InjectMouse(WM_MOUSEMOVE, chart.Screen(262, y));
  InjectMouse(WM_LBUTTONDOWN, chart.Screen(262, y));
  InjectMouse(WM_MOUSEMOVE, chart.Screen(150, y));
  InjectMouse(WM_MOUSEMOVE, chart.Screen(0, y));
  InjectMouse(WM_LBUTTONUP, chart.Screen(0, y));
  pumptest::Pump();
  EXPECT_EQ(chart.GetFirst(), 0);
  EXPECT_EQ(chart.GetLast(), 79) << "the same count";
  // A capture kept after the button is released would go on sending the mouse to the chart.
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  // The left edge dragged right shortens the window from the left.
  const CRect now = chart.GetMarkerRect();
  InjectMouse(WM_MOUSEMOVE, chart.Screen(now.left, y));
  InjectMouse(WM_LBUTTONDOWN, chart.Screen(now.left, y));
  InjectMouse(WM_MOUSEMOVE, chart.Screen(now.left + 30, y));
  InjectMouse(WM_LBUTTONUP, chart.Screen(now.left + 30, y));
  pumptest::Pump();
  EXPECT_EQ(chart.GetFirst(), 30);
  EXPECT_EQ(chart.GetLast(), 79);
  EXPECT_EQ(chart.GetWantedCount(), 50);
}

// Records the commands the chart sends to the main window.
class MainRecorder : public CWnd {
 public:
  std::vector<WPARAM> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Recorded before the base class handles it, in the order of arrival.
    if (message == WM_COMMAND) commands.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(CurrencyChartViewTest, DoubleClickAndEnterAskForTheFundsPage) {
  MainRecorder main;
  // Placed at x = 900, clear of the chart's 804 pixels, so the injected clicks cannot land on it.
  ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP, 900, 0, 10, 10, nullptr, nullptr));
  app.m_pMainWnd = &main;
  chart.Open(804, 404);
  chart.Show(Rising(100));
  const CPoint at = chart.Screen(300, 100);
  InjectMouse(WM_MOUSEMOVE, at);
  // Two presses at one place make the double click. Exactly one command must arrive, so neither
  // single click may send one.
  for (int i = 0; i < 2; ++i) {
    InjectMouse(WM_LBUTTONDOWN, at);
    InjectMouse(WM_LBUTTONUP, at);
  }
  pumptest::Pump();
  EXPECT_EQ(main.commands, std::vector<WPARAM>{kSecurityPageCommand});
  pumptest::Key(VK_RETURN);
  EXPECT_EQ(main.commands.size(), 2u);
  // `main` is a local object, so the application must stop pointing at it before it goes.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// The keys move the real cursor from point to point, so the test reads the result back from the
// cursor's position.
TEST_F(CurrencyChartViewTest, CrossHairKeys) {
  chart.Open(804, 404);
  chart.Show(Rising(100));
  InjectMouse(WM_MOUSEMOVE, chart.Screen(chart.GetPointX(21), 100));
  pumptest::Pump();
  ASSERT_EQ(chart.GetIndexAtX(chart.GetPointX(21)), 21);
  // The first press goes from 21 to 20, the first shown point; the second has to scroll the range
  // to reach 19.
  pumptest::Key(VK_LEFT);
  pumptest::Key(VK_LEFT);
  EXPECT_EQ(chart.GetFirst(), 19) << "past the first shown point the range scrolls";
  CPoint cursor;
  ::GetCursorPos(&cursor);
  chart.ScreenToClient(&cursor);
  EXPECT_EQ(chart.GetIndexAtX(cursor.x), 19);
  // The cursor is also set on the upper panel's value at that point, 0.619, and no longer at the
  // height of 100 where the mouse was.
  EXPECT_EQ(cursor.y, chart.GetValueY(0, 0.6 + 19 * 0.001));
  pumptest::Key(VK_END);
  EXPECT_EQ(chart.GetLast(), 99);
  pumptest::Key(VK_HOME);
  EXPECT_EQ(chart.GetFirst(), 0);
  // Home and End move the range and keep its 80 points.
  EXPECT_EQ(chart.GetLast(), 79);
}

// Over the served universe: the fund's name, its file and the NAV chart.
class CurrencyChartDataTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    Qn::Data::Security* fund = GetSecurity(kMoneyFund);
    // The tests below are about a money-market fund, so setup fails here if the universe has no
    // such fund under this id.
    ASSERT_TRUE(fund && fund->IsFund_Currency());
    // Taken from the universe, so the expected headings and file names follow the served data.
    name = ToUtf8(fund->GetName().View());
  }
  void TearDown() override {
    // The chart goes before the base class ends the data layer it loaded from.
    if (::IsWindow(chart.m_hWnd)) chart.DestroyWindow();
    pumptest::Pump();
    StartedDataLayerTest::TearDown();
  }
  std::string name;
  YieldProbe chart;
};

// One missing figure in each column, and 2.456 to show rounding in the exported text.
const std::vector<YieldPoint> kThreeDays = {
    {20240102, {0.6512, 2.41}}, {20240103, {kNoValue, 2.456}}, {20240104, {0.7, kNoValue}}};

TEST_F(CurrencyChartDataTest, AFileEndingInAPartRecordAddsNoPointDatedZero) {
  // Twelve zero bytes are half a record; taken as a point, they would add one with the date 0.
  Serve(kYieldFileKind, kMoneyFund, YieldRecords(kThreeDays) + std::string(12, '\0'));
  chart.Open(804, 404);
  chart.LoadFund(kMoneyFund);
  ASSERT_EQ(chart.GetPoints().size(), 3u);
  EXPECT_EQ(chart.GetPoints().back().date, 20240104);
  EXPECT_EQ(chart.GetFirst(), 0);
  EXPECT_EQ(chart.GetLast(), 2);

  Serve(kYieldFileKind, kMoneyFund, "");
  // Loading the same fund again must read the file anew and drop the three earlier points. With
  // none left the first index is -1, which the painting below has to cope with.
  chart.LoadFund(kMoneyFund);
  EXPECT_TRUE(chart.GetPoints().empty()) << "the head only";
  EXPECT_EQ(chart.GetFirst(), -1);
  chart.Shot();  // titles and empty frames only
}

TEST_F(CurrencyChartDataTest, YieldsThatAreNoNumbersAreMissingFigures) {
  // A seven-day yield the service could not compute (a fund younger than
  // seven days) may come as NaN or an infinity. Read as figures they printed
  // "nan%" in the export, and a NaN first point left the panel's extremes
  // and scale NaN.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<YieldPoint> days = {
      {20240102, {nan, nan}}, {20240103, {0.65, inf}}, {20240104, {-inf, 2.5}}, {20240105, {0.7, 2.6}}};
  Serve(kYieldFileKind, kMoneyFund, YieldRecords(days));
  chart.Open(804, 404);
  chart.LoadFund(kMoneyFund);
  // Columns are parted by tabs and lines end in CR LF. The first yield has four decimals, the
  // second two and a percent sign, and a missing figure is a dash.
  const std::string expected = "日期\t" + name + " [万元收益]\t" + name + " [七日年化收益率]\r\n" +
                               "2024/01/02\t-\t-\r\n2024/01/03\t0.6500\t-\r\n2024/01/04\t-\t2.50%\r\n" +
                               "2024/01/05\t0.7000\t2.60%\r\n";
  EXPECT_EQ(ToUtf8(chart.BuildExportText().View()), expected);
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    // Each column keeps two different known figures, 0.65 and 0.7, 2.5 and 2.6, so the range is
    // not zero. A single known value would be flat, with a scale of 0.
    EXPECT_GT(chart.m_scale[s], 0) << "the known figures span the panel";
  }
}

struct OpenedDocument {
  std::string path;
  std::string type;
  int calls = 0;
};
// At namespace scope because the opener's lambdas capture nothing and could not reach a local of
// the test.
OpenedDocument opened;

TEST_F(CurrencyChartDataTest, Exports) {
  Serve(kYieldFileKind, kMoneyFund, YieldRecords(kThreeDays));
  chart.Open(804, 404);
  chart.LoadFund(kMoneyFund);
  const std::string expected = "日期\t" + name + " [万元收益]\t" + name + " [七日年化收益率]\r\n" +
                               "2024/01/02\t0.6512\t2.41%\r\n2024/01/03\t-\t2.46%\r\n2024/01/04\t0.7000\t-\r\n";
  EXPECT_EQ(ToUtf8(chart.BuildExportText().View()), expected);

  opened = {};
  // Accepts every document type and notes what it is asked to open, so no application starts
  // during the test. The previous opener is kept to be put back at the end.
  const Qn::Core::DocumentOpener previousOpener = Qn::Core::SetDocumentOpener(
      {[](const char*) { return true; }, [](const std::string& path, const char* type) {
         opened.path = path;
         opened.type = type;
         ++opened.calls;
         return Qn::Core::OpenResult::Opened;
       }});
  TempFolder temp;
  CString chosen;
  FileDialogRequest asked;
  // Answers the file dialog at once with `chosen`, which is captured by reference: each export
  // below sets it before posting its message. `asked` keeps the last request for the checks.
  const FileDialogHook previousHook = SetFileDialogHook([&](const FileDialogRequest& request, CString& path) {
    asked = request;
    path = chosen;
    return true;
  });

  // The text file, in the ANSI code page, opened with the text application.
  chosen = FromUtf8(temp.Linux("yields.txt"));
  chart.PostMessage(kExportTextMessage, 0, 0);
  pumptest::Pump();
  EXPECT_EQ(ToUtf8(asked.fileName.View()), name + ".txt");
  EXPECT_EQ(asked.filter, u"青禾输出文件 (*.txt)|*.txt||");
  {
    std::ifstream in(temp.Linux("yields.txt"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Read in binary so that the line ends are compared as written.
    EXPECT_EQ(bytes, ToAnsi(FromUtf8(expected).View()));
  }
  EXPECT_EQ(opened.path, temp.Linux("yields.txt"));
  EXPECT_EQ(opened.type, "text/plain");

  // The clipboard.
  Qn::Core::Commonality::String().StringToClipboard(u"the user's");
  chart.PostMessage(kExportClipboardMessage, 0, 0);
  pumptest::Pump();
  CString clip;
  Qn::Core::Commonality::String().ClipboardToString(clip);
  EXPECT_EQ(ToUtf8(clip.View()), expected);

  // The workbook: the text pasted from its first cell, saved where the user chose.
  chosen = FromUtf8(temp.Linux("yields.xlsx"));
  chart.PostMessage(kExportExcelMessage, 0, 0);
  pumptest::Pump();
  ASSERT_NE(chart.m_excel, nullptr);
  // Rows and columns count from 1 and row 1 holds the headings. Cell (2, 2) is therefore the first
  // day's first yield, and (3, 2) the missing one of the second day.
  EXPECT_EQ(ToUtf8(chart.m_excel->GetItemDataAsString(1, 1).View()), "日期");
  EXPECT_EQ(ToUtf8(chart.m_excel->GetItemDataAsString(1, 3).View()), name + " [七日年化收益率]");
  EXPECT_DOUBLE_EQ(chart.m_excel->GetItemDataAsDOUBLE(2, 2), 0.6512);
  EXPECT_EQ(ToUtf8(chart.m_excel->GetItemDataAsString(3, 2).View()), "-");
  EXPECT_EQ(opened.type, Qn::Core::kXlsxContentType);
  EXPECT_EQ(opened.path, temp.Linux("yields.xlsx"));

  // The picture: a BMP of the client's size.
  chosen = FromUtf8(temp.Linux("chart.bmp"));
  chart.PostMessage(kExportPictureMessage, 0, 0);
  pumptest::Pump();
  EXPECT_EQ(asked.filter, u"青禾图形文件 (.bmp)|*.bmp||");
  EXPECT_EQ(asked.defaultExt, u"bmp");
  {
    std::ifstream in(temp.Linux("chart.bmp"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A BMP has a file header of 14 bytes and an info header of at least 40; more than 54 means
    // there are pixels too.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    int32_t width = 0, height = 0;
    // Copied because offset 18 is not aligned for a 32-bit integer. Width and height are
    // neighbours in the info header, and a negative height means the rows are stored from the top,
    // hence the abs below.
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    EXPECT_EQ(width, 804);
    EXPECT_EQ(std::abs(height), 404);
  }

  // The hook refers to this test's locals, so it must be taken out before they go.
  SetFileDialogHook(previousHook);
  Qn::Core::SetDocumentOpener(previousOpener);
}

TEST_F(CurrencyChartDataTest, TheNavChartHandsAMoneyMarketFundOverAndBack) {
  Serve(kYieldFileKind, kMoneyFund, YieldRecords(kThreeDays));
  ChartProbe nav;
  nav.Open(1004, 304);
  // The object is there from the start, but its window is made when a money-market fund is first
  // set.
  CurrencyChartWnd* yields = nav.GetCurrencyChart();
  ASSERT_NE(yields, nullptr);
  EXPECT_FALSE(::IsWindow(yields->m_hWnd)) << "made on first use";

  nav.SetFund(kMoneyFund);
  ASSERT_TRUE(::IsWindow(yields->m_hWnd));
  EXPECT_EQ(yields->GetDlgCtrlID(), static_cast<int>(FundKChartWnd::kCurrencyChartId));
  EXPECT_EQ(yields->GetParent(), &nav);
  EXPECT_TRUE(nav.IsCurrencyChartShown());
  EXPECT_EQ(yields->GetFundId(), kMoneyFund);
  EXPECT_EQ(yields->GetPoints().size(), 3u);
  EXPECT_EQ(nav.GetFundId(), 0) << "the NAV chart keeps what it had";
  CRect rect;
  yields->GetWindowRect(&rect);
  // The window rectangle comes in screen coordinates; turned into the parent's, it must cover the
  // parent's whole client area.
  nav.ScreenToClient(&rect);
  EXPECT_EQ(ProbeRect(rect), "0,0-1004,304");

  // The yield chart follows the NAV chart's size while shown.
  nav.SetWindowPos(nullptr, 0, 0, 900, 500, SWP_NOMOVE | SWP_NOZORDER);
  // Checked without pumping: the child has to be resized while the parent's size change is
  // handled.
  yields->GetClientRect(&rect);
  EXPECT_EQ(ProbeRect(rect), "0,0-900,500");

  // A fund of the other kind is loaded by the NAV chart itself, which hides the yield chart; its
  // id changes this time, unlike above.
  nav.SetFund(2000001);
  EXPECT_FALSE(nav.IsCurrencyChartShown());
  EXPECT_EQ(nav.GetFundId(), 2000001);
  nav.SetFund(kMoneyFund);
  EXPECT_TRUE(nav.IsCurrencyChartShown()) << "shown again, the same window";
  // Destroying the parent also destroys the child window, so the yield chart needs no call of its
  // own.
  nav.DestroyWindow();
  pumptest::Pump();
}

}  // namespace
}  // namespace Qn::MarketView
