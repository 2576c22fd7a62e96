// The simple splitter: fractions of 32768, minimum sizes and dragging.
#include <gtest/gtest.h>

#include <vector>

#include "LayoutTestSupport.h"
#include "widgets/layout/SimpleSplitter.h"

namespace {

using layouttest::PaneWnd;

// Checks how the simple splitter shares its length among panes, places them and drags a bar, by
// comparing fractions, positions and pixels after each step. The derived struct opens the two
// arrays to the tests: m_fractions holds shares of 32768, and m_positions holds each pane's start
// plus a final entry one bar beyond the client's end. A pane's size is therefore the next entry
// less its own less the bar. The host builds splitters with a 50-pixel minimum and 4-pixel bars,
// and the expected numbers rest on both; orientation 1 sets panes side by side, 0 stacks them.
struct Splitter : CSimpleSplitter {
  using CSimpleSplitter::CSimpleSplitter;
  using CSimpleSplitter::m_fractions;
  using CSimpleSplitter::m_positions;
};

// A parent of the given client size holding the splitter.
struct SplitterHost {
  // Declared before the splitter so that it exists when Create names it as parent and is destroyed
  // after it.
  menutest::RecorderWnd parent;
  Splitter splitter;
  SplitterHost(int panes, unsigned orientation, int width, int height)
      : parent(CRect(100, 100, 100 + width, 100 + height)), splitter(panes, orientation, 50, 4) {
    splitter.Create(&parent, 1);
  }
  void Resize(int width, int height) { splitter.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER); }
};

TEST(SimpleSplitterTest, FractionsAndMinimumsGiveThePositions) {
  // At 204 pixels the bar leaves 200: 9 to 1 would give 180 and 20, the second is raised to 50,
  // and the first's 150 become 24576 of 32768. At 84 only 80 are left, so the first gets 50 and
  // the second the remaining 30.
  const struct {
    const char* name;
    int width;
    std::vector<int> sizes;  // empty: the constructor's equal fractions
    std::vector<int> fractions;
    std::vector<int> positions;
  } cases[] = {
      {"equal halves", 404, {}, {16384, 16384}, {0, 204, 408}},
      {"second raised to the minimum", 204, {9, 1}, {24576, 8192}, {0, 154, 208}},
      {"minimums do not fit", 84, {3, 1}, {20480, 12288}, {0, 54, 88}},
      {"client narrower than the bar", 2, {1, 1}, {0, 0}, {0, 4, 8}},
  };
  for (const auto& c : cases) {
    SplitterHost host(2, 1, c.width, 100);
    if (!c.sizes.empty()) host.splitter.SetPaneSizes(c.sizes.data());
    host.Resize(c.width, 100);
    EXPECT_EQ(host.splitter.m_fractions, c.fractions) << c.name;
    EXPECT_EQ(host.splitter.m_positions, c.positions) << c.name;
  }

  SplitterHost three(3, 0, 100, 404);
  // A third of 32768 rounds to 10923; the last pane takes what is left, 10922, so the sum stays
  // exact.
  EXPECT_EQ(three.splitter.m_fractions, (std::vector<int>{10923, 10923, 10922}));
  const int sizes[] = {1, 1, 2};
  three.splitter.SetPaneSizes(sizes);
  EXPECT_EQ(three.splitter.m_fractions, (std::vector<int>{8192, 8192, 16384}));
  const int none[] = {0, 0, 0};
  // Sizes that are all zero give no ratio, so the earlier fractions must stay.
  three.splitter.SetPaneSizes(none);
  EXPECT_EQ(three.splitter.m_fractions, (std::vector<int>{8192, 8192, 16384}));

  Splitter empty(0, 1, 10, 4);  // no panes: nothing to lay out
  EXPECT_EQ(empty.GetPaneCount(), 0);
  empty.SetPaneSizes(sizes);
}

TEST(SimpleSplitterTest, PanesFollowTheLayoutAndIndexesOutsideNameNothing) {
  SplitterHost host(2, 0, 300, 404);
  PaneWnd top(&host.splitter, RGB(255, 0, 0));
  PaneWnd bottom(&host.splitter, RGB(0, 255, 0));
  host.splitter.SetPane(0, &top);
  host.splitter.SetPane(1, &bottom);
  host.splitter.SetPane(2, &top);
  host.splitter.SetPane(-1, &top);
  host.Resize(300, 404);
  EXPECT_EQ(top.Place(), CRect(0, 0, 300, 200));
  EXPECT_EQ(bottom.Place(), CRect(0, 204, 300, 404));
  EXPECT_EQ(host.splitter.GetPane(2), nullptr);
  CRect rect;
  host.splitter.GetPaneRect(5, rect);
  EXPECT_TRUE(rect.IsRectEmpty());
  EXPECT_EQ(layouttest::Settled(host.splitter).At(10, 202), RGB(0, 0, 255));  // the bar

  int index = -1;
  host.splitter.SetActivePane(1);
  EXPECT_EQ(host.splitter.GetActivePane(&index), &bottom);
  EXPECT_EQ(index, 1);
  // The active pane follows the focus, so moving the focus out of both panes leaves none.
  host.parent.SetFocus();
  EXPECT_EQ(host.splitter.GetActivePane(&index), nullptr);
}

TEST(SimpleSplitterTest, ADragStopsAtTheNeighboursMinimum) {
  SplitterHost host(3, 1, 612, 100);
  host.Resize(612, 100);
  ASSERT_EQ(host.splitter.m_positions, (std::vector<int>{0, 205, 410, 616}));
  const Image before = layouttest::Settled(host.splitter);
  // The first bar covers 201 to 205, so the press is 2 pixels into it and a move to 300 puts the
  // tracker at 298.
  layouttest::Press(host.splitter, CPoint(203, 50));
  EXPECT_EQ(::GetCapture(), host.splitter.m_hWnd);
  layouttest::MoveTo(host.splitter, CPoint(300, 50));
  const Image during = CaptureClient(host.splitter);
  EXPECT_NE(during.At(298, 50) == before.At(298, 50), during.At(299, 50) == before.At(299, 50));  // halftone
  layouttest::MoveTo(host.splitter, CPoint(500, 50));
  layouttest::Release(host.splitter, CPoint(500, 50));
  EXPECT_EQ(::GetCapture(), nullptr);
  // The middle pane keeps its 50-pixel minimum; the last pane is untouched.
  EXPECT_EQ(host.splitter.m_positions, (std::vector<int>{0, 356, 410, 616}));
  EXPECT_EQ(host.splitter.m_fractions,
            (std::vector<int>{(352 * 32768 + 302) / 604, (50 * 32768 + 302) / 604, 10922}));
}

TEST(SimpleSplitterTest, APressPastTheLastBarTakesNoCapture) {
  // The splitter took the capture before knowing a bar was pressed, and the
  // moves and release after a press in the last pane read one past its arrays.
  SplitterHost host(2, 1, 404, 100);
  host.Resize(404, 100);
  const std::vector<int> positions = host.splitter.m_positions;
  layouttest::Press(host.splitter, CPoint(300, 50));
  EXPECT_EQ(::GetCapture(), nullptr);
  // A first pane of about 100 pixels would be allowed, so unchanged positions show that no drag
  // began.
  layouttest::MoveTo(host.splitter, CPoint(100, 50));
  layouttest::Release(host.splitter, CPoint(100, 50));
  EXPECT_EQ(host.splitter.m_positions, positions);
}

}  // namespace
