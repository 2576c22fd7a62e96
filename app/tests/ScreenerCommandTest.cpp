// The screening module in the running program against the stand-in: the
// export command (10353) and the screening command (10354) each open one
// child frame holding the module's frame (child 4097) over its client area,
// captioned with the command's menu path, with the pickers of its left pane
// filled from the demo universe; a second command goes to the open frame,
// and closing the child frame takes the module's frame with it.
#include <gtest/gtest.h>

#include <string>

#include "app/MainMessages.h"
#include "app/ScreenerModule.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgramTest.h"
#include "core/menu/MenuItemMap.h"
#include "driver/tests/EngineHome.h"
#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "screener/frames/ExportFrame.h"
#include "screener/frames/FilterFrame.h"
#include "widgets/trees/XHtmlTree.h"

namespace screenercommandtest {

using apptest::PumpUntil;
using Qn::App::ChildFrame;
using Qn::Screener::CalcFrame;

class ScreenerCommandTest : public apptest::RunningProgramTest {
 protected:
  void BeforeStart() override { WriteCalcFoldersWithoutTips(); }
  // The module's frame in the open child frame of the command; null when there is none.
  CalcFrame* Frame(UINT command) const {
    ChildFrame* child = frame->FindChild(command);
    return child ? dynamic_cast<CalcFrame*>(CWnd::FromHandlePermanent(child->View())) : nullptr;
  }
};

TEST_F(ScreenerCommandTest, EachCommandOpensItsFrameInAChildFrameOnce) {
  const struct {
    UINT command;
    bool screening;
  } cases[] = {{Qn::App::kScreenerExportCommand, false}, {Qn::App::kScreenerFilterCommand, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    frame->SendMessage(WM_COMMAND, c.command, 0);
    ChildFrame* child = frame->FindChild(c.command);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(frame->MDIGetActive(), child);
    CalcFrame* calc = Frame(c.command);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(dynamic_cast<Qn::Screener::FilterFrame*>(calc) != nullptr, c.screening);
    EXPECT_EQ(dynamic_cast<Qn::Screener::ExportFrame*>(calc) != nullptr, !c.screening);
    EXPECT_EQ(::GetDlgCtrlID(calc->m_hWnd), Qn::App::kScreenerFrameId);
    EXPECT_EQ(child->GetWindowTextString(), Qn::Core::MenuItemMap::GetInstance()->GetFullText(c.command));
    EXPECT_FALSE(child->GetWindowTextString().IsEmpty());

    CRect client;
    child->GetClientRect(&client);
    CRect view;
    calc->GetWindowRect(&view);
    child->ScreenToClient(&view);
    EXPECT_EQ(view, client) << "the frame covers the child frame's client area";
    EXPECT_FALSE(client.IsRectEmpty());

    // The pickers hold the demo's indicators and fund categories.
    ASSERT_TRUE(PumpUntil([] { return true; }));
    EXPECT_GT(calc->GetLeftWnd().IndicatorPanel().GetTreeCtrl().GetCount(), 0u);
    EXPECT_NE(calc->GetLeftWnd().SamplePanel().Chooser().Tree().GetRootItem(), nullptr);
  }
  EXPECT_EQ(ChildFrames(), 2);

  // A second command goes to the open frame instead of opening another.
  CalcFrame* open = Frame(Qn::App::kScreenerExportCommand);
  frame->SendMessage(WM_COMMAND, Qn::App::kScreenerExportCommand, 0);
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_EQ(ChildFrames(), 2);
  EXPECT_EQ(Frame(Qn::App::kScreenerExportCommand), open);
  EXPECT_EQ(frame->MDIGetActive(), frame->FindChild(Qn::App::kScreenerExportCommand));

  // Closing the child frame takes the module's frame with it.
  const HWND openWindow = open->m_hWnd;
  frame->FindChild(Qn::App::kScreenerExportCommand)->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(openWindow); }));
  EXPECT_EQ(CWnd::FromHandlePermanent(openWindow), nullptr);
  EXPECT_EQ(frame->FindChild(Qn::App::kScreenerExportCommand), nullptr);
  EXPECT_NE(Frame(Qn::App::kScreenerFilterCommand), nullptr);
}

}  // namespace screenercommandtest
