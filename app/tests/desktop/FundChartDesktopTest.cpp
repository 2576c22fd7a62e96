// The fund chart in the running program on a real desktop, used as a user
// uses it: chosen from its menu by mouse, it opens on the fund of "User.ini"
// with the fund's NAV line and the rows of both panels on the screen; the
// code of another fund typed over it switches the chart and both panels and
// is written back; the toolbar's "基金公司" opens the stand-in's page of that
// fund in a web window. CTest runs it under Xvfb with a window manager, and
// with none; the test's thread plays the user while the program's thread
// runs its loops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/FundChartModule.h"
#include "app/VantorApp.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/desktop/DesktopProgram.h"
#include "app/tests/desktop/DesktopUser.h"
#include "data/securities/DataLayer.h"
#include "marketview/frame/FundChartFrame.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/toolbar/KLineToolbar.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "profile/SystemPath.h"

namespace fundchartdesktoptest {

using desktop::WaitFor;
using Qn::MarketView::FundChartFrame;

constexpr int32_t kSavedFund = 2000001;
constexpr int32_t kOtherFund = 2000005;  // its own master, quoted by NAV

CString SettingsFile() { return Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\User.ini"; }

int SavedFund() {
  return static_cast<int>(::GetPrivateProfileInt(u"FundChart", u"CurrentFundId", -1, SettingsFile()));
}

// What a window shows on the screen.
struct Shot {
  explicit Shot(HWND window) {
    RECT r;
    ::GetWindowRect(window, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    pixels = desktop::ScreenPixels(r.left, r.top, width, height);
    if (pixels.size() != static_cast<size_t>(width) * height)
      width = height = 0;
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Shot& other) const { return pixels == other.pixels; }

  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Whether the middle of the chart shows a line: a light pixel in most of its
// columns. The grid is red and dotted, and the scales' figures lie outside.
bool ShowsLine(const Shot& chart) {
  const auto light = [](std::uint32_t p) { return (p >> 16 & 0xFF) >= 0xC0 && (p >> 8 & 0xFF) >= 0xC0 && (p & 0xFF) >= 0xC0; };
  int columns = 0;
  for (int x = chart.width / 10; x < chart.width * 9 / 10; ++x)
    for (int y = chart.height / 5; y < chart.height * 4 / 5; ++y)
      if (light(chart.At(x, y))) {
        ++columns;
        break;
      }
  return columns > chart.width * 8 / 10 / 2;
}

// How many lines of text a panel shows: runs of rows holding a pixel that
// is neither the black ground nor a red rule.
int TextLines(const Shot& panel) {
  const auto text = [](std::uint32_t p) { return (p >> 8 & 0xFF) >= 0x60 || (p & 0xFF) >= 0x60; };
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < panel.height; ++y) {
    bool found = false;
    for (int x = 0; x < panel.width && !found; ++x)
      found = text(panel.At(x, y));
    lines += found && !inLine;
    inLine = found;
  }
  return lines;
}

// Whether one of the stand-in's requests asked for the target.
bool Asked(const Qn::Services::StandInServer& server, const std::string& target) {
  for (const Qn::Services::RecordedRequest& request : server.Requests())
    if (request.target == target)
      return true;
  return false;
}

// The terminal registers the web control at start-up.
class FundChartDesktopTest : public apptest::AppTest {};

TEST_F(FundChartDesktopTest, AUserOpensTheChartSwitchesTheFundAndOpensTheCompanyPage) {
  Qn::App::VantorApp app;
  ASSERT_TRUE(desktop::StartWithTypedLogon(app));
  Qn::App::MainFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  const HWND frameWindow = frame->m_hWnd;
  ASSERT_TRUE(::WritePrivateProfileString(u"FundChart", u"CurrentFundId", u"2000001", SettingsFile()));

  // The user's steps.
  const auto play = [&] {
    EXPECT_TRUE(WaitFor([&] { return desktop::TakesKeys(frameWindow, ToUtf8(Qn::App::MainFrame::kTitle)); }, 20));
    // The chart from its menu, by mouse.
    ASSERT_TRUE(desktop::ChooseFromMenu(*frame, Qn::App::kFundChartCommand));
    ASSERT_TRUE(WaitFor([&] { return GetWindowTextString(frameWindow) != Qn::App::MainFrame::kTitle; }, 20))
        << "no chart opened";
    Qn::App::ChildFrame* child = frame->FindChild(Qn::App::kFundChartCommand);
    ASSERT_NE(child, nullptr);
    const HWND view = child->View();
    const HWND chart = ::GetDlgItem(view, FundChartFrame::kChartId);
    const HWND quote = ::GetDlgItem(view, FundChartFrame::kQuotePanelId);
    const HWND base = ::GetDlgItem(view, FundChartFrame::kBasePanelId);
    ASSERT_TRUE(chart && quote && base);

    // The saved fund's line, its figures beside it and its basic facts below.
    const auto showsFund = [&] {
      return ShowsLine(Shot(chart)) && TextLines(Shot(quote)) >= 6 && TextLines(Shot(base)) >= 10;
    };
    EXPECT_TRUE(WaitFor(showsFund, 20)) << "chart lines " << ShowsLine(Shot(chart)) << ", quote lines "
                                        << TextLines(Shot(quote)) << ", basic lines " << TextLines(Shot(base));
    EXPECT_EQ(SavedFund(), kSavedFund);

    // Another fund's code typed over the chart: all three show it, and it is remembered.
    const Shot chartBefore(chart), quoteBefore(quote), baseBefore(base);
    const std::string caption = ToUtf8(GetWindowTextString(frameWindow).GetString());
    EXPECT_TRUE(WaitFor([&] { return desktop::TakesKeys(frameWindow, caption); }, 10));
    desktop::Type(ToUtf8(GetSecurityCode(kOtherFund)));
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(frame->Wizard().m_hWnd); }, 10)) << "no keyboard search";
    desktop::Keys("Return");
    EXPECT_TRUE(WaitFor([&] { return SavedFund() == kOtherFund; }, 20)) << "the chosen fund was not written";
    EXPECT_TRUE(WaitFor(
        [&] {
          return !(Shot(chart) == chartBefore) && !(Shot(quote) == quoteBefore) && !(Shot(base) == baseBefore) &&
                 showsFund();
        },
        20))
        << "not every part switched";

    // The company page of the fund, from the chart's toolbar.
    auto* chartWindow = dynamic_cast<Qn::MarketView::FundKChartWnd*>(CWnd::FromHandlePermanent(chart));
    ASSERT_NE(chartWindow, nullptr);
    Qn::MarketView::KLine_Toolbar& toolbar = *chartWindow->GetToolbar();
    const int company = desktop::ChildIndex(*toolbar.GetMenuRoot(), 0, u"基金公司");
    ASSERT_GE(company, 0);
    const POINT link = desktop::ScreenCentre(toolbar, company);
    desktop::ClickAt(link.x, link.y);
    const CString pageTitle = CString(u"基金公司-[") + GetSecurityName(kOtherFund) + u"]";
    HWND page = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (page = desktop::ShownTitled(pageTitle)) != nullptr; }, 20)) << "no page window";
    EXPECT_TRUE(WaitFor(
        [&] {
          return Asked(*server, "/fundweb/fundmessage/fundco.aspx?TransObjId=" + std::to_string(kOtherFund));
        },
        30))
        << "the page was not asked for";
    if (page) {
      ::PostMessage(page, WM_CLOSE, 0, 0);
      EXPECT_TRUE(WaitFor([&] { return !::IsWindow(page); }, 10));
    }
  };
  desktop::RunAsUser(app, play);
}

}  // namespace fundchartdesktoptest
