// The portfolio in the running program against the stand-in, on the seeded
// demo portfolio with its user logged in: a command of 11601 to 11605 opens
// one child frame holding the portfolio frame over its client area, on the
// command's page and captioned with the command's menu path; a further
// command goes to the open frame; the strip is the module's totals window
// until the child frame closes.
#include <gtest/gtest.h>

#include "app/PortfolioModule.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/DemoUserApp.h"
#include "core/menu/MenuItemMap.h"
#include "platform/base/TextConvert.h"
#include "driver/tests/EngineHome.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/windows/frame/AMFrame.h"
#include "portfolio/windows/frame/AMWorkWnd.h"
#include "services/MarketClockService.h"
#include "tools/demoportfolio/DemoPortfolio.h"

namespace portfoliocommandtest {

using apptest::PumpUntil;
using Qn::AM::UI::AMFrame;
using Qn::App::ChildFrame;

class PortfolioCommandTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    apptest::AppTest::SetUp();
    // The server's day is the seeded ledger's, after every entry.
    Qn::Services::MarketClock start;
    start.date = Qn::DemoPortfolio::kSeedDate;
    start.time = Qn::DemoPortfolio::kSeedTime;
    server->QuoteClock().Run(start, Qn::Services::SteadyMilliseconds);
    // The ledger's template, as the run script places it.
    EngineHome().WriteFile("Asset/Default/Default.mdb", "");
    ASSERT_TRUE(app.InitInstance());
    frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    Qn::Portfolio::CQnAMModule* module = Qn::Portfolio::CQnAMModule::GetInstance();
    ASSERT_TRUE(Qn::AM::CheckLocalDatabase());
    ASSERT_EQ(module->DBOpen(), 1);
    CString error;
    ASSERT_EQ(Qn::DemoPortfolio::Seed(error), Qn::DemoPortfolio::SeedResult::kSeeded) << ToUtf8(error.View());
    // Logged in, so that the command shows no login dialog.
    Qn::AM::CLoginSession* session = Qn::AM::CLoginSession::GetInstance();
    ASSERT_EQ(session->LoginUser(Qn::DemoPortfolio::kUserName, Qn::DemoPortfolio::kPassword), 0);
    ASSERT_EQ(session->LoginAccount(Qn::DemoPortfolio::kUserName, Qn::DemoPortfolio::kAccountName), 1);
  }
  void TearDown() override {
    if (app.Frame() && app.Frame()->m_hWnd) app.Frame()->SendMessage(WM_CLOSE);
    app.ExitInstance();
    Qn::AM::CLoginSession::GetInstance()->Logout();
    apptest::AppTest::TearDown();
  }
  AMFrame* Portfolio() const {
    ChildFrame* child = frame->FindChild(Qn::App::kFirstPortfolioCommand);
    return child ? dynamic_cast<AMFrame*>(CWnd::FromHandlePermanent(child->View())) : nullptr;
  }

  DemoUserApp app;
  Qn::App::MainFrame* frame = nullptr;
};

TEST_F(PortfolioCommandTest, TheCommandsOpenOnePortfolioFrameOnTheirPages) {
  Qn::Portfolio::CQnAMModule* module = Qn::Portfolio::CQnAMModule::GetInstance();
  frame->SendMessage(WM_COMMAND, 11603, 0);
  AMFrame* portfolio = Portfolio();
  ASSERT_NE(portfolio, nullptr);
  ChildFrame* child = frame->FindChild(11603);
  EXPECT_EQ(child, frame->FindChild(11601));
  EXPECT_EQ(::GetDlgCtrlID(portfolio->m_hWnd), Qn::App::kPortfolioFrameId);
  EXPECT_EQ(module->GetAssetTotalInfoWnd(), portfolio->GetInfoWnd());
  CRect client;
  child->GetClientRect(&client);
  CRect view;
  portfolio->GetWindowRect(&view);
  child->ScreenToClient(&view);
  EXPECT_EQ(view, client) << "the frame covers the child frame's client area";

  for (const UINT command : {11603u, 11601u, 11605u}) {
    SCOPED_TRACE(command);
    if (command != 11603) frame->SendMessage(WM_COMMAND, command, 0);
    ASSERT_TRUE(PumpUntil([&] { return child->GetWindowTextString() ==
                                       Qn::Core::MenuItemMap::GetInstance()->GetFullText(command); }));
    EXPECT_EQ(Portfolio(), portfolio) << "one frame for the five commands";
    EXPECT_EQ(portfolio->GetWorkWnd().GetCurrentPage(), 3001 + static_cast<int>(command - 11601));
  }

  // Closing the child frame takes the frame and the totals window with it.
  const HWND open = portfolio->m_hWnd;
  child->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(open); }));
  EXPECT_EQ(frame->FindChild(11601), nullptr);
  EXPECT_EQ(module->GetAssetTotalInfoWnd(), nullptr);
  EXPECT_EQ(Qn::AM::CLoginSession::GetInstance()->GetCurrentUser(), nullptr) << "the frame's end logs out";
}

}  // namespace portfoliocommandtest
