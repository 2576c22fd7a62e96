// The portfolio frame on the headless backend over the seeded demo portfolio:
// the host's commands pick pages and ask for the caption, tree items switch
// pages and post their commands, the strip keeps its 55 pixels and shows the
// account's totals, and the frame's end closes the ledger connection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "app/MainMessages.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/tests/AdminDialogActs.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CUaManageDlg.h"
#include "portfolio/windows/frame/AMFrame.h"
#include "portfolio/windows/frame/AMInfoWnd.h"
#include "portfolio/windows/frame/AMWorkWnd.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace portfolioframetest {

using Qn::AM::UI::AMFrame;
using Qn::AM::UI::AMWorkWnd;

// Compared member by member, so a test can hold a whole expected sequence against the record, with
// window, message and order all checked at once.
struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  bool operator==(const Heard&) const = default;
};

// The messages the pages took, recorded by subclassing their windows.
std::vector<Heard> g_pages;
// The window procedure each page had before it was subclassed, by window. It is global, like the
// record above, because a plain window procedure has no fixture object to reach.
std::map<HWND, WNDPROC> g_pageProcs;

LRESULT RecordingPageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace Qn::AM::UI;
  // Only these four messages are recorded, so painting, sizing and the like do not disturb the
  // expected sequences.
  if (message == WM_AM_PAGE_SHOW || message == WM_AM_PAGE_HIDE || message == WM_AM_CASH_IN ||
      message == WM_AM_RECALCULATE)
    g_pages.push_back({hwnd, message, wParam});
  // The frame's part ends with the post; the cash page would open its modal
  // deposit dialog, which nobody closes on the standing clock.
  if (message == WM_AM_CASH_IN || message == WM_AM_RECALCULATE) return 0;
  // The lookup throws for a window that was never entered, so the map must keep its entries for as
  // long as a subclassed page can still get messages.
  return ::CallWindowProc(g_pageProcs.at(hwnd), hwnd, message, wParam, lParam);
}

// The frame's parent, as the host's child frame: records the captions asked for.
class HostWnd : public CWnd {
 public:
  std::vector<WPARAM> captions;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The caption request is noted and then handled as usual; its wParam is the command that asked
    // for it.
    if (message == Qn::App::WM_SET_FRAME_CAPTION) captions.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Any statement opens the ledger connection again.
bool OpenLedger() {
  // A nonzero result from Query counts as success, and the connection is then asked as well, so a
  // caller knows it is open before testing that something closes it.
  Qn::AM::CQnAMRecordSet result;
  return Qn::AM::CDBConnection::Query(u"SELECT 1", result) != 0 && Qn::AM::CDBConnection::GetInstance()->IsOpen();
}

CRect PlaceOf(const CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  ::MapWindowPoints(nullptr, ::GetParent(child.m_hWnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class PortfolioFrameTest : public Qn::AM::Testing::DemoPortfolioTest {
 protected:
  // The demo world comes first, then the host, then the frame inside it. The pages are subclassed
  // once the frame has made them, and the record is cleared last, so a test starts without the
  // messages that opening the first page caused.
  void SetUp() override {
    Qn::AM::Testing::DemoPortfolioTest::SetUp();
    host.CreateEx(0, nullptr, u"组合", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr);
    ASSERT_TRUE(frame.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &host, 4097));
    frame.MoveWindow(0, 0, 900, 600);
    for (int page = AMWorkWnd::kFirstPage; page < AMWorkWnd::kFirstPage + AMWorkWnd::kPageCount; ++page) {
      // Each page is a child window whose control id is its page number, which is how the tests
      // find pages by number.
      HWND view = ::GetDlgItem(Work().m_hWnd, page);
      ASSERT_NE(view, nullptr) << page;
      g_pageProcs[view] = reinterpret_cast<WNDPROC>(
          ::SetWindowLongPtr(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingPageProc)));
    }
    pumptest::Pump();
    g_pages.clear();
  }
  void TearDown() override {
    // A test may have destroyed the frame itself, so its window is checked first. The saved
    // procedures are cleared only after the windows are gone and the queue is pumped, since the
    // recording procedure still looks them up while a page is being destroyed.
    if (::IsWindow(frame.m_hWnd)) frame.DestroyWindow();
    host.DestroyWindow();
    pumptest::Pump();
    g_pageProcs.clear();
    g_pages.clear();
    Qn::AM::Testing::DemoPortfolioTest::TearDown();
  }

  AMWorkWnd& Work() { return frame.GetWorkWnd(); }
  HWND Page(int id) { return ::GetDlgItem(Work().m_hWnd, id); }
  int SelectedItem() {
    HTREEITEM item = Work().GetTree().GetSelectedItem();
    // A tree item carries its number as item data; 0 stands for no selection.
    return item ? static_cast<int>(Work().GetTree().GetItemData(item)) : 0;
  }

  HostWnd host;
  AMFrame frame;
};

TEST_F(PortfolioFrameTest, HostCommandsSelectTheirPagesAndAskForTheCaptionEachTime) {
  EXPECT_EQ(Work().GetCurrentPage(), 3003) << "the holdings page opens first";
  // Commands 11605 and 11606 share page 3005. The second one changes no page, yet the caption must
  // be asked for again, and with 11606, since the request carries the command and not the page.
  const struct {
    UINT command;
    int page;
  } cases[] = {{11601, 3001}, {11602, 3002}, {11603, 3003}, {11604, 3004}, {11605, 3005}, {11606, 3005}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    host.captions.clear();
    frame.PostMessage(Qn::App::WM_FORWARD_SUBCOMMAND, c.command, 0);
    pumptest::Pump();
    EXPECT_EQ(host.captions, std::vector<WPARAM>{c.command});
    EXPECT_EQ(Work().GetCurrentPage(), c.page);
    EXPECT_EQ(SelectedItem(), c.page);
    EXPECT_EQ(frame.GetCurRightWnd()->m_hWnd, Page(c.page));
    EXPECT_TRUE(::IsWindowVisible(Page(c.page)));
  }
}

TEST_F(PortfolioFrameTest, AnItemCommandShowsItsPageThenPostsItsMessageAndTheTreeNamesThePageAgain) {
  using namespace Qn::AM::UI;
  ASSERT_EQ(Work().GetCurrentPage(), 3003);
  // Item 3016 has no page of its own: it shows page 3001 and then posts that page the cash-in
  // message. The old page must be hidden and the new one shown before the message arrives, and the
  // tree's selection ends on 3001, not on 3016.
  Work().SendMessage(WM_COMMAND, 3016, 0);
  pumptest::Pump();
  const std::vector<Heard> expected = {
      {Page(3003), WM_AM_PAGE_HIDE, 0}, {Page(3001), WM_AM_PAGE_SHOW, 0}, {Page(3001), WM_AM_CASH_IN, 0}};
  EXPECT_EQ(g_pages, expected);
  EXPECT_EQ(Work().GetCurrentPage(), 3001);
  EXPECT_EQ(SelectedItem(), 3001);
  EXPECT_FALSE(::IsWindowVisible(Page(3003)));

  // A later page choice reloads its page again.
  g_pages.clear();
  frame.PostMessage(Qn::App::WM_FORWARD_SUBCOMMAND, 11602, 0);
  pumptest::Pump();
  EXPECT_EQ(g_pages, (std::vector<Heard>{{Page(3001), WM_AM_PAGE_HIDE, 0}, {Page(3002), WM_AM_PAGE_SHOW, 0}}));
}

// Item 3012 runs the account settings sheet modally; after its OK the
// question's Yes posts the current page a recalculation.
TEST_F(PortfolioFrameTest, TheAccountSettingsItemRunsTheSheetThenAsksToRecalculate) {
  using namespace Qn::AM::UI;
  // The No round comes first and must leave the record empty. Both rounds stay on page 3003, so
  // the Yes round expects the recalculation alone, without a hide or a show.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    g_pages.clear();
    // The ticker, the answerer and the script must be in place before the command is sent, because
    // the sheet and the question are modal and wait for them.
    Qn::AM::Testing::ClockTicker ticker(clock);
    Qn::AM::Testing::MessageAnswerer boxes(answer);
    std::u16string caption;
    dialogtest::DialogScript script({[&caption](HWND dialog) {
      // The caption is read before OK is pressed, as the press ends the dialog.
      caption = ::GetWindowTextString(dialog).Str();
      dialogtest::ClickControl(dialog, IDOK);
    }});
    Work().SendMessage(WM_COMMAND, 3012, 0);
    pumptest::Pump();
    EXPECT_EQ(caption, u"账户设置");
    EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"设置修改后，需重新计算才能使历史数据发生更改！是否重新计算？"});
    const std::vector<Heard> recalculated{{Page(3003), WM_AM_RECALCULATE, 0}};
    EXPECT_EQ(g_pages, answer == IDYES ? recalculated : std::vector<Heard>{});
  }
}

TEST_F(PortfolioFrameTest, AGroupItemChangesNothing) {
  // Item 2003 is a heading in the tree: choosing it must neither send a page anything nor take the
  // selection away from the current page.
  Work().SendMessage(WM_COMMAND, 2003, 0);
  pumptest::Pump();
  EXPECT_TRUE(g_pages.empty());
  EXPECT_EQ(Work().GetCurrentPage(), 3003);
  EXPECT_EQ(SelectedItem(), 3003);
}

TEST_F(PortfolioFrameTest, TheStripKeepsItsHeightInALowFrame) {
  // At 40 pixels the strip still takes 55 and runs past the frame's lower edge. The work window
  // then gets an empty rectangle from 55 to 55, not one with its bottom above its top.
  const struct {
    int height;
    CRect strip;
    CRect work;
  } cases[] = {{600, {0, 0, 900, 55}, {0, 55, 900, 600}}, {40, {0, 0, 900, 55}, {0, 55, 900, 55}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    frame.MoveWindow(0, 0, 900, c.height);
    EXPECT_EQ(PlaceOf(*frame.GetInfoWnd()), c.strip);
    EXPECT_EQ(PlaceOf(Work()), c.work);
  }
}

TEST_F(PortfolioFrameTest, TheFramesEndLogsTheUserOutAndClosesTheLedger) {
  Qn::AM::CLoginSession* session = Qn::AM::CLoginSession::GetInstance();
  // The first round ends the frame with a user logged in; the second makes the frame anew and ends
  // it with nobody logged in. The ledger must be closed in both, so closing it may not depend on
  // there being a user to log out.
  for (const bool loggedIn : {true, false}) {
    SCOPED_TRACE(loggedIn);
    if (!::IsWindow(frame.m_hWnd))
      ASSERT_TRUE(frame.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &host, 4097));
    if (!loggedIn) session->Logout();
    ASSERT_EQ(session->GetCurrentUser() != nullptr, loggedIn);
    // The previous round closed the connection, so it is opened again here; otherwise the check
    // after the frame's end would pass without the frame doing anything.
    ASSERT_TRUE(OpenLedger());
    frame.DestroyWindow();
    EXPECT_EQ(session->GetCurrentUser(), nullptr);
    EXPECT_FALSE(Qn::AM::CDBConnection::GetInstance()->IsOpen());
  }
}

TEST_F(PortfolioFrameTest, TheStripShowsTheSeededAccountsTotals) {
  using Qn::AM::UI::AMInfoWnd;
  // A total's field id is the first id plus its enum value. std::stod stops at the first character
  // that is not part of a number, so the strip must write its totals without a thousands
  // separator: "200,000" would read as 200.
  const auto total = [&](AMInfoWnd::Total which) {
    const HWND field = ::GetDlgItem(frame.GetInfoWnd()->m_hWnd, AMInfoWnd::kFirstTotalId + which);
    return std::stod(ToUtf8(static_cast<Qn::AM::UI::CDrawtext*>(CWnd::FromHandlePermanent(field))->text.View()));
  };
  Qn::AM::LC::CAssetDetails& details = *Account().GetDetails();
  // The cash holds the interest paid, which follows the rates the data layer has loaded.
  EXPECT_NEAR(total(AMInfoWnd::kCash), details.F_TOTALCASH, 0.006);
  EXPECT_GT(total(AMInfoWnd::kCash), 200000);
  // Assets and cash are each read from text rounded to two decimals and may each be off by 0.005,
  // hence about twice the tolerance used for a single field.
  EXPECT_NEAR(total(AMInfoWnd::kAssets), total(AMInfoWnd::kCash) + details.CalcStockValue(), 0.011);
  EXPECT_NEAR(total(AMInfoWnd::kFunds), details.CalcFundValue(), 0.006);
  EXPECT_NEAR(total(AMInfoWnd::kTotalProfit), total(AMInfoWnd::kRealizedProfit) + total(AMInfoWnd::kFloatingProfit),
              0.011);
  EXPECT_NE(total(AMInfoWnd::kRealizedProfit), 0) << "the sales realised a profit or a loss";
}

// Switching accounts in "帐户管理" tells the strip: its lists are refilled
// and name the account now open; a closed dialog that changed nothing
// leaves the strip's account alone.
TEST_F(PortfolioFrameTest, TheAccountDialogsChangesReachTheStrip) {
  using Qn::AM::UI::AMInfoWnd;
  using Qn::AM::UI::DLG::CUaManageDlg;
  clock.Advance(1000);  // an account's keys carry the time of its making
  ASSERT_EQ(Qn::AM::CreateAccount(u"second", Qn::DemoPortfolio::kUserName), 0);
  // The field is looked up and read anew at each call, so the text is the one after the lists were
  // refilled.
  const auto stripAccount = [&] {
    return ::GetWindowTextString(::GetDlgItem(frame.GetInfoWnd()->m_hWnd, AMInfoWnd::kAccountListId)).Str();
  };
  const std::u16string seeded = stripAccount();
  Qn::AM::Testing::ClockTicker ticker(clock);
  {
    dialogtest::DialogScript script({Qn::AM::Testing::Press(IDCANCEL)});
    // Nothing is pumped after the dialog here or below: by the time the command returns, the
    // dialog has closed and the strip must already show the right account.
    Work().SendMessage(WM_COMMAND, AMWorkWnd::kAccountsItem, 0);
  }
  EXPECT_EQ(stripAccount(), seeded);
  {
    // This script picks the row named "second" and presses the switch button, which changes the
    // open account, while the script before it only cancelled.
    dialogtest::DialogScript script(
        {Qn::AM::Testing::SelectAndPress(CUaManageDlg::kListId, {u"second"}, CUaManageDlg::kSwitchId)});
    Work().SendMessage(WM_COMMAND, AMWorkWnd::kAccountsItem, 0);
  }
  EXPECT_EQ(stripAccount(), u"second");
  EXPECT_EQ(Account().GetName().Str(), u"second");
  EXPECT_EQ(SelectedItem(), 3003) << "the page's item is named again";
}

}  // namespace portfolioframetest
