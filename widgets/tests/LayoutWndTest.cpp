// The tab layout window: strip geometry, tab changes and their notices, the
// close button and what the window area shows.
#include <gtest/gtest.h>

#include <vector>

#include "LayoutTestSupport.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"
#include "widgets/layout/LayoutWnd.h"

namespace {

// Runs the tab window as a real 300 x 200 child and opens up its inner state to the tests.
// LayoutHost pairs it with a parent that records tab notices; these wait in the message queue
// until a pump delivers them to the parent's notes. Tests set tabs and strip position, then
// compare the computed rectangles, or send mouse input at client points and compare captured
// pictures. Input and painting need the queue pumped before a result is read, which the shared
// helpers do.
struct TabLayoutWnd : LayoutWnd {
  using LayoutWnd::m_closedArrow;
  using LayoutWnd::m_closeRect;
  using LayoutWnd::m_closeShown;
  using LayoutWnd::m_openArrow;
  using LayoutWnd::m_reselectToggles;
  using LayoutWnd::m_tabArea;
  using LayoutWnd::m_tabs;
  using LayoutWnd::m_wndArea;
  // Answered by the _AfterTabChange override: while true, a tab change is dropped and the current
  // tab stays.
  bool veto = false;
  explicit TabLayoutWnd(CWnd* parent = nullptr) {
    // Without a parent no window is created, which is enough for tests that only read computed
    // state.
    if (!parent) return;
    CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent->m_hWnd, nullptr);
  }

 protected:
  bool _AfterTabChange() override { return veto; }
};

// The parent is declared first because the layout's constructor needs the parent's window handle.
// Destruction runs in reverse, so the child goes before its parent.
struct LayoutHost {
  menutest::RecorderWnd parent{CRect(100, 100, 400, 300), nullptr, WM_LAYOUT_TAB_CHANGED};
  TabLayoutWnd layout{&parent};
  LayoutHost() { layout.SetNotifyWnd(&parent); }
};

int Measured(const CString& text) { return Qn::UI::MemDC::GetTextSize(text, GDIResource::Font()).cx; }

TEST(LayoutWndTest, TheStripSideGivesTheAreasAndTabs) {
  const CString narrow = u"A";
  const CString wide = u"基金净值增长率排行";
  // A horizontal tab is its text plus 10, but 40 when the text is narrower than 30. The width is
  // measured at run time since it depends on the font.
  const int wideWidth = Measured(wide) < 30 ? 40 : Measured(wide) + 10;
  // The strip is 24 thick, so a right strip starts at 300 - 24 = 276. Tabs start 2 in and stand 1
  // apart: on a side strip, 70 long, they span 2 to 72 and 73 to 143. The close button takes the
  // last 24 of a side strip and the last 60 of a horizontal one.
  const struct {
    const char* name;
    LayoutWnd::tagEnumPosition position;
    CRect tabArea, wndArea, close;
    CRect tab0, tab1;
  } cases[] = {
      {"left", LayoutWnd::POS_LEFT, CRect(0, 0, 24, 200), CRect(24, 0, 300, 200), CRect(0, 176, 24, 200),
       CRect(2, 2, 24, 72), CRect(2, 73, 24, 143)},
      {"right", LayoutWnd::POS_RIGHT, CRect(276, 0, 300, 200), CRect(0, 0, 276, 200), CRect(276, 176, 300, 200),
       CRect(276, 2, 298, 72), CRect(276, 73, 298, 143)},
      {"top", LayoutWnd::POS_TOP, CRect(0, 0, 300, 24), CRect(0, 24, 300, 200), CRect(240, 0, 300, 24),
       CRect(2, 2, 42, 24), CRect(43, 2, 43 + wideWidth, 24)},
      {"bottom", LayoutWnd::POS_BOTTOM, CRect(0, 176, 300, 200), CRect(0, 0, 300, 176), CRect(240, 176, 300, 200),
       CRect(2, 176, 42, 198), CRect(43, 176, 43 + wideWidth, 198)},
      {"none", LayoutWnd::POS_NONE, CRect(), CRect(0, 0, 300, 200), CRect(), CRect(), CRect()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutHost host;
    host.layout.AddTab(narrow);
    host.layout.AddTab(wide);
    // The position is set after the tabs were added, so existing tabs must be laid out again.
    host.layout.SetTabPosition(c.position, LayoutWnd::POS_LEFT);
    EXPECT_EQ(host.layout.m_tabArea, c.tabArea);
    EXPECT_EQ(host.layout.m_wndArea, c.wndArea);
    EXPECT_EQ(host.layout.m_closeRect, c.close);
    EXPECT_EQ(host.layout.m_tabs[0].rect, c.tab0);
    EXPECT_EQ(host.layout.m_tabs[1].rect, c.tab1);
  }
}

TEST(LayoutWndTest, TheArrowChoosesTheCloseButton) {
  // The closed arrow is the opposite of the open one: 1 pairs with 4 and 2 with 8. A value with
  // two bits, 3, counts as its lowest bit, 1; zero hides the button.
  const struct {
    int arrow;
    bool shown;
    int open, closed;
  } cases[] = {
      {0, false, 0, 0}, {1, true, 1, 4}, {2, true, 2, 8}, {4, true, 4, 1}, {8, true, 8, 2}, {3, true, 1, 4},
  };
  for (const auto& c : cases) {
    TabLayoutWnd layout;
    layout.SetTabPosition(LayoutWnd::POS_TOP, static_cast<LayoutWnd::tagEnumPosition>(c.arrow));
    EXPECT_EQ(layout.m_closeShown, c.shown) << c.arrow;
    EXPECT_EQ(layout.m_openArrow, c.open) << c.arrow;
    EXPECT_EQ(layout.m_closedArrow, c.closed) << c.arrow;
  }
}

TEST(LayoutWndTest, TabChangesAreNoticedAndBadIndexesClearTheTab) {
  LayoutHost host;
  host.layout.AddTab(u"一");
  // The first tab added becomes current by itself and posts a notice; the second one added below
  // does neither.
  EXPECT_EQ(host.layout.GetCurrentTab(), 0);
  MSG notice;
  // Taking the notice straight from the queue keeps it out of the parent's notes, so the list
  // compared at the end starts with the later changes.
  ASSERT_TRUE(::PeekMessage(&notice, host.parent.m_hWnd, WM_LAYOUT_TAB_CHANGED, WM_LAYOUT_TAB_CHANGED, PM_REMOVE));
  EXPECT_EQ(notice.wParam, 0u);
  EXPECT_EQ(notice.lParam, 1);  // open
  host.layout.AddTab(u"二");
  EXPECT_EQ(host.layout.GetCurrentTab(), 0);
  // With two tabs, index 2 is out of range. The current tab becomes -1, and that is itself a
  // change with a notice.
  host.layout.SetCurrentTab(2);
  EXPECT_EQ(host.layout.GetCurrentTab(), -1);
  host.layout.SetTabText(5, u"x");
  host.layout.SetTabText(-1, u"x");
  EXPECT_EQ(host.layout.m_tabs[1].text, u"二");

  // A click on a tab picks it; a vetoed change does nothing.
  host.layout.SetTabPosition(LayoutWnd::POS_LEFT, LayoutWnd::POS_LEFT);
  // The point 10,100 lies in the second tab, which spans 73 to 143 down the left strip.
  layouttest::Press(host.layout, CPoint(10, 100));
  layouttest::Release(host.layout, CPoint(10, 100));
  EXPECT_EQ(host.layout.GetCurrentTab(), 1);
  host.layout.veto = true;
  host.layout.SetCurrentTab(0);
  EXPECT_EQ(host.layout.GetCurrentTab(), 1);
  host.layout.veto = false;
  layouttest::Pump();
  std::vector<WPARAM> tabs;
  for (const auto& n : host.parent.notes) tabs.push_back(n.wParam);
  // The two entries are the cleared tab and the click. The vetoed change left none.
  EXPECT_EQ(tabs, (std::vector<WPARAM>{static_cast<WPARAM>(-1), 1}));
}

TEST(LayoutWndTest, TheCloseButtonTogglesTheClosedState) {
  LayoutHost host;
  host.layout.AddTab(u"一");
  host.layout.SetTabPosition(LayoutWnd::POS_LEFT, LayoutWnd::POS_LEFT);
  layouttest::Pump();
  // Drops the notice from adding the first tab, so the empty check after the click speaks for the
  // click alone.
  host.parent.notes.clear();
  const Image open = layouttest::Settled(host.layout);
  // The point lies in the close button, 0,176 to 24,200.
  layouttest::Press(host.layout, CPoint(12, 190));
  layouttest::Release(host.layout, CPoint(12, 190));
  EXPECT_TRUE(host.layout.IsClosed());
  EXPECT_TRUE(host.parent.notes.empty());  // no notice for the closed state alone
  const Image closed = layouttest::Settled(host.layout);
  // The grey cross over the window area (24..300 x 0..200): on row 50 its
  // two lines lie near x = 93 and x = 230.
  const auto greyNear = [](const Image& image, int x) {
    // Allows 2 pixels for line rounding. Row 50 is a quarter of the way down, and a quarter of 276
    // is 69, so the diagonals cross at 24 + 69 = 93 and 300 - 69 = 231.
    for (int dx = -2; dx <= 2; ++dx)
      if (image.At(x + dx, 50) == RGB(170, 170, 170)) return true;
    return false;
  };
  EXPECT_TRUE(greyNear(closed, 93));
  EXPECT_TRUE(greyNear(closed, 230));
  // The open picture is the control: the same spot must have no grey line before the click.
  EXPECT_FALSE(greyNear(open, 93));
  // The arrow turns: its stop bar moves from the right of the glyph to the left.
  const CRect glyph(6, 182, 18, 194);
  // The right edge of a rectangle is exclusive, so the glyph's last column is right - 1 = 17.
  EXPECT_EQ(open.At(glyph.right - 1, glyph.top + 6), RGB(102, 102, 102));
  EXPECT_EQ(closed.At(glyph.left, glyph.top + 6), RGB(102, 102, 102));
  EXPECT_NE(open.At(glyph.left, glyph.top), RGB(102, 102, 102));

  // With the reselect rule, picking the current tab again toggles the state.
  host.layout.m_reselectToggles = true;
  // Tab 0 is already current and the window is closed, so the first repeat opens it and the second
  // closes it again.
  host.layout.SetCurrentTab(0);
  EXPECT_FALSE(host.layout.IsClosed());
  host.layout.SetCurrentTab(0);
  EXPECT_TRUE(host.layout.IsClosed());
  host.layout.AddTab(u"二");
  // The window is closed at this point, so a change to a different tab has a state to undo.
  host.layout.SetCurrentTab(1);
  EXPECT_FALSE(host.layout.IsClosed());  // another tab reopens
}

TEST(LayoutWndTest, ATopStripShowsTheButtonTextAtItsRightEnd) {
  LayoutHost host;
  host.layout.SetTabPosition(LayoutWnd::POS_TOP, LayoutWnd::POS_TOP);
  EXPECT_EQ(host.layout.m_closeRect, CRect(240, 0, 300, 24));
  const Image open = layouttest::Settled(host.layout);
  // A triangle in its first 16 pixels, the text "隐藏" in the rest.
  const auto inked = [&](int left, int right) {
    int count = 0;
    for (int x = left; x < right; ++x)
      for (int y = 0; y < 23; ++y) count += open.At(x, y) != RGB(0, 0, 0);
    return count;
  };
  EXPECT_GT(inked(240, 256), 0);
  EXPECT_GT(inked(256, 300), 0);
  // The last argument is the button's width. Its right end stays at 300, so a width of 150 moves
  // the left edge to 300 - 150 = 150.
  host.layout.SetCloseButtonText(u"", u"", 150);
  EXPECT_EQ(host.layout.m_closeRect, CRect(150, 0, 300, 24));
}

}  // namespace
