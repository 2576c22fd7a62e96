// The stand-alone splitter bar window between two sibling windows.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "widgets/layout/SplitterBarWnd.h"

namespace {

using layouttest::PaneWnd;

// Tests the bar that is a window of its own, placed between two sibling windows, one of which may
// be another bar. Places are compared in the parent's client coordinates. The host nests a
// horizontal bar as the second window of a vertical one, so a single layout call on the outer bar
// must reach three panes and both bars. Drags are simulated by a press on the bar followed by
// moves and a release given in the parent's coordinates, and the panes may change only at the
// release.
CRect Place(const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  wnd.GetParent()->ScreenToClient(&r);
  return r;
}

// A parent holding a vertical bar whose second window is a horizontal bar.
struct NestedBarsHost {
  // Declared first so that the panes and bars can be created as its children, and destroyed after
  // them.
  menutest::RecorderWnd parent{CRect(100, 100, 700, 500)};
  PaneWnd left{&parent, RGB(255, 0, 0)};
  PaneWnd top{&parent, RGB(0, 160, 0)};
  PaneWnd bottom{&parent, RGB(0, 0, 200)};
  SplitterBarWnd outer, inner;

  NestedBarsHost() {
    // The 8 by 8 size is provisional; the layout gives both bars their real places.
    for (SplitterBarWnd* bar : {&outer, &inner})
      bar->CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 8, 8, parent.m_hWnd, nullptr);
    inner.SetDirection(SplitterBarWnd::DIRECTION_HORI);
    inner.SetWnd1(&top);
    inner.SetWnd2(&bottom);
    outer.SetMinWidth(100);
    outer.SetPosition(200);
    outer.SetWnd1(&left);
    outer.SetWnd2(&inner);
    // Comes last, when both trees are attached: the outer bar hands 204 to 600 on to the inner
    // one, which has no position yet and centres itself at 200 of 400.
    outer.SetLayoutRect(CRect(0, 0, 600, 400));
  }
};

TEST(SplitterBarWndTest, NestedBarsLayTheirWindowsOut) {
  NestedBarsHost host;
  EXPECT_EQ(Place(host.left), CRect(0, 0, 196, 400));
  EXPECT_EQ(Place(host.outer), CRect(196, 0, 204, 400));
  EXPECT_EQ(Place(host.inner), CRect(204, 196, 600, 204));
  EXPECT_EQ(Place(host.top), CRect(204, 0, 600, 196));
  EXPECT_EQ(Place(host.bottom), CRect(204, 204, 600, 400));

  host.outer.SetLayoutRect(CRect(0, 0, 800, 300));
  EXPECT_EQ(Place(host.top), CRect(204, 0, 800, 196));

  // Collapsing the first pane keeps the inner bar's own layout.
  host.outer.SetForceHide(1);
  EXPECT_FALSE(host.left.IsWindowVisible());
  EXPECT_EQ(Place(host.top), CRect(8, 0, 800, 196));
  EXPECT_EQ(host.inner.GetPosition(), 200);
  host.outer.SetForceHide(0);
  EXPECT_TRUE(host.left.IsWindowVisible());

  // An oversized layout hides everything, the bars included.
  host.outer.SetLayoutRect(CRect(0, 0, 40000, 300));
  // The casts give the list one element type, as panes and bars are different classes.
  for (const CWnd* wnd : {static_cast<const CWnd*>(&host.left), static_cast<const CWnd*>(&host.top),
                          static_cast<const CWnd*>(&host.bottom), static_cast<const CWnd*>(&host.outer),
                          static_cast<const CWnd*>(&host.inner)})
    EXPECT_FALSE(wnd->IsWindowVisible());
}

TEST(SplitterBarWndTest, HideButtonsSitSideBySideInTheBarWindow) {
  const struct {
    const char* name;
    int length;
    bool shown;
  } cases[] = {{"60 pixels", 60, false}, {"61 pixels", 61, true}, {"100 pixels", 100, true}};
  for (const auto& c : cases) {
    menutest::RecorderWnd parent{CRect(100, 100, 300, 300)};
    SplitterBarWnd bar;
    bar.CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 8, 8, parent.m_hWnd, nullptr);
    bar.SetDirection(SplitterBarWnd::DIRECTION_HORI);
    bar.SetBarWidth(4);
    bar.SetShowHideButton(3);
    bar.SetLayoutRect(CRect(0, 0, c.length, 100));
    layouttest::Pump();
    const Image shot = layouttest::Settled(bar);
    // The first button starts at (length - 30) / 2 and the second 30 further on: 35 and 65 for 100
    // pixels, 15 and 45 for 61. The pixel before the first must not have the button's colour.
    const int first = (c.length - 30) / 2;
    EXPECT_EQ(shot.At(first, 1) == RGB(44, 81, 122), c.shown) << c.name;
    EXPECT_EQ(shot.At(first + 30, 1) == RGB(44, 81, 122), c.shown) << c.name;
    EXPECT_NE(shot.At(first - 1, 1), RGB(44, 81, 122)) << c.name;
  }
}

TEST(SplitterBarWndTest, ADragIsClampedToTheMinimumAndTheFarEdge) {
  const struct {
    const char* name;
    int to;  // client x of the parent at the release
    int position;
  } cases[] = {// The tracker follows only while the cursor is strictly inside the
               // limit (the minimum and the far edge, less half the bar).
               {"toward the near edge", 20, 105}, {"beyond the far edge", 650, 592}, {"inside", 300, 300}};
  for (const auto& c : cases) {
    NestedBarsHost host;
    const DWORD style = host.parent.GetStyle();
    layouttest::Press(host.outer, CPoint(4, 50));
    EXPECT_EQ(::GetCapture(), host.outer.m_hWnd) << c.name;
    // Each target must lie a multiple of 5 from 200, or the loop would step past it and not end.
    // Going down, 105 is the last step strictly above the minimum of 100, hence the expected
    // position; going up, 592 is the length of 600 less the 8-pixel bar.
    for (int x = 200; x != c.to; x += (c.to > 200 ? 5 : -5)) layouttest::MoveTo(host.parent, CPoint(x, 50));
    layouttest::MoveTo(host.parent, CPoint(c.to, 50));
    EXPECT_EQ(Place(host.left), CRect(0, 0, 196, 400)) << c.name;  // nothing moves before the release
    layouttest::Release(host.parent, CPoint(c.to, 50));
    EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    EXPECT_EQ(host.outer.GetPosition(), c.position) << c.name;
    EXPECT_EQ(Place(host.outer), CRect(c.position - 4, 0, c.position + 4, 400)) << c.name;
    EXPECT_EQ(host.parent.GetStyle(), style) << c.name;
  }
}

TEST(SplitterBarWndTest, ACollapsedBarCannotBeDragged) {
  NestedBarsHost host;
  host.outer.SetForceHide(2);
  // The point is in the bar's own client area, so it hits the bar's middle although the collapse
  // has moved it to the far edge.
  layouttest::Press(host.outer, CPoint(4, 50));
  EXPECT_EQ(::GetCapture(), nullptr);
  layouttest::Release(host.outer, CPoint(4, 50));
}

}  // namespace
