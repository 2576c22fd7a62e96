// The portfolio's information strip on a ledger beside the demo's market
// data, with the user "ann" logged in: where its cells go, the totals of the
// open account, the five-second timer, the lists, and switching accounts and
// users from them. A visible stand-in frame counts the page refreshes the
// strip asks for. Timers run on the fixture's simulated clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/securities/SecurityTrade.h"
#include "data/securities/Trade.h"
#include "platform/gui/MessageQueue.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/tests/AdminDialogActs.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/LoggedInUser.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CAddAcDlg.h"
#include "portfolio/windows/CAddUserDlg.h"
#include "portfolio/windows/CUserPassDlg.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/frame/AMInfoWnd.h"

namespace Qn::AM::UI::AMInfoWndTest {
namespace {

using LC::CAssetAccount;
using LedgerMarketWorld::kEtf;
using Testing::MessageAnswerer;

// The clock starts at 10:00 of the first day, when ann and her account are
// made; the demo's calendar ends on the second.
constexpr int kFirstDay = 20241230;
constexpr int kSecondDay = 20241231;
constexpr uint64_t kHalfHour = 30 * 60 * 1000;
constexpr uint64_t kOneDay = 24 * 60 * 60 * 1000;
constexpr int kListedBuy = 9;
constexpr int kListedSale = 10;

CLoginSession& Session() { return *CLoginSession::GetInstance(); }

class FrameStandIn : public CWnd {
 public:
  FrameStandIn() {
    CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000, 400, nullptr, nullptr);
  }
  int refreshes = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_AM_REFRESH_PAGE) ++refreshes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

GL::CTradeTabRow EtfTrade(int date, int time, int type, double volume, double price, double charge) {
  GL::CTradeTabRow row;
  row.date = date;
  row.time = time;
  row.type = type;
  row.securityId = kEtf;
  row.volume = volume;
  row.price = price;
  row.charge = charge;
  return row;
}

std::vector<std::u16string> Entries(const CComboBox& list) {
  std::vector<std::u16string> entries;
  CString entry;
  for (int i = 0; i < list.GetCount(); ++i) {
    list.GetLBText(i, entry);
    entries.push_back(entry.Str());
  }
  return entries;
}

// ann's ledger with her default account open, and no strip yet.
class AMInfoWndTest : public Testing::LedgerMarketDbTest {
 protected:
  AMInfoWndTest() : LedgerMarketDbTest(kFirstDay) {}

  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(CreateSystemTables());
    Testing::CreateAndLogIn(u"ann");
  }
  void TearDown() override {
    strip.reset();
    Session().Logout();
    LedgerMarketDbTest::TearDown();
  }

  // The strip as the frame makes it: child 4097, 55 pixels high.
  void CreateStrip() {
    strip = std::make_unique<AMInfoWnd>();
    ASSERT_TRUE(strip->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 900, 55), &frame,
                              4097));
    strip->SetFrame(&frame);
  }
  CComboBox& List(UINT id) {
    return *static_cast<CComboBox*>(CWnd::FromHandlePermanent(::GetDlgItem(strip->m_hWnd, id)));
  }
  // Chooses the entry as the user does: selected, then the list tells the strip.
  void Choose(UINT listId, const CString& entry) {
    CComboBox& list = List(listId);
    const int index = list.FindStringExact(-1, entry);
    ASSERT_GE(index, 0);
    list.SetCurSel(index);
    strip->SendMessage(WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
  }
  std::u16string Total(AMInfoWnd::Total which) const {
    const HWND field = ::GetDlgItem(strip->m_hWnd, AMInfoWnd::kFirstTotalId + which);
    return static_cast<CDrawtext*>(CWnd::FromHandlePermanent(field))->text.Str();
  }
  std::vector<std::u16string> Totals() const {
    std::vector<std::u16string> texts;
    for (int i = 0; i < AMInfoWnd::kTotalCount; ++i) texts.push_back(Total(static_cast<AMInfoWnd::Total>(i)));
    return texts;
  }
  // Whether the strip's message of that number waits in the queue after
  // `milliseconds` more; taken out when it does.
  bool Takes(UINT message, uint64_t milliseconds = 0, MSG* taken = nullptr) {
    clock.Advance(milliseconds);
    MSG msg;
    const bool found = ::PeekMessage(&msg, strip->m_hWnd, message, message, PM_REMOVE);
    if (found && taken) *taken = msg;
    return found;
  }
  static CAssetAccount& OpenAccount() { return *Session().GetCurrentAccount(); }

  FrameStandIn frame;
  std::unique_ptr<AMInfoWnd> strip;
};

// The cells' rectangles in a 900 x 55 strip, from its client area shrunk by
// 2: the lists in two rows at the left, the totals in a grid of four
// columns 169, 169 and 154 pixels apart; each label takes the left part.
TEST_F(AMInfoWndTest, CellsAreLaidOutInTwoRows) {
  CreateStrip();
  const struct {
    CRect cell;
    int labelWidth;
  } expected[] = {
      {{2, 2, 172, 18}, 60},    {{2, 28, 172, 44}, 60},   {{178, 2, 343, 18}, 55},
      {{347, 2, 512, 18}, 55},  {{516, 2, 666, 18}, 40},  {{670, 2, 820, 18}, 40},
      {{178, 28, 343, 44}, 55}, {{347, 28, 512, 44}, 55}, {{516, 28, 666, 44}, 40},
  };
  ASSERT_EQ(strip->GetCellCount(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const HeadItem& item = strip->GetCell(i);
    const CRect& cell = expected[i].cell;
    const int split = cell.left + expected[i].labelWidth;
    EXPECT_EQ(item.GetCellRect(), cell);
    EXPECT_EQ(item.GetLabelRect(), CRect(cell.left, cell.top, split, cell.bottom));
    EXPECT_EQ(item.GetControlRect(), CRect(split, cell.top, cell.right, cell.bottom));
    // A list's face stays one line high whatever height it is given.
    CRect window;
    item.control->GetWindowRect(&window);
    strip->ScreenToClient(&window);
    EXPECT_EQ(window, CRect(split, cell.top, cell.right, i < 2 ? window.bottom : cell.bottom));
  }
}

// A round trip and a partial sale of the ETF, traded on the exchange, give a
// realised profit; the holding left is a fund valued at the ETF's latest
// price of 3.25. Figures from the trades: 1,000 bought at 10.00 with fee 5
// cost 10.005 a share; 400 sold at 12.00 with fee 6 realise (12 - 10.005) x
// 400 - 6 = 792 and bring 4,794; the 600 left are worth 1,950 and cost
// 6,003. Those 600 sold at 12.00 without fee realise 1,197 more; 500 then
// bought at 3.25 without fee cost what they are worth.
TEST_F(AMInfoWndTest, TotalsOfTheOpenAccount) {
  CAssetAccount& account = OpenAccount();
  clock.Advance(kHalfHour);
  ASSERT_EQ(Testing::EnterCash(account, LC::CCashInOutEvent::kCashIn, 100000, kFirstDay, 103000), kResultOk);
  ASSERT_EQ(Testing::EnterTrade(account, EtfTrade(kFirstDay, 103100, kListedBuy, 1000, 10, 5)), kResultOk);
  clock.Advance(kOneDay);
  ASSERT_EQ(Testing::EnterTrade(account, EtfTrade(kSecondDay, 100000, kListedSale, 400, 12, 6)), kResultOk);
  GetTradeSecurity(kEtf)->GetTradePointer()->SetClosePrice(3.25f);
  CreateStrip();
  EXPECT_EQ(Totals(), (std::vector<std::u16string>{u"96739.00", u"94789.00", u"1950.00", u"0.00", u"-3261.00",
                                                    u"792.00", u"-4053.00"}));

  ASSERT_EQ(Testing::EnterTrade(account, EtfTrade(kSecondDay, 100100, kListedSale, 600, 12, 0)), kResultOk);
  ASSERT_EQ(Testing::EnterTrade(account, EtfTrade(kSecondDay, 100200, kListedBuy, 500, 3.25, 0)), kResultOk);
  strip->SendMessage(WM_AM_UPDATE_TOTALS);
  EXPECT_EQ(Totals(), (std::vector<std::u16string>{u"101989.00", u"100364.00", u"1625.00", u"0.00", u"1989.00",
                                                    u"1989.00", u"0.00"}));
}

TEST_F(AMInfoWndTest, ATotalThatRoundsToZeroHasNoSign) {
  // The ledger keeps the buy price as a double, the quote the latest price as
  // a float: 1,000 ETF shares bought at 0.70 and quoted at 0.70f are worth
  // about 0.00001 less than they cost, and the floating and total profits
  // printed "-0.00".
  CAssetAccount& account = OpenAccount();
  clock.Advance(kHalfHour);
  ASSERT_EQ(Testing::EnterCash(account, LC::CCashInOutEvent::kCashIn, 100000, kFirstDay, 103000), kResultOk);
  ASSERT_EQ(Testing::EnterTrade(account, EtfTrade(kFirstDay, 103100, kListedBuy, 1000, 0.7, 0)), kResultOk);
  GetTradeSecurity(kEtf)->GetTradePointer()->SetClosePrice(0.7f);
  ASSERT_LT(account.GetDetails()->CalcStockValue(), 700) << "the float quote lies below 0.70";
  CreateStrip();
  EXPECT_EQ(Total(AMInfoWnd::kFloatingProfit), u"0.00");
  EXPECT_EQ(Total(AMInfoWnd::kTotalProfit), u"0.00");
  EXPECT_EQ(Total(AMInfoWnd::kAssets), u"100000.00");
}

// Without an open account the fields keep their first text and no timer
// runs; once an account is open the next request computes.
TEST_F(AMInfoWndTest, TotalsWaitForAnOpenAccount) {
  Session().UnloadAccount();
  CreateStrip();
  strip->SendMessage(WM_AM_UPDATE_TOTALS);
  EXPECT_EQ(Total(AMInfoWnd::kCash), u"600132");
  EXPECT_FALSE(Takes(WM_TIMER, AMInfoWnd::kTotalsPeriod));

  ASSERT_EQ(Session().LoginAccount(u"ann", u"ann_default"), 1);
  strip->SendMessage(WM_AM_UPDATE_TOTALS);
  EXPECT_EQ(Totals(), std::vector<std::u16string>(AMInfoWnd::kTotalCount, u"0.00"));
  EXPECT_TRUE(Takes(WM_TIMER, AMInfoWnd::kTotalsPeriod));
}

// A hidden strip's timer ticks on and asks for nothing; a visible strip's
// tick stops the timer and asks for the totals, whose computation starts
// it again.
TEST_F(AMInfoWndTest, TheTimerAsksForTotalsOnlyWhileVisible) {
  CreateStrip();
  strip->ShowWindow(SW_HIDE);
  for (int tick = 0; tick < 2; ++tick) {
    MSG timer;
    ASSERT_TRUE(Takes(WM_TIMER, AMInfoWnd::kTotalsPeriod, &timer));
    ::DispatchMessage(&timer);
    EXPECT_FALSE(Takes(WM_AM_UPDATE_TOTALS));
  }

  strip->ShowWindow(SW_SHOW);
  MSG timer;
  ASSERT_TRUE(Takes(WM_TIMER, AMInfoWnd::kTotalsPeriod, &timer));
  ::DispatchMessage(&timer);
  MSG request;
  ASSERT_TRUE(Takes(WM_AM_UPDATE_TOTALS, 0, &request));
  EXPECT_FALSE(Takes(WM_TIMER, AMInfoWnd::kTotalsPeriod)) << "stopped until the totals are computed";
  ::DispatchMessage(&request);
  EXPECT_TRUE(Takes(WM_TIMER, AMInfoWnd::kTotalsPeriod));

  strip->SendMessage(WM_CLOSE);
  EXPECT_FALSE(Takes(WM_TIMER, AMInfoWnd::kTotalsPeriod));
}

// Users by their last logout, latest first, ann never logged out; ann's
// accounts in the order made, the open one selected.
TEST_F(AMInfoWndTest, ListsHoldTheUsersAndAccountsWithTheCurrentSelected) {
  for (const char16_t* name : {u"bob", u"cid"}) {
    CUserInfo user;
    user.userName = name;
    user.password = user.secondPassword = u"Secret";
    clock.Advance(1000);
    ASSERT_EQ(CreateUser(user), 0);
  }
  for (const auto& [name, logout] :
       {std::pair{u"bob", u"2024-12-01 09:00:00"}, std::pair{u"cid", u"2024-12-05 09:00:00"}})
    ASSERT_EQ(CDBConnection::Execute(u"Update SysUser Set F_LASTLOGOUT=? where F_USNAME=?", {logout, name}), 1);
  clock.Advance(1000);
  ASSERT_EQ(CreateAccount(u"ann_more", u"ann"), 0);
  ASSERT_EQ(Session().LoginAccount(u"ann", u"ann_more"), 1);
  CreateStrip();

  CComboBox& users = List(AMInfoWnd::kUserListId);
  CComboBox& accounts = List(AMInfoWnd::kAccountListId);
  EXPECT_EQ(Entries(users), (std::vector<std::u16string>{u"cid", u"bob", u"ann", u"新建用户"}));
  EXPECT_EQ(users.GetCurSel(), 2);
  EXPECT_EQ(Entries(accounts), (std::vector<std::u16string>{u"ann_default", u"ann_more", u"新建账户"}));
  EXPECT_EQ(accounts.GetCurSel(), 1);
}

// The account already open is not loaded again (what it holds in memory
// stays), but the totals and the page are refreshed.
TEST_F(AMInfoWndTest, ChoosingTheOpenAccountRefreshesWithoutReloading) {
  CreateStrip();
  CAssetAccount* open = &OpenAccount();
  open->GetDetails()->F_TOTALCASH = 1234.5;
  Choose(AMInfoWnd::kAccountListId, u"ann_default");
  EXPECT_EQ(Session().GetCurrentAccount(), open);
  EXPECT_EQ(Total(AMInfoWnd::kCash), u"1234.50");
  EXPECT_EQ(frame.refreshes, 1);
}

// An account that fails to load is told, stays closed, and neither the list
// nor the totals claim an open account; the page is refreshed to show none.
// Another choice opens an account again.
TEST_F(AMInfoWndTest, AnAccountThatFailsToOpenLeavesNoneClaimed) {
  clock.Advance(1000);
  ASSERT_EQ(CreateAccount(u"ann_broken", u"ann"), 0);
  ASSERT_EQ(Session().LoginAccount(u"ann", u"ann_broken"), 1);
  const CString states = OpenAccount().GetEventTableName(CAssetAccount::kAssetStateEventCode);
  ASSERT_EQ(Session().LoginAccount(u"ann", u"ann_default"), 1);
  ASSERT_EQ(CDBConnection::Execute(u"drop table " + states), 1);
  CreateStrip();

  MessageAnswerer boxes(IDOK);
  Choose(AMInfoWnd::kAccountListId, u"ann_broken");
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"无法登入此账户!"});
  EXPECT_FALSE(Session().IsAccountLoaded());
  EXPECT_EQ(List(AMInfoWnd::kAccountListId).GetCurSel(), -1);
  EXPECT_EQ(Totals(), std::vector<std::u16string>(AMInfoWnd::kTotalCount, u""));
  EXPECT_EQ(frame.refreshes, 1);
  strip->SendMessage(WM_AM_RELOAD_LISTS);
  EXPECT_EQ(List(AMInfoWnd::kAccountListId).GetCurSel(), -1);

  Choose(AMInfoWnd::kAccountListId, u"ann_default");
  EXPECT_TRUE(Session().IsAccountLoaded());
  EXPECT_EQ(Total(AMInfoWnd::kCash), u"0.00");
  EXPECT_EQ(frame.refreshes, 2);
}

// "新建用户" runs the add-user dialog until its user is made (a listed name,
// letter case aside, asks again), then the new user's password dialog logs
// the user in; cancelled, the current user is chosen again.
TEST_F(AMInfoWndTest, ANewUserIsMadeAndLoggedIn) {
  CreateStrip();
  MessageAnswerer boxes(IDOK);
  Testing::ClockTicker ticker(clock);
  {
    dialogtest::DialogScript script({Testing::Press(IDCANCEL)});
    Choose(AMInfoWnd::kUserListId, AMInfoWnd::kNewUserEntry);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_EQ(List(AMInfoWnd::kUserListId).GetWindowTextString().Str(), u"ann");
  EXPECT_EQ(frame.refreshes, 0);

  auto addUser = [](const CString& name) {
    return Testing::TypeAndPress({{DLG::CAddUserDlg::kUserNameId, name},
                                  {DLG::CAddUserDlg::kPasswordId, u"Pass123"},
                                  {DLG::CAddUserDlg::kConfirmationId, u"Pass123"}},
                                 IDOK);
  };
  dialogtest::DialogScript script(
      {addUser(u"ANN"), addUser(u"dan"),
       Testing::TypeAndPress({{DLG::CUserPassDlg::kPasswordId, u"Pass123"}}, IDOK)});
  Choose(AMInfoWnd::kUserListId, AMInfoWnd::kNewUserEntry);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"用户已经存在"});
  EXPECT_EQ(Session().GetCurrentUser()->userName.Str(), u"dan");
  EXPECT_EQ(Session().GetCurrentAccount()->GetName().Str(), u"dan_default");
  EXPECT_EQ(List(AMInfoWnd::kUserListId).GetWindowTextString().Str(), u"dan");
  EXPECT_EQ(Entries(List(AMInfoWnd::kAccountListId)), (std::vector<std::u16string>{u"dan_default", u"新建账户"}));
  EXPECT_EQ(frame.refreshes, 1);
}

// "新建账户" asks again for a listed name (letter case aside), then opens the
// account it made.
TEST_F(AMInfoWndTest, ANewAccountIsMadeAndOpened) {
  CreateStrip();
  MessageAnswerer boxes(IDOK);
  Testing::ClockTicker ticker(clock);
  dialogtest::DialogScript script({Testing::TypeAndPress({{DLG::CAddAcDlg::kNameId, u"ANN_DEFAULT"}}, IDOK),
                                   Testing::TypeAndPress({{DLG::CAddAcDlg::kNameId, u"ann_new"}}, IDOK)});
  Choose(AMInfoWnd::kAccountListId, AMInfoWnd::kNewAccountEntry);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"帐户名已存在."});
  EXPECT_EQ(Session().GetCurrentAccount()->GetName().Str(), u"ann_new");
  EXPECT_EQ(Entries(List(AMInfoWnd::kAccountListId)),
            (std::vector<std::u16string>{u"ann_default", u"ann_new", u"新建账户"}));
  EXPECT_EQ(List(AMInfoWnd::kAccountListId).GetWindowTextString().Str(), u"ann_new");
  EXPECT_EQ(frame.refreshes, 1);
}

}  // namespace
}  // namespace Qn::AM::UI::AMInfoWndTest
