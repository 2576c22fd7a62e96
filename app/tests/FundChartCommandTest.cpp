// The fund chart in the running program against the stand-in: command 12019
// opens one child frame holding the chart frame (child 4097) on the fund of
// "User.ini", captioned with the command's menu path; a fund chosen elsewhere
// reaches the open chart and is written back, a stock changes nothing and
// opens no security page; the chart's command 8193, which has no module,
// writes one log line.
#include <gtest/gtest.h>

#include <string>

#include "app/FundChartModule.h"
#include "app/MainMessages.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgramTest.h"
#include "core/menu/MenuItemMap.h"
#include "marketview/frame/FundChartFrame.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemPath.h"

namespace fundchartcommandtest {

using apptest::LogText;
using apptest::PumpUntil;
using Qn::App::ChildFrame;
using Qn::App::kFundChartCommand;
using Qn::MarketView::FundChartFrame;

constexpr int32_t kSavedFund = 2000002;
constexpr int32_t kChosenFund = 2000003;
constexpr int32_t kStock = 1000001;

CString SettingsFile() { return Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\User.ini"; }

int SavedFund() {
  return static_cast<int>(::GetPrivateProfileInt(u"FundChart", u"CurrentFundId", -1, SettingsFile()));
}

class FundChartCommandTest : public apptest::RunningProgramTest {
 protected:
  void SetUp() override {
    apptest::RunningProgramTest::SetUp();
    // The demo has no fund 2000084, the default.
    ASSERT_TRUE(::WritePrivateProfileString(u"FundChart", u"CurrentFundId", u"2000002", SettingsFile()));
  }
  // The chart frame of the open 12019 child frame; null when there is none.
  FundChartFrame* Chart() const {
    ChildFrame* child = frame->FindChild(kFundChartCommand);
    return child ? dynamic_cast<FundChartFrame*>(CWnd::FromHandlePermanent(child->View())) : nullptr;
  }

};

TEST_F(FundChartCommandTest, TheCommandOpensTheChartOnTheSavedFundOnce) {
  frame->SendMessage(WM_COMMAND, kFundChartCommand, 0);
  ChildFrame* child = frame->FindChild(kFundChartCommand);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(frame->MDIGetActive(), child);
  EXPECT_TRUE(child->FollowsSecurities());
  FundChartFrame* chart = Chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(::GetDlgCtrlID(chart->m_hWnd), static_cast<int>(FundChartFrame::kFrameId));
  EXPECT_EQ(chart->GetFundId(), kSavedFund);
  EXPECT_EQ(child->GetWindowTextString(), Qn::Core::MenuItemMap::GetInstance()->GetFullText(kFundChartCommand));
  EXPECT_FALSE(child->GetWindowTextString().IsEmpty());

  CRect client;
  child->GetClientRect(&client);
  CRect view;
  chart->GetWindowRect(&view);
  child->ScreenToClient(&view);
  EXPECT_EQ(view, client) << "the chart covers the child frame's client area";
  EXPECT_FALSE(client.IsRectEmpty());

  // A second command goes to the open frame instead of opening another.
  frame->SendMessage(WM_COMMAND, kFundChartCommand, 0);
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_EQ(ChildFrames(), 1);
}

TEST_F(FundChartCommandTest, AChosenFundReachesTheOpenChartAndAStockDoesNot) {
  frame->SendMessage(WM_COMMAND, kFundChartCommand, 0);
  FundChartFrame* chart = Chart();
  ASSERT_NE(chart, nullptr);
  const HWND chartWindow = chart->m_hWnd;
  EXPECT_EQ(chart->GetFundId(), kSavedFund);

  frame->SendMessage(Qn::App::WM_MAIN_ACTIVITY_HINT, 1, 0);
  frame->PostMessage(Qn::App::WM_SHOW_SECURITY, kChosenFund, 0);
  ASSERT_TRUE(PumpUntil([&] { return Chart() && Chart()->GetFundId() == kChosenFund; }));
  EXPECT_EQ(SavedFund(), kChosenFund);

  frame->PostMessage(Qn::App::WM_SHOW_SECURITY, kStock, 0);
  ASSERT_TRUE(PumpUntil([] { return true; }));
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_EQ(Chart(), chart);
  EXPECT_EQ(chart->m_hWnd, chartWindow);
  EXPECT_EQ(chart->GetFundId(), kChosenFund);
  EXPECT_EQ(SavedFund(), kChosenFund);
  EXPECT_EQ(LogText(Home("LOG.TXT")).find("10401"), std::string::npos) << "no security page was asked for";
}

TEST_F(FundChartCommandTest, TheChartsCommandWithoutAModuleWritesOneLine) {
  frame->SendMessage(WM_COMMAND, kFundChartCommand, 0);
  ASSERT_NE(Chart(), nullptr);
  // The line of a command without its module: "命令 <id>(<menu path>) ...".
  const std::string mark = " 8193(";
  const auto lines = [&mark, this] {
    const std::string log = LogText(Home("LOG.TXT"));
    int n = 0;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++n;
    return n;
  };
  const int before = lines();
  frame->PostMessage(WM_COMMAND, 8193, 0);
  ASSERT_TRUE(PumpUntil([&] { return lines() > before; }));
  EXPECT_EQ(lines(), before + 1);
  EXPECT_NE(Chart(), nullptr) << "the chart stays open";
}

}  // namespace fundchartcommandtest
