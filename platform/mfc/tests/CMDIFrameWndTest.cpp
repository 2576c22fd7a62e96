// The MDI frame and its child frames on the headless backend: the client
// fills what the bars leave, a new child is active and fills the client, the
// activation notices, the next child after a close, and the end of the
// message loop when the main frame goes.
#include <gtest/gtest.h>

#include <vector>

#include "MfcTestSupport.h"
#include "platform/gui/controls/MdiClient.h"
#include "platform/mfc/CMDIChildWnd.h"
#include "platform/mfc/CMDIFrameWnd.h"
#include "platform/mfc/CWinApp.h"

namespace {

// Drives an MDI frame and its children through ordinary window calls and checks layout, activation
// order and shutdown. BarFrame supplies the two parts a test varies: a layout that keeps a
// 30-pixel strip above the client window, and a close query that can be turned down. Child keeps
// its activation notices in order, so a test compares the whole history and not just the final
// state.
class BarFrame : public CMDIFrameWnd {
 public:
  static constexpr int kBar = 30;
  bool refuseClose = false;

 protected:
  void RecalcLayout() override {
    RECT area;
    ::GetClientRect(m_hWnd, &area);
    ::MoveWindow(m_hWndMDIClient, 0, kBar, area.right, area.bottom - kBar, TRUE);
  }
  BOOL OnCloseQuery() override { return !refuseClose; }
};

class Child : public CMDIChildWnd {
 public:
  std::vector<BOOL> activations;

 protected:
  void OnMDIActivate(BOOL active, CWnd*, CWnd*) override { activations.push_back(active); }
};

CRect ClientOf(HWND hwnd) {
  CRect r;
  ::GetClientRect(hwnd, &r);
  return r;
}

TEST(CMDIFrameWndTest, TheClientFillsWhatTheBarLeavesAndChildrenFillTheClient) {
  BarFrame frame;
  ASSERT_TRUE(frame.Create(u"框架", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
  ASSERT_NE(frame.m_hWndMDIClient, nullptr);
  const CRect frameArea = ClientOf(frame.m_hWnd);
  const CRect client = ClientOf(frame.m_hWndMDIClient);
  // At most, not equal: the client window's own edges may take more from its inner area than the
  // 30 pixels of the bar.
  EXPECT_LE(client.Height(), frameArea.Height() - BarFrame::kBar);
  Child child;
  ASSERT_TRUE(child.Create(u"子窗口", &frame));
  EXPECT_EQ(frame.MDIGetActive(), &child);
  EXPECT_EQ(ClientOf(child.m_hWnd).Width(), client.Width());
  // Nothing here lays out by hand: the new size has to reach the child through RecalcLayout, which
  // moves the client window.
  frame.MoveWindow(0, 0, 600, 500, TRUE);
  EXPECT_EQ(ClientOf(child.m_hWnd).Height(), ClientOf(frame.m_hWndMDIClient).Height()) << "after a resize";
}

TEST(CMDIFrameWndTest, ActivationMovesBetweenChildrenAndFallsToTheNextOnClose) {
  CMDIFrameWnd frame;
  ASSERT_TRUE(frame.Create(u"框架"));
  Child first, second;
  ASSERT_TRUE(first.Create(u"一", &frame));
  ASSERT_TRUE(second.Create(u"二", &frame));
  EXPECT_EQ(frame.MDIGetActive(), &second);
  // TRUE from its own creation, then FALSE when the second child was created and took over.
  EXPECT_EQ(first.activations, (std::vector<BOOL>{TRUE, FALSE}));
  first.MDIActivate();
  EXPECT_EQ(frame.MDIGetActive(), &first);
  EXPECT_EQ(second.activations, (std::vector<BOOL>{TRUE, FALSE}));
  first.MDIDestroy();
  EXPECT_EQ(first.m_hWnd, nullptr);
  EXPECT_EQ(frame.MDIGetActive(), &second) << "the remaining child";
  second.DestroyWindow();
  Pump();
  EXPECT_EQ(frame.MDIGetActive(), nullptr);
}

TEST(CMDIFrameWndTest, AChildNeedsAFrameWithItsClient) {
  Child child;
  EXPECT_FALSE(child.Create(u"孤儿", nullptr));
  // An object that never had Create called, so there is no client window to hold the child.
  CMDIFrameWnd unmade;
  EXPECT_FALSE(child.Create(u"孤儿", &unmade));
}

TEST(CMDIFrameWndTest, CloseAsksFirstAndTheMainFrameEndsTheLoop) {
  CWinApp app(u"MDI");
  CWinThread* thread = &app;
  BarFrame frame;
  ASSERT_TRUE(frame.Create(u"主框架"));
  thread->m_pMainWnd = &frame;
  frame.refuseClose = true;
  frame.SendMessage(WM_CLOSE);
  EXPECT_NE(frame.m_hWnd, nullptr) << "refused";
  frame.refuseClose = false;
  frame.SendMessage(WM_CLOSE);
  EXPECT_EQ(frame.m_hWnd, nullptr);
  EXPECT_EQ(thread->m_pMainWnd, nullptr);
  MSG msg;
  bool quit = false;
  // WM_QUIT comes out only after the posted messages, so the loop empties the queue and remembers
  // whether it went by. Removing it also keeps it from ending a later test's loop on this thread.
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    quit = quit || msg.message == WM_QUIT;
  EXPECT_TRUE(quit);
}

}  // namespace
