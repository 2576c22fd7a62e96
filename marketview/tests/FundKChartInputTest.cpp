// The fund chart under the user's mouse and keys on the headless screen: the
// hit test, the rubber band, the navigator drags, the date ranges of the
// calendars and the keyboard. The main series is given directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marketview/tests/FundKChartProbe.h"
#include "widgets/tests/PumpSupport.h"

namespace Qn::MarketView {
namespace chartinputtest {

// A chart that notes the key messages its window procedure gets.
class KeyProbe : public ChartProbe {
 public:
  std::vector<UINT> keysSeen;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) keysSeen.push_back(static_cast<UINT>(wParam));
    return ChartProbe::WindowProc(message, wParam, lParam);
  }
};

// The chart's parent: notes the page-key messages sent to it.
class PageParent : public CWnd {
 public:
  std::vector<std::pair<UINT, WPARAM>> notes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kPageKeyDownMessage || message == kPageKeyUpMessage)
      notes.push_back({message, wParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// 1004 x 304: plot (72, 42)-(952, 241), navigator (2, 266)-(1002, 302),
// 878 / 80 pixels a point; 200 points show 120 to 199.
class FundKChartInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chart.Open(1004, 304);
    chart.Show(ProbeHistory(200, [](int i) { return 1.0 + (i % 17) * 0.01; }));
    Paint();
  }
  void TearDown() override {
    if (::GetCapture() == chart.m_hWnd) ::ReleaseCapture();
    if (chart.m_hWnd) chart.DestroyWindow();
    pumptest::Pump();
  }
  void Paint() {
    chart.Invalidate(FALSE);
    chart.UpdateWindow();
  }
  CPoint Screen(int x, int y) const { return pumptest::ScreenPoint(chart, x, y); }
  void Move(int x, int y) {
    ::InjectMouse(WM_MOUSEMOVE, Screen(x, y));
    pumptest::Pump();
  }
  void Drag(CPoint from, CPoint to) {
    ::InjectMouse(WM_MOUSEMOVE, Screen(from.x, from.y));
    ::InjectMouse(WM_LBUTTONDOWN, Screen(from.x, from.y));
    pumptest::Pump();
    Paint();
    ::InjectMouse(WM_MOUSEMOVE, Screen(to.x, to.y));
    ::InjectMouse(WM_LBUTTONUP, Screen(to.x, to.y));
    pumptest::Pump();
    Paint();
  }
  // The middle of the slot of the visible point k (0 the first visible).
  int SlotX(int k) const {
    return chart.m_plotRect.left + 1 + static_cast<int>(k * chart.m_pixelsPerPoint + chart.m_pixelsPerPoint / 2);
  }
  void Key(UINT vk) {
    chart.SetFocus();
    pumptest::Key(vk);
  }

  KeyProbe chart;
};

TEST_F(FundKChartInputTest, HitCodesAtTheEdgesOfEveryPart) {
  // A post mark over point 125, an interval 130 to 179 with its box; the
  // box's date links are drawn only for a fund with a security, so they are
  // placed here.
  chart.m_postDates = {ProbeDate(125)};
  chart.m_visibleFirst = -1;
  chart.ResetView();
  Drag(CPoint(SlotX(10), 200), CPoint(SlotX(59), 200));
  ASSERT_EQ(chart.m_boxMode, 2);
  ASSERT_EQ(chart.m_intervalFirst, 130);
  ASSERT_EQ(chart.m_intervalLast, 179);
  ASSERT_EQ(chart.m_postMarks.size(), 1u);
  chart.m_intervalStartLink = CRect(chart.m_boxRect.left + 40, 140, chart.m_boxRect.left + 110, 162);
  chart.m_intervalEndLink = CRect(chart.m_boxRect.left + 133, 140, chart.m_boxRect.left + 203, 162);
  const CRect mark = chart.m_postMarks[0].box;
  const CRect box = chart.m_boxRect;
  const CRect high = chart.m_intervalHighlight;
  const CRect thumb = chart.m_thumbRect;
  const CRect startLink = chart.m_startDateLink;
  const CRect endLink = chart.m_endDateLink;
  ASSERT_FALSE(box.IsRectEmpty());
  ASSERT_FALSE(startLink.IsRectEmpty());
  ASSERT_EQ(thumb, CRect(122, 266, 202, 302));
  const int below = 230;  // under the box
  const struct {
    const char* name;
    int x, y, code;
  } cases[] = {
      {"box corner", box.left, box.top, 30},
      {"box far corner", box.right - 1, box.top, 30},
      {"left of the box", box.left - 1, box.bottom - 1, 20},
      {"interval start link", chart.m_intervalStartLink.left, chart.m_intervalStartLink.top, 31},
      {"interval end link", chart.m_intervalEndLink.right - 1, chart.m_intervalEndLink.bottom - 1, 32},
      {"mark top left", mark.left, mark.top, 600},
      {"mark at the band's foot", mark.right - 1, 57, 600},
      {"left of the mark", mark.left - 1, 50, 0},
      {"right of the mark", mark.right, 50, 0},
      {"below the band", mark.left, 58, 20},
      {"left of the highlight", high.left - 1, below, 20},
      {"highlight left", high.left, below, 21},
      {"highlight left + 2", high.left + 2, below, 21},
      {"highlight left + 3", high.left + 3, below, 22},
      {"highlight right - 3", high.right - 3, below, 22},
      {"highlight right - 2", high.right - 2, below, 23},
      {"highlight right - 1", high.right - 1, below, 23},
      {"right of the highlight", high.right, below, 20},
      {"plot bottom row", 400, 240, 20},
      {"under the plot", 400, 241, 0},
      {"navigator left of the thumb", thumb.left - 3, 280, 0},
      {"thumb left - 2", thumb.left - 2, 280, 11},
      {"thumb left + 2", thumb.left + 2, 280, 11},
      {"thumb body", thumb.left + 3, 266, 12},
      {"thumb body bottom", thumb.right - 3, 301, 12},
      {"thumb right - 2", thumb.right - 2, 280, 13},
      {"thumb right + 2", thumb.right + 2, 280, 13},
      {"navigator right of the thumb", thumb.right + 3, 280, 0},
      {"start date link", startLink.left, startLink.top, 14},
      {"start date link far corner", startLink.right - 1, startLink.bottom - 1, 14},
      {"right of the start link", startLink.right, startLink.top, 0},
      {"end date link", endLink.left, endLink.top, 15},
      {"end date link far corner", endLink.right - 1, endLink.bottom - 1, 15},
      {"title strip without a security", 400, 10, 0},
      {"client corner", 0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(chart.HitTest(c.x, c.y), c.code) << c.name << " at " << c.x << "," << c.y;

  chart.Show({});
  EXPECT_EQ(chart.HitTest(SlotX(10), 200), 0) << "no points";
  EXPECT_EQ(chart.HitTest(150, 280), 0);
}

TEST_F(FundKChartInputTest, RubberBand) {
  // 4 pixels toggle the information box and select nothing.
  Drag(CPoint(300, 200), CPoint(304, 200));
  EXPECT_EQ(chart.m_boxMode, 1);
  EXPECT_EQ(chart.m_intervalFirst, -1);
  EXPECT_EQ(chart.m_visibleFirst, 120);
  Drag(CPoint(600, 200), CPoint(604, 200));  // away from the first: no double click
  EXPECT_EQ(chart.m_boxMode, 0);
  EXPECT_EQ(chart.m_dragState, 0);
  EXPECT_EQ(::GetCapture(), nullptr);

  // 50 of 80: the statistics without a zoom.
  Drag(CPoint(SlotX(10), 200), CPoint(SlotX(59), 200));
  EXPECT_EQ(chart.m_visibleFirst, 120);
  EXPECT_EQ(chart.m_visibleLast, 199);
  EXPECT_EQ(chart.m_intervalFirst, 130);
  EXPECT_EQ(chart.m_intervalLast, 179);
  EXPECT_EQ(chart.m_boxMode, 2);
  EXPECT_TRUE(chart.m_rubberBand.IsRectEmpty());
  EXPECT_EQ(chart.m_intervalHighlight.left, chart.m_plotRect.left + 1 + static_cast<int>(10 * chart.m_pixelsPerPoint));

  // 10 of 80 (minimum 8 here): a zoom into them with their statistics, drawn right to left.
  ASSERT_EQ(chart.m_minimumVisibleCount, 8);
  chart.ClearInterval();
  Drag(CPoint(SlotX(19), 200), CPoint(SlotX(10), 200));
  EXPECT_EQ(chart.m_visibleCount, 10);
  EXPECT_EQ(chart.m_visibleFirst, 130);
  EXPECT_EQ(chart.m_visibleLast, 139);
  EXPECT_EQ(chart.m_intervalFirst, 130);
  EXPECT_EQ(chart.m_intervalLast, 139);
  EXPECT_EQ(chart.m_boxMode, 2);
  // 87.8 pixels a point: from the first slot's left to the last slot's right + 1.
  EXPECT_EQ(ProbeRect(chart.m_intervalHighlight), "73,57-950,240");
}

TEST_F(FundKChartInputTest, IntervalEdgesDragged) {
  Drag(CPoint(SlotX(10), 200), CPoint(SlotX(59), 200));
  ASSERT_EQ(chart.m_intervalFirst, 130);
  // The left edge onto point 20, then the whole interval five points left.
  Drag(CPoint(chart.m_intervalHighlight.left, 230), CPoint(SlotX(20), 230));
  EXPECT_EQ(chart.m_intervalFirst, 140);
  EXPECT_EQ(chart.m_intervalLast, 179);
  const int middle = chart.m_intervalHighlight.CenterPoint().x;
  Drag(CPoint(middle, 230), CPoint(middle - static_cast<int>(5 * chart.m_pixelsPerPoint), 230));
  EXPECT_EQ(chart.m_intervalFirst, 135);
  EXPECT_EQ(chart.m_intervalLast, 174);
  // The right edge past the view's end stops at the last visible point.
  Drag(CPoint(chart.m_intervalHighlight.right - 1, 230), CPoint(990, 230));
  EXPECT_EQ(chart.m_intervalFirst, 135);
  EXPECT_EQ(chart.m_intervalLast, 199);
  EXPECT_EQ(chart.m_boxMode, 2);
}

TEST_F(FundKChartInputTest, NavigatorDrags) {
  chart.ScrollToStart();
  Paint();
  ASSERT_EQ(chart.m_thumbRect, CRect(2, 266, 82, 302));
  // The thumb to the far right shows the latest points.
  Drag(CPoint(40, 280), CPoint(1100, 280));
  EXPECT_EQ(chart.m_visibleFirst, 120);
  EXPECT_EQ(chart.m_visibleLast, 199);
  // Halfway back.
  Drag(CPoint(160, 280), CPoint(110, 280));
  EXPECT_EQ(chart.m_visibleFirst, 70);
  EXPECT_EQ(chart.m_visibleLast, 149);

  // The left edge widens the view, the right edge lengthens it, and the
  // left edge pushed to the end keeps the minimum count.
  Drag(CPoint(chart.m_thumbRect.left, 280), CPoint(chart.m_thumbRect.left - 30, 280));
  EXPECT_EQ(chart.m_visibleFirst, 40);
  EXPECT_EQ(chart.m_visibleLast, 149);
  EXPECT_EQ(chart.m_visibleCount, 110);
  Drag(CPoint(chart.m_thumbRect.right - 1, 280), CPoint(chart.m_thumbRect.right + 19, 280));
  EXPECT_EQ(chart.m_visibleFirst, 40);
  EXPECT_EQ(chart.m_visibleLast, 169);
  EXPECT_EQ(chart.m_visibleCount, 130);
  Drag(CPoint(chart.m_thumbRect.left, 280), CPoint(1000, 280));
  EXPECT_EQ(chart.m_visibleLast, 169);
  EXPECT_EQ(chart.m_visibleFirst, 167) << "the edge stops 2 pixels left of the thumb's right";
  EXPECT_EQ(chart.m_visibleCount, chart.m_minimumVisibleCount);
}

TEST_F(FundKChartInputTest, IntervalFromTheCalendars) {
  // An end before the start: one point on the start date when it has one.
  int32_t start = ProbeDate(150), end = ProbeDate(140);
  EXPECT_TRUE(chart.SetDateRange(start, end, true));
  EXPECT_EQ(end, ProbeDate(150));
  EXPECT_EQ(chart.m_visibleFirst, 150);
  EXPECT_EQ(chart.m_visibleLast, 150);
  EXPECT_EQ(chart.m_intervalFirst, 150);
  EXPECT_EQ(chart.m_intervalLast, 150);
  EXPECT_EQ(chart.m_boxMode, 2);

  // A start date without a point (day 29 of a 28-day month) changes nothing.
  start = ProbeDate(27) + 1;
  end = ProbeDate(10);
  EXPECT_FALSE(chart.SetDateRange(start, end, true));
  EXPECT_EQ(chart.m_visibleFirst, 150);
  EXPECT_EQ(chart.m_visibleLast, 150);

  // Dates beyond the history are moved onto its points; wholly outside, refused.
  start = 19990101, end = ProbeDate(27) + 1;
  EXPECT_TRUE(chart.SetDateRange(start, end, false));
  EXPECT_EQ(start, ProbeDate(0));
  EXPECT_EQ(end, ProbeDate(27));
  EXPECT_EQ(chart.m_visibleFirst, 0);
  EXPECT_EQ(chart.m_visibleLast, 27);
  EXPECT_EQ(chart.m_boxMode, 0);
  start = 20300101, end = 20310101;
  EXPECT_FALSE(chart.SetDateRange(start, end, false));
  start = 19000101, end = 19010101;
  EXPECT_FALSE(chart.SetDateRange(start, end, false));
  EXPECT_EQ(chart.m_visibleFirst, 0);
}

TEST_F(FundKChartInputTest, RightKeyAtTheLastPointAdvancesByThePointsOfAPixel) {
  chart.m_visibleCount = 3512;  // 878 / 3512 = 0.25 pixels a point
  chart.Show(ProbeHistory(4000, [](int i) { return 1.0 + i * 0.0001; }));
  chart.ScrollToStart();
  ASSERT_DOUBLE_EQ(chart.m_pixelsPerPoint, 0.25);
  ASSERT_EQ(chart.m_visibleLast, 3511);
  Move(chart.GetPointX(3511), 150);
  Key(VK_RIGHT);
  EXPECT_EQ(chart.m_visibleFirst, 1);
  EXPECT_EQ(chart.m_visibleLast, 3515);
  EXPECT_EQ(chart.m_boxMode, 1);
  EXPECT_TRUE(chart.keysSeen.empty()) << "the arrow keys are consumed";
}

TEST_F(FundKChartInputTest, ArrowKeysStepTheCrossHair) {
  Move(SlotX(5), 150);
  Key(VK_RIGHT);
  EXPECT_EQ(chart.GetIndexAtX(chart.GetPointX(126)), 126);
  EXPECT_EQ(chart.m_boxMode, 1);
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(chart.m_visibleFirst, 120);
  // At the first visible point Left scrolls the view one point.
  Move(SlotX(0), 150);
  Key(VK_LEFT);
  EXPECT_EQ(chart.m_visibleFirst, 119);
  EXPECT_EQ(chart.m_visibleLast, 198);
  Key(VK_END);
  EXPECT_EQ(chart.m_visibleLast, 199);
  Key(VK_HOME);
  EXPECT_EQ(chart.m_visibleFirst, 0);
  Key(VK_UP);
  EXPECT_EQ(chart.m_visibleCount, 53);
  Key(VK_DOWN);
  EXPECT_EQ(chart.m_visibleCount, 79);
  EXPECT_TRUE(chart.keysSeen.empty());
}

TEST_F(FundKChartInputTest, SpaceCyclesTheAdjustmentAndIsConsumedWithOverlays) {
  chart.SetView(40, 100);
  Key(VK_SPACE);
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustBackward);
  EXPECT_EQ(chart.m_visibleFirst, 100) << "the view is kept";
  EXPECT_EQ(chart.m_visibleLast, 139);
  Key(VK_SPACE);
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustForward);
  Key(VK_SPACE);
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustNone);

  chart.m_series.push_back(ChartSeries{2, chart.m_series.front().points});
  Key(VK_SPACE);
  EXPECT_EQ(chart.GetAdjustMode(), kAdjustNone);
  EXPECT_TRUE(chart.keysSeen.empty());
}

TEST_F(FundKChartInputTest, TipOfTheDividendMarkUnderTheMouse) {
  chart.m_dividendTips = {{300, u""}, {500, u"每10份派0.5元"}};
  const struct {
    int x;
    bool marks;
    const char* text;
  } cases[] = {{303, true, "暂无信息"}, {304, true, ""},  {296, true, ""},
               {497, true, "每10份派0.5元"}, {500, false, ""}};
  for (const auto& c : cases) {
    chart.m_showDividendMarks = c.marks;
    CString text = u"旧";
    chart.GetTipText(c.x, text);
    EXPECT_EQ(ProbeUtf8(text), c.text) << c.x;
  }
}

TEST(FundKChartPageKeys, SentToTheParent) {
  PageParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"框", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr));
  KeyProbe chart;
  ASSERT_TRUE(chart.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300, parent.m_hWnd, nullptr));
  chart.SetFocus();
  pumptest::Key(VK_NEXT);
  pumptest::Key(VK_PRIOR);
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {1680, VK_NEXT}, {1681, VK_NEXT}, {1680, VK_PRIOR}, {1681, VK_PRIOR}};
  EXPECT_EQ(parent.notes, expected);
  EXPECT_TRUE(chart.keysSeen.empty());
  chart.DestroyWindow();
  parent.DestroyWindow();
  pumptest::Pump();
}

}  // namespace chartinputtest
}  // namespace Qn::MarketView
