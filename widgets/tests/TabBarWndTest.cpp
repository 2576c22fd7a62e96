// The tab bar: tabs that fit, clicks and their commands, scrolling with a
// held arrow on the simulated clock, and changes to the tabs.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/layout/TabBarWnd.h"

namespace {

// Tabs of the fixed 60-pixel width with an 8-pixel gap: tab i starts at 68 i.
struct TabBar : TabBarWnd {
  explicit TabBar(CWnd* parent, int width) {
    m_fixedWidth = true;
    CreateEx(0, AfxRegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE, 0, 0, width, 30, parent->m_hWnd, nullptr);
    SendMessage(WM_SIZE, 0, 0);
  }
  void Fill(int count) {
    for (int i = 0; i < count; ++i) AddItem(100 + i, u"基金");
  }
  using TabBarWnd::m_current;
  using TabBarWnd::m_firstVisible;
  using TabBarWnd::m_scrollMode;
};

class TabBarWndTest : public ::testing::Test {
 protected:
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  menutest::RecorderWnd parent{CRect(100, 100, 600, 200)};

  void Click(const CWnd& bar, int x) {
    layouttest::Press(bar, CPoint(x, 15));
    layouttest::Release(bar, CPoint(x, 15));
  }
};

TEST_F(TabBarWndTest, ClickedTabsBecomeCurrentAndSendTheirCommand) {
  TabBar bar(&parent, 400);
  bar.Fill(5);
  EXPECT_EQ(bar.AddItem(101, u"重复"), -1);
  EXPECT_EQ(bar.GetItemCount(), 5);
  EXPECT_FALSE(bar.m_scrollMode);

  // The bar starts 4 pixels in and clicks are tested 4 pixels further: tab 1 is 76..136.
  const struct {
    const char* name;
    int x;
    int current;
    std::vector<menutest::Note> notes;
  } cases[] = {{"tab 1", 80, 1, {{WM_COMMAND, 101}}},
               {"its left edge", 76, 1, {{WM_COMMAND, 101}}},
               {"between tabs", 138, -3, {}},
               {"beyond the last", 380, -3, {}},
               {"tab 4", 300, 4, {{WM_COMMAND, 104}}}};
  for (const auto& c : cases) {
    parent.notes.clear();
    Click(bar, c.x);
    EXPECT_EQ(bar.m_current, c.current) << c.name;
    EXPECT_EQ(parent.notes, c.notes) << c.name;
  }
  const Image shot = layouttest::Settled(bar);
  EXPECT_EQ(shot.At(4 + 4 * 68 + 30, 4), RGB(184, 200, 244));  // the current tab
  EXPECT_EQ(shot.At(4 + 30, 4), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(TabBarWndTest, AHeldArrowScrollsWithAutoRepeat) {
  TabBar bar(&parent, 400);
  bar.Fill(10);
  ASSERT_TRUE(bar.m_scrollMode);
  EXPECT_EQ(bar.m_firstVisible, 5);  // the strip shows its end

  // The right arrow steps back at once, then on the 100 ms repeat that follows the 500 ms delay.
  layouttest::Press(bar, CPoint(390, 15));
  EXPECT_EQ(bar.m_firstVisible, 4);
  clock.Advance(500);
  layouttest::Pump();
  EXPECT_EQ(bar.m_firstVisible, 4);
  clock.Advance(100);
  layouttest::Pump();
  EXPECT_EQ(bar.m_firstVisible, 3);
  for (int i = 0; i < 10; ++i) {
    clock.Advance(100);
    layouttest::Pump();
  }
  EXPECT_EQ(bar.m_firstVisible, 0);  // no further than the first tab
  layouttest::Release(bar, CPoint(390, 15));
  EXPECT_EQ(::GetCapture(), nullptr);

  // The left arrow goes forward again, at most to the end.
  for (int i = 0; i < 7; ++i) Click(bar, 6);
  EXPECT_EQ(bar.m_firstVisible, 5);

  // A click in the strip hits the tab shown there: the strip starts 16 + 4 pixels in.
  parent.notes.clear();
  Click(bar, 4 + 20 + 10);
  EXPECT_EQ(bar.m_current, 5);
  EXPECT_EQ(parent.notes, (std::vector<menutest::Note>{{WM_COMMAND, 105}}));
}

TEST_F(TabBarWndTest, ChangingTabsKeepsIndexesAndIgnoresUnknownKeys) {
  TabBar bar(&parent, 400);
  bar.Fill(3);
  EXPECT_TRUE(bar.SetCurrentItem(1, true, false));
  EXPECT_TRUE(bar.DelItem(101, false));
  EXPECT_EQ(bar.m_current, 1);  // now the tab that moved down
  EXPECT_FALSE(bar.DelItem(101, false));
  EXPECT_FALSE(bar.DelItem(7, true));
  EXPECT_FALSE(bar.SetItemText(9, u"无", true));
  EXPECT_FALSE(bar.SetCurrentItem(555, false, true));
  EXPECT_EQ(bar.AddItem(101, u"再加"), 2);

  parent.notes.clear();
  EXPECT_TRUE(bar.SetCurrentItem(102, false, true));
  layouttest::Pump();
  EXPECT_EQ(parent.notes, (std::vector<menutest::Note>{{WM_COMMAND, 102}}));

  bar.SendMessage(WM_COMMAND, TabBarWnd::ID_TABBAR_CLOSE, 0);
  EXPECT_FALSE(bar.IsWindowVisible());
  bar.ClearAllItems();
  EXPECT_EQ(bar.GetItemCount(), 0);
  Click(bar, 80);
  EXPECT_EQ(bar.m_current, 0);  // a hidden bar takes no click
}

}  // namespace
