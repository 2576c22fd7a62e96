// The pump of progress windows: what it delivers while a computation runs,
// what it drops, and what it leaves for the real message loop.
#include "core/ui/ProgressPump.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/tests/WindowTestSupport.h"
#include "platform/mfc/CWinApp.h"

namespace Qn::Core {
namespace {

class ProgressPumpApp : public CWinApp {
 public:
  int threadMessages = 0;

 protected:
  void OnThreadMessage(WPARAM, LPARAM) { ++threadMessages; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProgressPumpApp, CWinApp)
  ON_THREAD_MESSAGE(WM_APP + 11, &ProgressPumpApp::OnThreadMessage)
END_MESSAGE_MAP()

class ProgressPumpRecorder : public CWnd {
 public:
  std::vector<UINT> received;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_PAINT || message == WM_USER + 1)
      received.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A progress window with a button-like child, beside the window whose
// computation it shows.
class ProgressPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.CreateEx(0, nullptr, u"主窗口", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    progress.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 500, 0, 200, 40, nullptr, nullptr);
    child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 30), &progress, 4097);
    test::Pump();
    for (ProgressPumpRecorder* w : {&owner, &progress, &child}) w->received.clear();
  }

  ProgressPumpRecorder owner;
  ProgressPumpRecorder progress;
  ProgressPumpRecorder child;
};

TEST_F(ProgressPumpTest, InputReachesOnlyTheProgressWindowAndItsChildren) {
  const struct {
    const char* name;
    ProgressPumpRecorder& target;
    UINT message;
    bool delivered;
  } cases[] = {
      {"click on the owner", owner, WM_LBUTTONDOWN, false},
      {"key to the owner", owner, WM_KEYDOWN, false},
      {"private message to the owner", owner, WM_USER + 1, true},
      {"click on the progress window", progress, WM_LBUTTONDOWN, true},
      {"click on its child", child, WM_LBUTTONDOWN, true},
  };
  for (const auto& c : cases) {
    c.target.received.clear();
    c.target.PostMessage(c.message);
    PumpProgressMessages(progress.m_hWnd);
    EXPECT_EQ(c.target.received, c.delivered ? std::vector<UINT>{c.message} : std::vector<UINT>{}) << c.name;
  }
}

TEST_F(ProgressPumpTest, AnotherWindowStillRepaints) {
  owner.Invalidate(TRUE);
  PumpProgressMessages(progress.m_hWnd);
  EXPECT_EQ(owner.received, std::vector<UINT>{WM_PAINT});
  CRect due;
  EXPECT_FALSE(::GetUpdateRect(owner.m_hWnd, &due, FALSE));
}

TEST_F(ProgressPumpTest, ThreadMessagesGoToTheThreadsHandlers) {
  ProgressPumpApp app;
  ::PostThreadMessage(GetCurrentThreadId(), WM_APP + 11, 0, 0);
  PumpProgressMessages(progress.m_hWnd);
  EXPECT_EQ(app.threadMessages, 1);
}

// Retrieval takes the quit request before paints: the pump stops there and
// leaves the paint, and the request, to the real loop.
TEST_F(ProgressPumpTest, QuitRequestIsPostedAgainAndEndsThePump) {
  ::PostQuitMessage(5);
  owner.Invalidate(TRUE);
  PumpProgressMessages(progress.m_hWnd);
  EXPECT_TRUE(owner.received.empty());
  MSG msg;
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 5u);
  test::Pump();
  EXPECT_EQ(owner.received, std::vector<UINT>{WM_PAINT});
}

}  // namespace
}  // namespace Qn::Core
