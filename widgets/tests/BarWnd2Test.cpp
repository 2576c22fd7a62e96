// The two-area bar: the splitter's place, collapsing areas and dragging.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "widgets/layout/BarWnd2.h"

namespace {

using layouttest::PaneWnd;

struct TwoAreaBar : BarWnd2 {
  TwoAreaBar() {
    CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_POPUP | WS_VISIBLE, 100, 100, 200, 300, nullptr, nullptr);
  }
  using BarWnd2::m_position;
  using BarWnd2::m_ratio;
  using BarWnd2::m_splitter;
};

TEST(BarWnd2Test, TheSplitterStartsInTheMiddleAndFollowsThePosition) {
  TwoAreaBar bar;
  PaneWnd top(&bar, RGB(255, 0, 0));
  PaneWnd bottom(&bar, RGB(0, 255, 0));
  EXPECT_EQ(bar.SetChildWnd(1, &top), nullptr);
  EXPECT_EQ(bar.SetChildWnd(2, &bottom), nullptr);
  EXPECT_EQ(bar.SetChildWnd(3, &top), nullptr);  // names no area
  EXPECT_EQ(bar.m_splitter, CRect(0, 148, 200, 152));
  EXPECT_EQ(top.Place(), CRect(0, 25, 200, 148));
  EXPECT_EQ(bottom.Place(), CRect(0, 177, 200, 300));

  bar.SetPosition(100);
  EXPECT_EQ(bar.m_position, 125);
  EXPECT_FLOAT_EQ(bar.m_ratio, 125.0f / 296);
  EXPECT_EQ(bar.m_splitter.top, 125);

  // Positions beyond the titles are held to them.
  bar.SetPosition(400);
  EXPECT_EQ(bar.m_splitter.top, 296);
  EXPECT_EQ(bar.m_position, 275);

  // Replacing a child hides the old one and hands it back.
  PaneWnd other(&bar, RGB(0, 0, 255));
  EXPECT_EQ(bar.SetChildWnd(1, &other), &top);
  EXPECT_FALSE(top.IsWindowVisible());
}

TEST(BarWnd2Test, ATriangleClickCollapsesItsAreaToTheTitle) {
  TwoAreaBar bar;
  PaneWnd top(&bar, RGB(255, 0, 0));
  PaneWnd bottom(&bar, RGB(0, 255, 0));
  bar.SetChildWnd(1, &top);
  bar.SetChildWnd(2, &bottom);
  bar.SetBarTitle(1, u"基金");
  layouttest::Press(bar, CPoint(12, 12));
  layouttest::Release(bar, CPoint(12, 12));
  EXPECT_FALSE(top.IsWindowVisible());
  EXPECT_EQ(bottom.Place(), CRect(0, 50, 200, 300));
  const Image shot = layouttest::Settled(bar);
  EXPECT_EQ(shot.At(100, 0), RGB(0, 0, 0));  // the title's top line
  EXPECT_EQ(shot.At(12, 13), RGB(255, 255, 255));  // the triangle, pointing down

  layouttest::Press(bar, CPoint(12, 12));
  layouttest::Release(bar, CPoint(12, 12));
  EXPECT_EQ(top.Place(), CRect(0, 25, 200, 148));

  // The second area's triangle sits on its title below the splitter.
  layouttest::Press(bar, CPoint(12, 164));
  layouttest::Release(bar, CPoint(12, 164));
  EXPECT_FALSE(bottom.IsWindowVisible());
  EXPECT_EQ(top.Place(), CRect(0, 25, 200, 275));
}

TEST(BarWnd2Test, DraggingTheSplitterStopsAtTheTitles) {
  const struct {
    const char* name;
    int to;
    int top;  // of the splitter after the release
  } cases[] = {// The cursor drags only strictly inside 27..273 (the titles less half the
               // splitter), and the position is at most the range less the splitter.
               {"down a little", 200, 198},
               {"far up", -50, 28},
               {"far down", 400, 271}};
  for (const auto& c : cases) {
    TwoAreaBar bar;
    layouttest::Press(bar, CPoint(100, 150));
    EXPECT_EQ(::GetCapture(), bar.m_hWnd) << c.name;
    for (int y = 150; y != c.to; y += c.to > 150 ? 2 : -2) layouttest::MoveTo(bar, CPoint(100, y));
    layouttest::Release(bar, CPoint(100, c.to));
    EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    EXPECT_EQ(bar.m_splitter.top, c.top) << c.name;
  }
}

}  // namespace
