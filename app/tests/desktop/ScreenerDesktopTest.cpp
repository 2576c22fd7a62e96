// The screening module in the running program on a real desktop, used as a
// user uses it: the export and the screening commands, each chosen from the
// fund menu by mouse, open their frames on the demo universe, with the
// indicator picker and the sample picker of the left pane filled and drawn
// on the screen. CTest runs it under Xvfb with a window manager, and with
// none; the test's thread plays the user while the program's thread runs its
// loops.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenerModule.h"
#include "app/VantorApp.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/desktop/DesktopProgram.h"
#include "app/tests/desktop/DesktopUser.h"
#include "driver/tests/EngineHome.h"
#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "screener/frames/CalcFrame.h"
#include "widgets/trees/XHtmlTree.h"

namespace screenerdesktoptest {

using desktop::WaitFor;

// How many colours the screen shows over a window: an unpainted tree shows
// its ground and scroll bar (under ten), a tree with the smoothed text of its
// items some hundreds.
size_t ColoursOf(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  const std::vector<std::uint32_t> pixels =
      desktop::ScreenPixels(r.left, r.top, r.right - r.left, r.bottom - r.top);
  return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
}

class ScreenerDesktopTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    apptest::AppTest::SetUp();
    WriteCalcFoldersWithoutTips();
  }
};

TEST_F(ScreenerDesktopTest, AUserOpensTheExportAndTheScreeningFramesFromTheFundMenu) {
  Qn::App::VantorApp app;
  ASSERT_TRUE(desktop::StartWithTypedLogon(app));
  Qn::App::MainFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  const HWND frameWindow = frame->m_hWnd;

  // The user's steps.
  const auto open = [&](UINT command) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(desktop::ChooseFromMenu(*frame, command));
    // The child frame is found as soon as it exists, its view a moment later.
    Qn::App::ChildFrame* child = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (child = frame->FindChild(command)) && child->View(); }, 20)) << "no frame opened";
    auto* calc = dynamic_cast<Qn::Screener::CalcFrame*>(CWnd::FromHandlePermanent(child->View()));
    ASSERT_NE(calc, nullptr);
    Qn::Screener::Calc_LeftWnd& left = calc->GetLeftWnd();
    const HWND indicators = left.IndicatorPanel().GetTreeCtrl().m_hWnd;
    const HWND samples = left.SamplePanel().Chooser().Tree().m_hWnd;
    EXPECT_GT(left.IndicatorPanel().GetTreeCtrl().GetCount(), 0u) << "no indicators";
    EXPECT_NE(left.SamplePanel().Chooser().Tree().GetRootItem(), nullptr) << "no fund categories";
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(indicators) && ColoursOf(indicators) > 32; }, 20))
        << "the indicator tree shows " << ColoursOf(indicators) << " colours";
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(samples) && ColoursOf(samples) > 32; }, 20))
        << "the sample tree shows " << ColoursOf(samples) << " colours";
  };
  const auto play = [&] {
    EXPECT_TRUE(WaitFor([&] { return desktop::TakesKeys(frameWindow, ToUtf8(Qn::App::MainFrame::kTitle)); }, 20));
    open(Qn::App::kScreenerExportCommand);
    open(Qn::App::kScreenerFilterCommand);
  };
  desktop::RunAsUser(app, play);
}

}  // namespace screenerdesktoptest
