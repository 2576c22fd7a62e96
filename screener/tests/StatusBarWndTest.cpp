// The status bar of the calculation work windows on the headless backend,
// under a parent that records what the bar sends: the places of its
// children at several widths, its background, the title-parameter box's
// clicks and the commands they send, the ST choice that stays on, and the
// progress strip's cancel passed up to the parent.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/Input.h"
#include "platform/gui/backend/Headless.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/frames/StatusBarWnd.h"
#include "widgets/tests/LayoutTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace statusbartest {

using Qn::Screener::StatusBarWnd;

// Stands in for the work window: records the commands and cancels it is sent.
class RecordingParent : public CWnd {
 public:
  struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == WM_CALC_CANCEL) {
      heard.push_back({message, wParam, lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class StatusBarWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.CreateEx(0, nullptr, u"工作区", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 100, nullptr, nullptr);
    ASSERT_TRUE(bar->Create(nullptr, nullptr, Qn::Screener::kCalcChildStyle, CRect(), &parent, 4100));
    bar->MoveWindow(0, 0, 800, 21);
    pumptest::Pump();
  }
  void TearDown() override {
    bar.reset();
    parent.DestroyWindow();
    pumptest::Pump();
  }

  CRect ChildRect(UINT id) const {
    CRect r;
    ::GetWindowRect(::GetDlgItem(bar->m_hWnd, static_cast<int>(id)), &r);
    ::MapWindowPoints(nullptr, bar->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  void Click(HWND control) {
    CRect r;
    ::GetWindowRect(control, &r);
    ::InjectMouse(WM_LBUTTONDOWN, r.CenterPoint());
    ::InjectMouse(WM_LBUTTONUP, r.CenterPoint());
    pumptest::Pump();
  }
  HWND TitleParamBox() const { return ::GetDlgItem(bar->m_hWnd, StatusBarWnd::kTitleParamBoxId); }
  HWND StBox() const { return ::GetDlgItem(bar->m_hWnd, StatusBarWnd::kIncludeStBoxId); }

  RecordingParent parent;
  std::unique_ptr<StatusBarWnd> bar = std::make_unique<StatusBarWnd>();
};

TEST_F(StatusBarWndTest, TheProgressStripTakesTheRight306PixelsButStartsNoNearerThan192) {
  // Up to 498 pixels the strip starts at 192; wider bars give it the right 306.
  const struct {
    int width;
    int left;
  } cases[] = {{400, 192}, {497, 192}, {498, 192}, {499, 193}, {800, 494}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    bar->MoveWindow(0, 0, c.width, 27);
    EXPECT_EQ(ChildRect(StatusBarWnd::kProgressId), CRect(c.left, 0, c.width, 21));
    EXPECT_EQ(ChildRect(StatusBarWnd::kTitleParamBoxId), CRect(0, 0, 90, 21));
  }
  EXPECT_TRUE(::IsWindowVisible(TitleParamBox()));
  EXPECT_FALSE(::IsWindowVisible(StBox())) << "the ST box is never shown";
  EXPECT_TRUE(ChildRect(StatusBarWnd::kIncludeStBoxId).IsRectEmpty()) << "nor placed";
  // The bar's own face between the box and the strip.
  bar->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(CaptureClient(bar->m_hWnd).At(150, 10), RGB(212, 208, 200));
}

TEST_F(StatusBarWndTest, EachClickOnTheTitleParameterBoxTogglesShowParamAndSends5385) {
  EXPECT_TRUE(bar->GetShowParam()) << "unchecked at start: titles show parameters";
  Click(TitleParamBox());
  EXPECT_FALSE(bar->GetShowParam());
  EXPECT_EQ(parent.heard, (std::vector<RecordingParent::Heard>{{WM_COMMAND, 5385, 0}}));
  Click(TitleParamBox());
  EXPECT_TRUE(bar->GetShowParam());
  EXPECT_EQ(parent.heard, (std::vector<RecordingParent::Heard>{{WM_COMMAND, 5385, 0}, {WM_COMMAND, 5385, 0}}));
  EXPECT_TRUE(bar->GetIncludeST());
}

TEST_F(StatusBarWndTest, TheStChoiceIsOnForTheWholeLifeOfTheBar) {
  StatusBarWnd unmade;
  EXPECT_TRUE(unmade.GetIncludeST());
  EXPECT_TRUE(unmade.GetShowParam());
  EXPECT_TRUE(bar->GetIncludeST());
  EXPECT_EQ(::SendMessage(StBox(), BM_GETCHECK, 0, 0), BST_CHECKED);
  // A click that reached the box would send 5386; the hidden box takes none.
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(StatusBarWnd::kIncludeStBoxId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(StBox()));
  EXPECT_EQ(parent.heard, (std::vector<RecordingParent::Heard>{{WM_COMMAND, 5386, 0}}));
  EXPECT_TRUE(bar->GetIncludeST());
  bar->DestroyWindow();
  EXPECT_TRUE(bar->GetIncludeST());
  EXPECT_TRUE(bar->GetShowParam());
}

TEST_F(StatusBarWndTest, TheStripsCancelReachesTheParentWithItsParameters) {
  CalcProgressWnd& strip = bar->GetProgressWnd();
  EXPECT_EQ(::GetDlgCtrlID(strip.m_hWnd), static_cast<int>(StatusBarWnd::kProgressId));
  strip.StartProgress(0, 10, u"计算", true);
  strip.SetCurPos(3);
  Click(::GetDlgItem(strip.m_hWnd, CalcProgressWnd::kCancelButtonId));
  EXPECT_EQ(parent.heard,
            (std::vector<RecordingParent::Heard>{{WM_CALC_CANCEL, 3, reinterpret_cast<LPARAM>(strip.m_hWnd)}}));
  // Other commands of the bar's children are not passed up.
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(StatusBarWnd::kProgressId, BN_CLICKED), 0);
  EXPECT_EQ(parent.heard.size(), 1u);
  strip.StopProgress(u"");
}

}  // namespace statusbartest
