// The whole program against the stand-in, from an empty program folder: the
// logon (the dialog answered by the test), the data files, the securities,
// the main frame maximised with its menu, a command without a module, the
// keyboard search in the frame's corner on typing a fund's initials, and the
// close that asks, logs out and leaves no thread. Built twice: on the
// headless backend, and on the GTK backend under Xvfb.
#include "app/VantorApp.h"

#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "app/EndSignals.h"
#include "app/FundChartModule.h"
#include "app/tests/AppTestSupport.h"
#include "core/util/UtilityString.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/gui/MessageBox.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Monitor.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/DispatchControl.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/QNWebBrowserULib.h"

namespace {

using apptest::LogText;
using apptest::PumpUntil;
using Qn::App::LogonInput;

class ScriptedApp : public Qn::App::VantorApp {
 public:
  int asked = 0;
  CString lastMessage;

 protected:
  bool AskLogon(LogonInput& input, const CString& message) override {
    lastMessage = message;
    // The first try has a wrong password: the second comes with the refusal's text.
    input.user = u"demo";
    input.password = ++asked == 1 ? u"wrong" : u"demo";
    return asked <= 2;
  }
};

class VantorAppTest : public apptest::AppTest {};

TEST_F(VantorAppTest, LogsOnShowsTheFrameSearchesAndClosesWithTheLogout) {
  std::vector<CString> boxes;
  SetMessageBoxHook([&boxes](HWND, const CString& text, const CString&, UINT) {
    boxes.push_back(text);
    return IDYES;
  });
  ScriptedApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.asked, 2);
  EXPECT_EQ(app.lastMessage, Qn::App::AuthMessage(Qn::App::AuthResult::kWrongPassword));
  Qn::App::MainFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_TRUE(frame->IsZoomed());
  EXPECT_EQ(frame->MenuRoot().GetChildCount(), 6) << "the demo's six menus";
  EXPECT_TRUE(std::filesystem::exists(Home("System/MenuItem_Fund.dat")));
  EXPECT_GT(GetSecurityCount(), 0);
  // The web control was registered at start-up, with its line in the log.
  EXPECT_NE(FindControlClass(QNWebBrowserULib::kClsid), nullptr);
  EXPECT_NE(LogText(Home("LOG.TXT")).find("QNOCX.QNWebBrowserU.1"), std::string::npos);

  // A command without its module writes one line.
  frame->SendMessage(WM_COMMAND, 13001, 0);
  EXPECT_NE(LogText(Home("LOG.TXT")).find("13001"), std::string::npos);

  // Typing a fund's initials opens the search with the fund among the matches.
  const int32_t fund = apptest::FirstFund();
  ASSERT_GT(fund, 0);
  const CString initials = Qn::Core::UtilityString::GetInitialPinYin(GetSecurityName(fund));
  ASSERT_FALSE(initials.IsEmpty());
  frame->PostMessage(WM_CHAR, initials[0]);
  ASSERT_TRUE(PumpUntil([frame] { return frame->Wizard().m_hWnd && frame->Wizard().IsWindowVisible(); }));
  // It opens in the frame's bottom-right corner, clear of the menu bar (it
  // once took the frame for the field it covers, and sat on the bar).
  CRect popup, main, bar;
  frame->Wizard().GetWindowRect(&popup);
  frame->GetWindowRect(&main);
  frame->Bar().GetWindowRect(&bar);
  const RECT work = GetMonitorWorkArea(frame->m_hWnd);
  EXPECT_EQ(popup.BottomRight(), CPoint(std::min(main.right, work.right), std::min(main.bottom, work.bottom)));
  EXPECT_FALSE(CRect().IntersectRect(&popup, &bar));
  for (int i = 1; i < initials.GetLength(); ++i)
    frame->Wizard().Edit().SendMessage(WM_CHAR, initials[i]);
  ASSERT_TRUE(PumpUntil([frame] { return frame->Wizard().List().GetCount() > 0; }));
  EXPECT_EQ(frame->Wizard().Edit().GetWindowTextString(), initials);
  bool listed = false;
  for (int i = 0; i < frame->Wizard().List().GetCount(); ++i)
    listed = listed || frame->Wizard().List().GetItemData(i) == static_cast<DWORD_PTR>(fund);
  EXPECT_TRUE(listed);

  // The close asks, then logs out.
  frame->SendMessage(WM_CLOSE);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), Qn::App::MainFrame::kCloseQuestion);
  EXPECT_EQ(server->Auth().LoggedOut(), std::vector<std::string>{"demo"});
  EXPECT_EQ(app.Frame()->m_hWnd, nullptr);
  app.ExitInstance();
  SetMessageBoxHook(nullptr);
}

TEST_F(VantorAppTest, SigtermLogsOutAndEndsThroughTheExitWithoutAsking) {
  int boxes = 0;
  SetMessageBoxHook([&boxes](HWND, const CString&, const CString&, UINT) {
    ++boxes;
    return IDYES;
  });
  // An earlier test's close may have left its quit: the GTK build runs the tests in one process.
  MSG left;
  while (::PeekMessage(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  ScriptedApp app;
  ASSERT_TRUE(app.InitInstance());
  // With a window open in the frame.
  app.Frame()->SendMessage(WM_COMMAND, Qn::App::kFundChartCommand, 0);
  ASSERT_NE(app.Frame()->FindChild(Qn::App::kFundChartCommand), nullptr);
  const Qn::App::EndSignals endSignals;
  raise(SIGTERM);
  EXPECT_EQ(app.Run(), 128 + SIGTERM);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(server->Auth().LoggedOut(), std::vector<std::string>{"demo"});
  EXPECT_EQ(app.Frame(), nullptr) << "the exit closed the main window";
  SetMessageBoxHook(nullptr);
}

TEST_F(VantorAppTest, AWebControlThatCannotRegisterIsLoggedAndTheProgramStillStarts) {
  // Another factory holds the control's class id.
  QNWebBrowserULib::DllUnregisterServer();
  ASSERT_TRUE(RegisterControlClass(QNWebBrowserULib::kClsid, [](const ControlCreateArgs&) -> HWND { return nullptr; }));
  SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDYES; });
  ScriptedApp app;
  const bool started = app.InitInstance();
  UnregisterControlClass(QNWebBrowserULib::kClsid);
  EXPECT_TRUE(started);
  const std::string log = LogText(Home("LOG.TXT"));
  EXPECT_NE(log.find("QNOCX.QNWebBrowserU.1"), std::string::npos);
  EXPECT_NE(log.find("0x80040201"), std::string::npos) << "the failure's code";
  app.ExitInstance();
  SetMessageBoxHook(nullptr);
}

TEST_F(VantorAppTest, ASecondStartShowsTheMessageAndStops) {
  Qn::App::SingleInstance first(GetProgramFolder());
  ASSERT_TRUE(first.IsFirst());
  std::vector<CString> boxes;
  SetMessageBoxHook([&boxes](HWND, const CString& text, const CString&, UINT) {
    boxes.push_back(text);
    return IDOK;
  });
  ScriptedApp app;
  EXPECT_FALSE(app.InitInstance());
  EXPECT_EQ(app.asked, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], Qn::App::SingleInstance::kRunningText);
  SetMessageBoxHook(nullptr);
}

}  // namespace
