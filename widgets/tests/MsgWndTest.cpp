// The message window on a simulated clock: it rises into the bottom right of
// its area, hides itself with a downward slide after its time, fades when
// asked, and stays while its auto-hide time is 0.
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/AnimateWindow.h"
#include "widgets/controls/MsgWnd.h"

namespace {

class MsgWndTest : public ::testing::Test {
 protected:
  MsgWndTest() {
    SetAnimationFrameHook([this](HWND hwnd, int) {
      CRect r;
      ::GetWindowRect(hwnd, &r);
      tops.push_back(r.top);
      clock.Advance(100);
    });
  }
  ~MsgWndTest() override { SetAnimationFrameHook(nullptr); }
  SimulatedClock clock{SYSTEMTIME{2024, 2, 4, 29, 10, 30, 0, 0}};
  std::vector<int> tops;
};

TEST_F(MsgWndTest, ItRisesIntoTheCornerAndSlidesAwayAfterItsTime) {
  MsgWnd wnd;
  wnd.SetLimitRect(CRect(0, 0, 1000, 700));
  wnd.Show();
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(680, 460, 1000, 700));
  EXPECT_TRUE(wnd.IsWindowVisible());
  ASSERT_EQ(tops.size(), 9u);  // 800 ms in frames of 100
  EXPECT_EQ(tops.front(), 700);
  EXPECT_EQ(tops.back(), 460);

  tops.clear();
  clock.Advance(3900);
  menutest::Pump();
  EXPECT_TRUE(wnd.IsWindowVisible());
  clock.Advance(200);
  menutest::Pump();
  EXPECT_FALSE(wnd.IsWindowVisible());
  ASSERT_FALSE(tops.empty());
  EXPECT_GT(tops[tops.size() / 2], 460);  // going down
}

TEST_F(MsgWndTest, NoAutoHideKeepsItUntilHideAndBlendFades) {
  MsgWnd wnd;
  wnd.SetAutoHideTime(0);
  wnd.SetAnimateMode(MsgWnd::kBlend);
  wnd.SetAnimateTime(200);
  wnd.Show();
  EXPECT_EQ(tops.size(), 3u);
  clock.Advance(60000);
  menutest::Pump();
  EXPECT_TRUE(wnd.IsWindowVisible());
  wnd.SendMessage(WM_CLOSE);
  EXPECT_FALSE(wnd.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(wnd.m_hWnd));  // closing only hides
}

}  // namespace
