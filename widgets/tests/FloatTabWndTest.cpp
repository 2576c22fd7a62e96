// The floating tab: following its target, the caption and message each
// click toggles, keeping the target's frame drawn active, and the slanted
// shape that lets what lies beneath show through.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/popups/FloatTabWnd.h"

namespace {

using poptest::Recorder;
using poptest::Tick;
using poptest::WindowRect;
using pumptest::Pump;

class TestTab : public FloatTabWnd {
 public:
  const CString& Caption() const { return m_caption; }
};

class FloatTabWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame is shown and activated before any tab gets a target, so a tab that took the
    // activation would be noticed.
    frame.SetWindowPos(nullptr, 200, 100, 600, 400, SWP_NOZORDER | SWP_SHOWWINDOW);
    frame.SetActiveWindow();
    frame.UpdateWindow();
  }
  // Apart enough not to make a double click.
  void ClickTab() {
    clock.Advance(GetDoubleClickTime() + 1);
    // Five pixels in from the top left corner is on the solid part of the tab, well above the
    // slant.
    const CPoint at = WindowRect(tab).TopLeft() + CPoint(5, 5);
    InjectMouse(WM_MOUSEMOVE, at);
    InjectMouse(WM_LBUTTONDOWN, at);
    InjectMouse(WM_LBUTTONUP, at);
    Pump();
  }

  // Members are destroyed in reverse order: the tab goes first, then the target, then the frame
  // that is its parent, and the clock outlives them all.
  SimulatedClock clock{SYSTEMTIME{2024, 3, 1, 5, 10, 0, 0, 0}};
  Recorder frame{{WM_NCACTIVATE}};
  Recorder target{{FloatTabWnd::kToggleList}, &frame, CRect(50, 40, 350, 340)};
  TestTab tab;
};

TEST_F(FloatTabWndTest, ATabGivenALiveTargetShowsAtItsCornerPlusTheOffset) {
  // An offset without a target is only remembered; the tab appears once the target is set.
  tab.AnchorTarget(CPoint(10, 20));
  EXPECT_FALSE(tab.IsWindowVisible());  // no target yet
  tab.SetTargetWnd(&target);
  EXPECT_TRUE(tab.IsWindowVisible());
  // The target's corner is at 200 + 50, 100 + 40 on the screen; the offset of 10, 20 gives 260,
  // 160. The tab is 22 wide and 140 high.
  EXPECT_EQ(WindowRect(tab), CRect(260, 160, 282, 300));
  EXPECT_EQ(tab.GetExStyle() & WS_EX_LAYERED, static_cast<DWORD>(WS_EX_LAYERED));
  EXPECT_EQ(CWnd::GetActiveWindow(), &frame);

  // The same target again changes nothing; the same offset again places the tab anew.
  tab.ShowWindow(SW_HIDE);
  // The target's corner is now at 200, 100, so the remembered offset leads to 210, 120.
  target.MoveWindow(0, 0, 300, 300);
  tab.SetTargetWnd(&target);
  EXPECT_FALSE(tab.IsWindowVisible());
  tab.AnchorTarget(CPoint(10, 20));
  EXPECT_TRUE(tab.IsWindowVisible());
  EXPECT_EQ(WindowRect(tab), CRect(210, 120, 232, 260));
}

TEST_F(FloatTabWndTest, TheTabFollowsOnItsTimerAndHidesWhenTheTargetIsGone) {
  tab.SetTargetWnd(&target);
  tab.SetTimer(FloatTabWnd::kTraceTimer, 100);
  // Moving the target does not move the tab by itself; the next timer tick does. No offset was
  // set, so the two corners coincide.
  target.MoveWindow(100, 0, 300, 300);
  Tick(clock, 100);
  EXPECT_EQ(WindowRect(tab).TopLeft(), CPoint(300, 100));
  target.DestroyWindow();
  Tick(clock, 100);
  EXPECT_FALSE(tab.IsWindowVisible());
  EXPECT_EQ(WindowRect(tab).TopLeft(), CPoint(300, 100));  // hidden where it stood
}

TEST_F(FloatTabWndTest, EachClickTogglesTheCaptionAndTellsTheTargetKeepingItsFrameActive) {
  tab.SetTargetWnd(&target);
  // Drops what was noted during setup, so that the checks below see only what the clicks cause.
  frame.notes.clear();
  ClickTab();
  EXPECT_EQ(tab.Caption(), CString(FloatTabWnd::kShowCaption));
  ClickTab();
  EXPECT_EQ(tab.Caption(), CString(FloatTabWnd::kHideCaption));
  // The wParam carries the new state: 1 with the show caption, 0 with the hide caption.
  EXPECT_EQ(target.notes, (std::vector<poptest::Note>{{2640, 1, 0}, {2640, 0, 0}}));
  ASSERT_FALSE(frame.notes.empty());
  // The last WM_NCACTIVATE decides how the frame's title bar is left drawn, so only that one has
  // to be TRUE.
  EXPECT_EQ(frame.notes.back().wParam, static_cast<WPARAM>(TRUE));

  // Without a target a click still toggles, and tells no one.
  target.DestroyWindow();
  target.notes.clear();
  // Called directly instead of through the timer. It hides the tab, which must be shown again
  // before it can be clicked.
  tab.TraceTarget();
  tab.ShowWindow(SW_SHOWNOACTIVATE);
  ClickTab();
  EXPECT_EQ(tab.Caption(), CString(FloatTabWnd::kShowCaption));
  EXPECT_TRUE(target.notes.empty());
}

TEST_F(FloatTabWndTest, TheSlantedTabIsDarkRedWithAWhiteCaptionAndTheRestShowsWhatIsBeneath) {
  tab.SetTargetWnd(&target);
  tab.UpdateWindow();
  const Image image = CaptureWindow(tab.m_hWnd);
  // The slant starts on the right edge between y 107 and y 112 and runs down to the left edge near
  // the bottom.
  poptest::ExpectPixels(image, {
      {"top left", {0, 0}, FloatTabWnd::kTabColor},
      {"right edge above the slant", {21, 107}, FloatTabWnd::kTabColor},
      {"left edge at the bottom", {0, 138}, FloatTabWnd::kTabColor},
      {"right of the slant", {20, 130}, FloatTabWnd::kKeyColor},
      {"just past the slant's top", {21, 112}, FloatTabWnd::kKeyColor},
  });
  // Counts white pixels inside the caption's area instead of comparing glyphs, so the check does
  // not depend on exact letter shapes.
  int white = 0;
  for (int y = 2; y < 106; ++y)
    for (int x = 2; x < 20; ++x) white += image.At(x, y) == FloatTabWnd::kCaptionColor;
  EXPECT_GT(white, 20);
  EXPECT_EQ(image.At(1, 120), FloatTabWnd::kTabColor);  // no caption below its rectangle

  const Image screen = CaptureScreen();
  const CPoint origin = WindowRect(tab).TopLeft();
  // The tab's own picture holds the key colour here, but on the screen the target's background
  // appears in its place.
  EXPECT_EQ(screen.At(origin.x + 20, origin.y + 130), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(screen.At(origin.x + 1, origin.y + 1), FloatTabWnd::kTabColor);
}

}  // namespace
