// Every way of closing the main window asks the question once: its close
// message, the system menu's close (the desktop's close button), and Alt+F4
// wherever the focus is. "No" keeps the window; "yes" closes it.
#include <gtest/gtest.h>

#include <string>

#include "app/MainFrame.h"
#include "app/tests/AppTestSupport.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace {

using Qn::App::MainFrame;

// Runs each way of closing with both answers, eight rounds in all, and counts the questions. A
// message box hook stands in for the user: it checks the text and the buttons and returns the
// round's answer. Close starts the closing by message or injected keys, then empties the queue, so
// the count and the window's state are looked at only when nothing is pending.
enum class CloseWay { kCloseMessage, kSystemMenu, kAltF4OnFrame, kAltF4InChild };

const char* NameOfCloseWay(CloseWay way) {
  switch (way) {
    case CloseWay::kCloseMessage: return "WM_CLOSE";
    case CloseWay::kSystemMenu: return "SC_CLOSE";
    case CloseWay::kAltF4OnFrame: return "Alt+F4 on the frame";
    case CloseWay::kAltF4InChild: return "Alt+F4 in a child";
  }
  return "";
}

// Goes on until the queue is empty, so messages posted by the handlers themselves are run too, and
// a second question would be counted.
void DrainCloseTestQueue() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

void Close(MainFrame& frame, CloseWay way) {
  switch (way) {
    case CloseWay::kCloseMessage:
      frame.SendMessage(WM_CLOSE);
      break;
    case CloseWay::kSystemMenu:
      frame.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case CloseWay::kAltF4OnFrame:
    // Both cases press the same keys and differ only in the focus: the frame itself or its MDI
    // client window.
    case CloseWay::kAltF4InChild:
      ::SetActiveWindow(frame.m_hWnd);
      ::SetFocus(way == CloseWay::kAltF4OnFrame ? frame.m_hWnd : frame.m_hWndMDIClient);
      // Alt has to be down when F4 arrives, or it would be a plain F4; the keys are released in
      // reverse order.
      InjectKey(WM_KEYDOWN, VK_MENU);
      InjectKey(WM_KEYDOWN, VK_F4);
      InjectKey(WM_KEYUP, VK_F4);
      InjectKey(WM_KEYUP, VK_MENU);
      break;
  }
  DrainCloseTestQueue();
}

class MainFrameCloseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(apptest::LoadDemoMenu());
  }
  // The hook refers to locals of the test, so it must not outlive it.
  void TearDown() override { SetMessageBoxHook(nullptr); }
};

TEST_F(MainFrameCloseTest, EveryWayOfClosingAsksOnceAndNoKeepsTheWindow) {
  for (const CloseWay way :
       {CloseWay::kCloseMessage, CloseWay::kSystemMenu, CloseWay::kAltF4OnFrame, CloseWay::kAltF4InChild}) {
    for (const int answer : {IDNO, IDYES}) {
      SCOPED_TRACE(testing::Message() << NameOfCloseWay(way) << (answer == IDYES ? ", yes" : ", no"));
      int asked = 0;
      SetMessageBoxHook([&](HWND, const CString& text, const CString&, UINT type) {
        ++asked;
        EXPECT_EQ(text, MainFrame::kCloseQuestion);
        EXPECT_EQ(type & MB_TYPEMASK, MB_YESNO);
        return answer;
      });
      // A new window for each round, since "yes" destroys it.
      MainFrame frame;
      ASSERT_TRUE(frame.CreateMain());
      frame.ShowWindow(SW_SHOW);
      Close(frame, way);
      EXPECT_EQ(asked, 1);
      EXPECT_EQ(::IsWindow(frame.m_hWnd) != FALSE, answer == IDNO);
      // Only the "no" rounds still have a window here. DestroyWindow sends no WM_CLOSE, so this
      // does not ask again.
      if (::IsWindow(frame.m_hWnd))
        frame.DestroyWindow();
    }
  }
}

}  // namespace
