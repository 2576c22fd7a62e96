// The module's entry points and its two frames on the headless backend, over
// the demo universe: which commands the module claims, the frames Activate
// opens (and when it opens none), the left pane and its hide button, the
// samples the work window gets without any user action, and the messages the
// frame and the left pane relay between the pickers, the work window and the
// application's main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/calc/CalcWndBase.h"
#include "screener/frames/StatusBarWnd.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "platform/gui/MessageBox.h"
#include "screener/frames/ExportFrame.h"
#include "screener/frames/FilterFrame.h"
#include "screener/module/ScreenerEntry.h"
#include "screener/tests/ScreenerWorld.h"
#include "widgets/layout/SplitGeometry.h"
#include "widgets/trees/XHtmlTree.h"

namespace calcframetest {

using Qn::Screener::CalcFrame;
using Qn::Screener::CalcWndBase;
using Qn::Screener::Calc_LeftWnd;

// One message a work window took, with its parameters.
struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Heard&) const = default;
};

// The relayed messages a work window takes, recorded by subclassing it.
std::vector<Heard> g_heard;
WNDPROC g_workProc = nullptr;

LRESULT RecordingWorkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == Qn::Screener::WM_SAMPLES_CHANGED || message == WM_SAMPLES_IMPORTED || message == WM_CALC_CANCEL ||
      message == WM_INDICATOR_CHOSEN)
    g_heard.push_back({message, wParam, lParam});
  return ::CallWindowProc(g_workProc, hwnd, message, wParam, lParam);
}

std::string Utf8(const CString& text) { return ToUtf8(text.View()); }

// A child's place in its parent's client area.
CRect PlaceOf(const CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  ::MapWindowPoints(nullptr, ::GetParent(child.m_hWnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int Count(const std::vector<Heard>& heard, UINT message) {
  int n = 0;
  for (const Heard& h : heard) n += h.message == message;
  return n;
}

TEST(CheckOpTest, TheModuleClaimsTheExportAndTheScreeningCommandsOnly) {
  const struct {
    unsigned command;
    int claimed;
  } cases[] = {{10352, 0}, {10353, 1}, {10354, 1}, {10355, 0}, {0, 0}, {0xFFFFFFFFu, 0}};
  for (const auto& c : cases) EXPECT_EQ(CheckOp(c.command), c.claimed) << c.command;
}

class CalcFrameTest : public ScreenerWorldTest {
 protected:
  // The frame Activate opens for the command in the host, 800 x 500 and laid out.
  CalcFrame* Open(int command) {
    const INT_PTR handle = Activate(&host, 4097, command);
    auto* frame = dynamic_cast<CalcFrame*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(handle)));
    EXPECT_NE(frame, nullptr) << command;
    if (!frame) return nullptr;
    // Before the first pump, so that the starting samples are heard too.
    g_heard.clear();
    g_workProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
        frame->GetWorkWnd().m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingWorkProc)));
    frame->MoveWindow(0, 0, 800, 500);
    pumptest::PumpUpToRoot();
    return frame;
  }
  static CalcWndBase& Work(CalcFrame& frame) { return dynamic_cast<CalcWndBase&>(frame.GetWorkWnd()); }
};

TEST_F(CalcFrameTest, ActivateOpensTheCommandsFrameTitledWithItsMenuText) {
  const struct {
    int command;
    const char* title;
    bool screening;
  } cases[] = {{10353, "基金->基金导出", false}, {10354, "基金->基金筛选", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    main.heard.clear();
    CalcFrame* frame = Open(c.command);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(dynamic_cast<Qn::Screener::FilterFrame*>(frame) != nullptr, c.screening);
    EXPECT_EQ(dynamic_cast<Qn::Screener::ExportFrame*>(frame) != nullptr, !c.screening);
    EXPECT_EQ(Utf8(frame->GetWindowTextString()), c.title);
    EXPECT_EQ(Utf8(frame->GetWindowTextString()),
              "基金->" + Utf8(Qn::Core::MenuItemMap::GetInstance()->GetMenuItem(c.command)->m_strText));
    EXPECT_EQ(::GetParent(frame->m_hWnd), host.m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(frame->m_hWnd), 4097);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(frame->m_hWnd, GWL_STYLE)) & style, style);
    // The panes, the pickers and the status bar under their ids.
    EXPECT_EQ(::GetDlgItem(frame->m_hWnd, 16385), frame->GetLeftWnd().m_hWnd);
    EXPECT_EQ(::GetDlgItem(frame->m_hWnd, 16386), frame->GetWorkWnd().m_hWnd);
    EXPECT_EQ(::GetDlgItem(frame->GetLeftWnd().m_hWnd, 4097), frame->GetLeftWnd().IndicatorPanel().m_hWnd);
    EXPECT_EQ(::GetDlgItem(frame->GetLeftWnd().m_hWnd, 4098), frame->GetLeftWnd().SamplePanel().m_hWnd);
    EXPECT_EQ(::GetDlgItem(frame->GetWorkWnd().m_hWnd, c.screening ? 4100 : 8195), Work(*frame).GetStatusBar().m_hWnd);
    // The pickers are filled: the demo's indicators and fund categories.
    EXPECT_GT(frame->GetLeftWnd().IndicatorPanel().GetTreeCtrl().GetCount(), 0u);
    EXPECT_NE(frame->GetLeftWnd().SamplePanel().Chooser().Tree().GetRootItem(), nullptr);
    EXPECT_EQ(Hints(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}})) << "one hint as the frame is made";
    frame->DestroyWindow();  // the frame object goes with it
    EXPECT_EQ(HostChildren(), 0);
  }
}

TEST_F(CalcFrameTest, ActivateOpensNothingWithoutParentWindowKnownCommandOrMenuItem) {
  CWnd unmade;
  EXPECT_EQ(Activate(nullptr, 4097, 10353), 0);
  EXPECT_EQ(Activate(&unmade, 4097, 10353), 0);
  for (const int command : {10352, 10355, 12019}) EXPECT_EQ(Activate(&host, 4097, command), 0) << command;
  // A menu without the screening command: no title, no frame.
  LoadMenu({{1000, u"基金", {{10353, u"基金导出", {}}}}});
  EXPECT_EQ(Activate(&host, 4097, 10354), 0);
  pumptest::PumpUpToRoot();
  EXPECT_EQ(HostChildren(), 0);
  EXPECT_TRUE(main.heard.empty());
  EXPECT_NE(Activate(&host, 4097, 10353), 0) << "the item that is there still opens";
}

TEST_F(CalcFrameTest, TheLeftPaneIs230PixelsWideAndItsHideButtonFoldsIt) {
  CalcFrame* frame = Open(10354);
  ASSERT_NE(frame, nullptr);
  SplitterBar* bar = frame->GetBar(CalcFrame::kBarId);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetDirection(), SplitterBar::DIRECTION_VERT);
  EXPECT_EQ(bar->GetPosition(), 230);
  // The position is the middle of the bar.
  const int half = Qn::UI::Split::Half(bar->GetBarWidth());
  EXPECT_EQ(PlaceOf(frame->GetLeftWnd()), CRect(0, 0, 230 - half, 500));
  EXPECT_EQ(PlaceOf(frame->GetWorkWnd()), CRect(230 + half, 0, 800, 500));
  // The left pane: the indicator picker above the sample picker.
  Calc_LeftWnd& left = frame->GetLeftWnd();
  SplitterBar* leftBar = left.GetBar(Calc_LeftWnd::kBarId);
  ASSERT_NE(leftBar, nullptr);
  EXPECT_EQ(leftBar->GetDirection(), SplitterBar::DIRECTION_HORI);
  const CRect indicators = PlaceOf(left.IndicatorPanel());
  const CRect samples = PlaceOf(left.SamplePanel());
  EXPECT_EQ(indicators.top, 0);
  EXPECT_LT(indicators.bottom, samples.top);
  EXPECT_EQ(samples.bottom, 500);
  EXPECT_EQ(indicators.Width(), 230 - half);
  // The status bar at the foot of the work window.
  const int workWidth = 800 - 230 - half;
  EXPECT_EQ(PlaceOf(Work(*frame).GetStatusBar()), CRect(0, 500 - 27, workWidth - 6, 500 - 6));

  CRect button;
  bar->GetHideButtonRect(1, button);
  ASSERT_FALSE(button.IsRectEmpty());
  const auto click = [&] {
    CPoint at = button.CenterPoint();
    frame->ClientToScreen(&at);
    ::InjectMouse(WM_MOUSEMOVE, at);
    ::InjectMouse(WM_LBUTTONDOWN, at);
    ::InjectMouse(WM_LBUTTONUP, at);
    pumptest::PumpUpToRoot();
  };
  click();
  EXPECT_FALSE(left.IsWindowVisible());
  EXPECT_EQ(PlaceOf(frame->GetWorkWnd()), CRect(bar->GetBarWidth(), 0, 800, 500));
  bar->GetHideButtonRect(1, button);
  click();
  EXPECT_TRUE(left.IsWindowVisible());
  EXPECT_EQ(PlaceOf(frame->GetLeftWnd()), CRect(0, 0, 230 - half, 500));
}

TEST_F(CalcFrameTest, TheWorkWindowGetsTheStartingSamplesOnceWithoutAnyUserAction) {
  for (const int command : {10353, 10354}) {
    SCOPED_TRACE(command);
    CalcFrame* frame = Open(command);
    ASSERT_NE(frame, nullptr);
    pumptest::PumpUpToRoot();
    const CalcWndBase& work = Work(*frame);
    EXPECT_EQ(Count(g_heard, Qn::Screener::WM_SAMPLES_CHANGED), 1);
    ASSERT_FALSE(g_heard.empty());
    EXPECT_EQ(g_heard.front(), (Heard{Qn::Screener::WM_SAMPLES_CHANGED, 0, 0}));
    // The block holds the chosen samples, one row each.
    std::vector<int> chosen;
    frame->GetLeftWnd().GetCurrentSamples(chosen);
    std::vector<int> inBlock;
    work.GetBlock().GetSampleId(inBlock);
    std::sort(chosen.begin(), chosen.end());
    std::sort(inBlock.begin(), inBlock.end());
    EXPECT_EQ(inBlock, chosen);
    EXPECT_EQ(work.GetTable().GetRowCount(), static_cast<int>(chosen.size()));
    frame->DestroyWindow();
  }
}

TEST_F(CalcFrameTest, TheFrameAndTheLeftPaneRelayTheirMessages) {
  CalcFrame* frame = Open(10353);
  ASSERT_NE(frame, nullptr);
  CalcWndBase& work = Work(*frame);
  Calc_LeftWnd& left = frame->GetLeftWnd();
  IndicatorTreeCtrl& tree = left.IndicatorPanel().GetTreeCtrl();

  // 1067: the work window's drop description reached the indicator tree; a
  // later one sent to the frame replaces it.
  EXPECT_EQ(tree.GetDropTarget(), &work.GetDropTarget());
  DropTargetInfo other;
  EXPECT_EQ(frame->SendMessage(Qn::Screener::WM_SET_DROP_TARGET, 0, reinterpret_cast<LPARAM>(&other)), 1);
  EXPECT_EQ(tree.GetDropTarget(), &other);
  frame->SendMessage(Qn::Screener::WM_SET_DROP_TARGET, 0, reinterpret_cast<LPARAM>(&work.GetDropTarget()));

  const size_t before = g_heard.size();
  // 6685 from the sample picker, through the left pane and the frame: 2057, posted.
  EXPECT_EQ(left.SamplePanel().SendMessage(WM_SAMPLE_CHECKED, 5, 1), 1) << "the panel passes it on";
  EXPECT_EQ(left.SendMessage(WM_SAMPLE_CHECKED, 5, 1), 1);
  EXPECT_EQ(g_heard.size(), before) << "posted, not sent";
  // 6690, the same way and unchanged.
  EXPECT_EQ(left.SendMessage(WM_SAMPLES_IMPORTED, 0, 0), 1);
  pumptest::PumpUpToRoot();
  // 1183 from the status bar, with its parameters and its result.
  EXPECT_EQ(work.GetStatusBar().SendMessage(WM_CALC_CANCEL, 7, 9), 0);
  const std::vector<Heard> relayed(g_heard.begin() + static_cast<std::ptrdiff_t>(before), g_heard.end());
  EXPECT_EQ(Count(relayed, Qn::Screener::WM_SAMPLES_CHANGED), 2);
  EXPECT_EQ(Count(relayed, WM_SAMPLES_IMPORTED), 1);
  EXPECT_EQ(relayed.back(), (Heard{WM_CALC_CANCEL, 7, 9}));

  // 1340: the main window hears 1169 (1, 0) again.
  main.heard.clear();
  frame->SendMessage(Qn::Screener::WM_FORWARD_ACTIVITY_HINT, 3, 4);
  EXPECT_EQ(Hints(), (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}}));
}

TEST_F(CalcFrameTest, ADoubleClickedIndicatorReachesTheWorkWindow) {
  CalcFrame* frame = Open(10354);
  ASSERT_NE(frame, nullptr);
  IndicatorTreeCtrl& tree = frame->GetLeftWnd().IndicatorPanel().GetTreeCtrl();
  // The first indicator of the first category.
  HTREEITEM item = tree.GetRootItem();
  while (item && tree.ItemHasChildren(item)) {
    tree.Expand(item, TVE_EXPAND);
    item = tree.GetChildItem(item);
  }
  ASSERT_NE(item, nullptr);
  ASSERT_NE(tree.GetItemData(item), 0u);
  CRect label;
  tree.GetItemRect(item, &label, TRUE);
  CPoint at(label.left + 4, label.CenterPoint().y);
  tree.ClientToScreen(&at);
  for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) ::InjectMouse(message, at);
  pumptest::PumpUpToRoot();
  const CalcWndBase& work = Work(*frame);
  ASSERT_EQ(Count(g_heard, WM_INDICATOR_CHOSEN), 1);
  for (const Heard& heard : g_heard)
    if (heard.message == WM_INDICATOR_CHOSEN) {
      EXPECT_EQ(reinterpret_cast<HWND>(heard.wParam), work.GetDropTarget().m_dropWnds.front())
          << "the first drop window: the condition list";
      EXPECT_EQ(heard.lParam, static_cast<LPARAM>(tree.GetItemData(item)));
    }
  EXPECT_EQ(work.GetTable().GetColCount(), 1) << "added as a condition, or as an output column on Yes";
}

}  // namespace calcframetest
