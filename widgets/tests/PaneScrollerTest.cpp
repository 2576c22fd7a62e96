/*
 * Drives a scroller over a window and checks that three things agree: the offset it reports, the
 * range and page of the vertical bar, and the position of a child window that moves with the
 * contents. Line and wheel steps are 60 pixels, and offsets carry on from one request to the next.
 * Nothing in the test window reports a change of size, so after a resize RefreshBars has to be
 * called before the results are read.
 */
#include "widgets/panes/PaneScroller.h"

#include <gtest/gtest.h>

#include "platform/gui/ScrollBars.h"
#include "platform/mfc/CRect.h"

namespace {

// A window with both bars whose client area the test sizes, and one child
// that shows how far the contents moved.
class ScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, wnd.m_hWnd, nullptr));
  }
  // Destroying the parent takes the child window with it.
  void TearDown() override { wnd.DestroyWindow(); }

  // The child starts at 0, so its top in client coordinates is the negative of the offset.
  int ChildTop() {
    CRect r;
    child.GetWindowRect(&r);
    wnd.ScreenToClient(&r);
    return r.top;
  }
  SCROLLINFO Bar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(wnd.m_hWnd, SB_VERT, &info);
    return info;
  }

  CWnd wnd;
  CWnd child;
};

TEST_F(ScrollerTest, RangesPagesAndOffsetsFollowTheWindow) {
  PaneScroller scroller(&wnd);
  scroller.SetContentSize(200, 1000);
  SCROLLINFO bar = Bar();
  // The range is inclusive, so 1000 rows run from 0 to 999.
  EXPECT_EQ(bar.nMax, 999);
  EXPECT_EQ(static_cast<int>(bar.nPage), 400);
  EXPECT_EQ(scroller.PageHeight(), 400);

  // Line and page requests stop at content - page.
  for (int i = 0; i < 20; ++i) scroller.HandleVScroll(nullptr, SB_PAGEDOWN);
  EXPECT_EQ(scroller.ScrollY(), 600);
  EXPECT_EQ(ChildTop(), -600);
  scroller.HandleVScroll(nullptr, SB_LINEUP);
  EXPECT_EQ(scroller.ScrollY(), 540);
  scroller.HandleVScroll(nullptr, SB_TOP);
  EXPECT_EQ(scroller.ScrollY(), 540) << "top is ignored";

  // Through RefreshBars the largest offset is 599.
  scroller.RefreshBars();
  EXPECT_EQ(scroller.ScrollY(), 540);
  scroller.HandleVScroll(nullptr, SB_PAGEDOWN);
  scroller.RefreshBars();
  EXPECT_EQ(scroller.ScrollY(), 599);
  EXPECT_EQ(ChildTop(), -599);

  // Growing the window from 400 to 500 rescales an offset of 200 to 250.
  for (int i = 0; i < 20; ++i) scroller.HandleVScroll(nullptr, SB_LINEUP);
  // From 0, four lines down make 240, and the mixed steps after them give 180, 120, 180 and 120.
  for (int i = 0; i < 4; ++i) scroller.HandleVScroll(nullptr, SB_LINEDOWN);
  scroller.HandleVScroll(nullptr, SB_LINEUP);
  scroller.HandleVScroll(nullptr, SB_LINEUP);
  scroller.HandleVScroll(nullptr, SB_LINEDOWN);
  scroller.HandleVScroll(nullptr, SB_LINEUP);
  ASSERT_EQ(scroller.ScrollY(), 120);
  wnd.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  scroller.RefreshBars();
  EXPECT_EQ(scroller.ScrollY(), 60) << "120 * 200 / 400";
  EXPECT_EQ(ChildTop(), -60);

  // Taller than the content: back to the origin, nothing hidden.
  wnd.SetWindowPos(nullptr, 0, 0, 300, 1200, SWP_NOMOVE | SWP_NOZORDER);
  scroller.RefreshBars();
  EXPECT_EQ(scroller.ScrollY(), 0);
  EXPECT_EQ(scroller.PageHeight(), 0);
  EXPECT_EQ(ChildTop(), 0);
  EXPECT_FALSE(scroller.HandleWheel(-120)) << "an empty range takes no wheel";
}

TEST_F(ScrollerTest, OneWheelNotchScrollsSixtyPixels) {
  PaneScroller scroller(&wnd);
  scroller.SetContentSize(200, 1000);
  const struct {
    short delta;
    // Offsets add up from step to step. A delta of -240 is two notches, 120 pixels more; -30 still
    // scrolls a whole notch, and 0 counts as one down. The extreme deltas end at 1000 - 400 = 600
    // and at 0.
    int offset;
  } steps[] = {{-120, 60}, {-240, 180}, {-30, 240}, {120, 180}, {0, 240}, {-32767, 600}, {32767, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.delta);
    EXPECT_TRUE(scroller.HandleWheel(s.delta));
    EXPECT_EQ(scroller.ScrollY(), s.offset);
    EXPECT_EQ(ChildTop(), -s.offset);
  }
}

}  // namespace
