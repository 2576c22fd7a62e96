// The fund purchase, subscription and redemption dialogs run modally on the
// headless screen by a scripted person over a fresh account beside the
// demo's data layer: the rows they record with their event types, the
// quantity and remainder rules, funds the account refuses, an account without
// holdings, over-long remarks; and where they place themselves.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/CashAccountWorld.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CFundPurDlg.h"
#include "portfolio/windows/CFundSubscriptionDlg.h"
#include "portfolio/windows/CRedemptDlg.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/views/CQnAMNormalDataWnd.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::FundDialogsTest {
namespace {

using namespace LedgerMarketWorld;
using dialogtest::Step;

// The server stands at 10:00 of this day; trades of the day before at 10:00
// have their net value out, those after 15:00 not yet.
constexpr int kServerDay = 20241203;
constexpr int kTradeDay = 20241202;
// Inside the demo funds' issue period.
constexpr int kIssueDay = 20200103;

enum Kind { kPurchase, kSubscription, kRedemption };

// A fresh account created before the demo funds' issue, current in the login
// session, with cash to spend; a ticker thread moves the server's clock so
// that the scripted person's timers fire.
class FundAccountTest : public Testing::LedgerMarketDbTest {
 protected:
  FundAccountTest() : LedgerMarketDbTest(kServerDay) {}
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(Testing::CreateAccountWithSysTables(Testing::kAccountName, u"2020-01-02 09:30:00"));
    ASSERT_EQ(CLoginSession::GetInstance()->LoadAccount(Testing::kAccountName, u"ann"), 1);
    ASSERT_EQ(Testing::EnterCash(Account(), LC::CCashInOutEvent::kCashIn, 1000000, 20200102, 100000), 0);
    m_ticker.emplace(clock);
  }
  void TearDown() override {
    m_ticker.reset();
    CLoginSession::GetInstance()->UnloadAccount();
    LedgerMarketDbTest::TearDown();
  }

  static LC::CAssetAccount& Account() { return *CLoginSession::GetInstance()->GetCurrentAccount(); }
  // Shares of a fund subscribed in its issue period.
  static void Hold(int fundId, double shares) {
    GL::CTradeTabRow row;
    row.date = kIssueDay;
    row.time = 93000;
    row.type = fundId == kMoneyFund ? 19 : 8;
    row.securityId = fundId;
    row.volume = 1000;
    row.price = 1.0;
    ASSERT_EQ(Testing::EnterTrade(Account(), row), 0);
    // The demo's opening values make other counts of shares than wanted.
    LC::CAssetDetails& details = *Account().GetDetails();
    LC::CInvestItemRow& holding = details.holdings[static_cast<size_t>(details.FindHolding(fundId))];
    holding.F_NUMBER = holding.F_SALEABLE_NUMBER = shares;
  }
  static std::vector<GL::CTradeTabRow> TradeRows() {
    std::vector<GL::CTradeTabRow> rows;
    EXPECT_TRUE(GL::CTradeTab(Account().GetEventTableName(LC::CAssetAccount::kTradeEventCode)).SelectAll(rows));
    return rows;
  }

 private:
  std::optional<Testing::ClockTicker> m_ticker;
};

std::string Text(HWND dialog, UINT id) {
  return ToUtf8(::GetWindowTextString(::GetDlgItem(dialog, static_cast<int>(id))).GetString());
}

void SetText(HWND dialog, UINT id, const char16_t* text) {
  if (text) ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(id)), text);
}

void SetPickers(HWND dialog, const FundEntryForm& form, int date, int time) {
  const SYSTEMTIME value = PickerValue(date, time);
  for (UINT id : {form.dateId, form.timeId})
    ::SendMessage(::GetDlgItem(dialog, static_cast<int>(id)), DTM_SETSYSTEMTIME, GDT_VALID,
                  reinterpret_cast<LPARAM>(&value));
}

// The modal run of the person's act, which ends by pressing OK, and a look
// at the dialog afterwards: DoModal's answer, IDCANCEL when the dialog was
// still open after OK.
INT_PTR RunAct(CDialog& dialog, const Step& act, const Step& after) {
  dialogtest::DialogScript script({[&act, &after](HWND hwnd) {
    act(hwnd);
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
    if (::IsWindow(hwnd)) after(hwnd);
    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
  }});
  return dialog.DoModal();
}

struct FundCase {
  const char* name;
  Kind dialog;
  int fund;  // preset
  int time = 100000;
  // Purchase: amount; subscription: price, quantity; redemption: shares.
  const char16_t* first = nullptr;
  const char16_t* second = nullptr;
  const char16_t* fee = u"0";
  std::string boxes;  // the messages shown, joined by "|"
  // The row handed to the ledger as "type|volume|price|charge"; empty: none,
  // the dialog still open.
  std::string row;
  int held = 0;  // a fund held before
  int date = kTradeDay;
  bool whole = false;  // "全部赎回" ticked
  int chosen = 0;      // a fund chosen in the search first
  std::string shares;  // the share box afterwards, when given
  int mode = 0;        // the account's fund trade mode is 1 (listed trading)
  std::optional<std::u16string> remark;
  double heldShares = 1000;
  bool stored = true;  // false: the ledger refused the row
};
void PrintTo(const FundCase& c, std::ostream* out) { *out << c.name; }

const std::u16string kRemark251(251, u'注');
const std::string kRemainder = "剩余份数小于100时必须全部赎回！";
const std::string kTooMany = "赎回数大于持有数！";
const std::string kHundreds = "买入数量必须为100的整数倍并且必须大于0！";

// clang-format off
const FundCase kFundCases[] = {
    {"a purchase stores the amount less the fee at 1.0", kPurchase, kOpenFund, 100000, u"1000", {}, u"15", "",
     "11|985|1|15"},
    {"a purchase before the net value is out", kPurchase, kOpenFund, 160000, u"1000", {}, u"15", "", "12|985|1|15"},
    {"a money-market purchase", kPurchase, kMoneyFund, 100000, u"1000", {}, u"0", "", "20|1000|1|0"},
    {"the fee is read before the amount", kPurchase, kOpenFund, 100000, u"", {}, u"", "请填写申购费用", ""},
    {"a subscription stores the shares the money less the fee buys", kSubscription, kOpenFund, 100000, u"1.000",
     u"1000", u"10", "", "8|990|1|10", 0, kIssueDay},
    {"a money-market subscription is priced 1.0", kSubscription, kMoneyFund, 100000, u"1.5", u"1000", u"0", "",
     "19|1000|1|0", 0, kIssueDay},
    {"a quantity not in hundreds", kSubscription, kOpenFund, 100000, u"1.000", u"150", u"0", kHundreds, "", 0,
     kIssueDay},
    // Refused rather than stored as an infinite number of shares.
    {"a price of 0", kSubscription, kOpenFund, 100000, u"0.000", u"1000", u"0", "输入的(价格)金额格式不正确.", "", 0,
     kIssueDay},
    {"a quantity of 0", kSubscription, kOpenFund, 100000, u"1.000", u"0", u"0", kHundreds, "", 0, kIssueDay},
    {"a redemption leaving 500", kRedemption, kOpenFund, 100000, u"500", {}, u"0", "", "14|500|1|0", kOpenFund},
    {"a redemption before the net value is out", kRedemption, kOpenFund, 160000, u"500", {}, u"0", "", "15|500|1|0",
     kOpenFund},
    {"a redemption leaving 50", kRedemption, kOpenFund, 100000, u"950", {}, u"0", kRemainder, "", kOpenFund, kTradeDay,
     false, 0, "1000.00"},
    {"a redemption in full", kRedemption, kOpenFund, 100000, u"1000", {}, u"0", "", "14|1000|1|0", kOpenFund},
    {"within 0.0001 of the holding is in full", kRedemption, kOpenFund, 100000, u"1000.00009", {}, u"0", "",
     "14|1000.00009|1|0", kOpenFund},
    {"more than held", kRedemption, kOpenFund, 100000, u"1000.5", {}, u"0", kTooMany, "", kOpenFund, kTradeDay, false,
     0, "1000.00"},
    {"a money-market redemption in full", kRedemption, kMoneyFund, 100000, u"1000", {}, u"0", "", "22|1000|1|0",
     kMoneyFund},
    {"a money-market redemption in part", kRedemption, kMoneyFund, 100000, u"500", {}, u"0", "", "21|500|1|0",
     kMoneyFund},
    {"\"全部赎回\" shows and redeems the holding", kRedemption, kOpenFund, 100000, u"300", {}, u"0", "",
     "14|1000|1|0", kOpenFund, kTradeDay, true},
    // The box shows the holding rounded, which would leave 0.004 too many.
    {"\"全部赎回\" of a holding with more decimals than the box shows", kRedemption, kOpenFund, 100000, nullptr, {},
     u"0", "", "14|1000.126|1|0", kOpenFund, kTradeDay, true, 0, "", 0, {}, 1000.126},
    {"the dialog ends with OK when the ledger lacks the cash", kPurchase, kOpenFund, 100000, u"2000000", {}, u"0",
     "资金不足，可先转入资金再进行买入操作!", "11|2000000|1|0", 0, kTradeDay, false, 0, "", 0, {}, 1000, false},
    {"no fund held: any count is too many", kRedemption, kOpenFund, 100000, u"100", {}, u"0", kTooMany, ""},
    {"an ETF in an account trading them listed", kPurchase, kEtf, 100000, u"1000", {}, u"0",
     "当前账户不支持该类型基金的申购！！", "", 0, kTradeDay, false, 0, "", 1},
    {"an ETF chosen in an account of mode 0 leaves the mode", kPurchase, kOpenFund, 100000, u"1000", {}, u"",
     "请填写申购费用", "", 0, kTradeDay, false, kEtf},
    {"a refused choice stays and OK refuses it again", kSubscription, kOpenFund, 100000, u"1.000", u"1000", u"0",
     "当前账户不支持该类型基金的认购！！|当前账户不支持该类型基金的认购！！", "", 0, kIssueDay, false, kLof, "", 1},
    // Refused rather than recorded without it.
    {"a remark of 251 keeps the dialog open", kPurchase, kOpenFund, 100000, u"1000", {}, u"0",
     "备注格式不正确.(字数不能超过250)", "", 0, kTradeDay, false, 0, "", 0, kRemark251},
};
// clang-format on

class FundDialogTest : public FundAccountTest, public ::testing::WithParamInterface<FundCase> {};

std::string RowText(const GL::CTradeTabRow& row) {
  return ToUtf8(FormatString(u"%d|%.10g|%g|%g", row.type, row.volume, row.price, row.charge).GetString());
}

TEST_P(FundDialogTest, RecordsWhatTheRulesAccept) {
  const FundCase& c = GetParam();
  if (c.held) Hold(c.held, c.heldShares);
  if (c.mode == 1) ASSERT_TRUE(Account().SetFundTradeMode(9, kEtf));
  const size_t before = TradeRows().size();
  CFundPurDlg purchase;
  CFundSubscriptionDlg subscription;
  CRedemptDlg redemption;
  CTradeEntryDlg* dialogs[] = {&purchase, &subscription, &redemption};
  const FundEntryForm* forms[] = {&CFundPurDlg::kForm, &CFundSubscriptionDlg::kForm, &CRedemptDlg::kForm};
  CTradeEntryDlg& dialog = *dialogs[c.dialog];
  const FundEntryForm& form = *forms[c.dialog];
  dialog.SetSecurity(c.fund);
  std::string shares;
  std::string title;
  LRESULT listed = -1;
  const Step act = [&](HWND hwnd) {
    if (c.chosen) ::SendMessage(hwnd, FundCodeSearch::kChosenMessage, static_cast<WPARAM>(c.chosen), 0);
    if (c.dialog == kRedemption)
      listed = ::SendMessage(::GetDlgItem(hwnd, CRedemptDlg::kCodeListId), CB_GETCOUNT, 0, 0);
    SetPickers(hwnd, form, c.date, c.time);
    SetText(hwnd, form.firstId, c.first);
    SetText(hwnd, form.secondId, c.second);
    SetText(hwnd, form.feeId, c.fee);
    if (c.remark) ::SetWindowText(::GetDlgItem(hwnd, static_cast<int>(form.remarkId)), CString(c.remark->c_str()));
    if (c.whole) {
      HWND box = ::GetDlgItem(hwnd, CRedemptDlg::kWholeId);
      ::SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
      ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(CRedemptDlg::kWholeId, BN_CLICKED), reinterpret_cast<LPARAM>(box));
    }
    title = ToUtf8(::GetWindowTextString(hwnd).GetString());
  };
  const Step after = [&](HWND hwnd) {
    if (c.dialog == kRedemption) shares = Text(hwnd, CRedemptDlg::kSharesId);
  };
  const Testing::MessageAnswerer boxes(IDOK);
  const INT_PTR result = RunAct(dialog, act, after);
  std::string shown;
  for (const std::u16string& text : boxes.texts) shown += (shown.empty() ? "" : "|") + ToUtf8(text);
  EXPECT_EQ(shown, c.boxes);
  const std::vector<GL::CTradeTabRow> rows = TradeRows();
  if (c.row.empty()) {
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(rows.size(), before);
  } else {
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(rows.size(), before + (c.stored ? 1 : 0));
    EXPECT_EQ(RowText(dialog.GetRow()), c.row);
  }
  if (!c.shares.empty()) EXPECT_EQ(shares, c.shares);
  // Only the recorded trade fixes how the account trades its ETFs and LOFs.
  if (c.row.empty()) EXPECT_EQ(Account().GetFundTradeMode(), c.mode);
  if (c.dialog == kRedemption) {
    EXPECT_EQ(listed, c.held ? 1 : 0);
    CString name;
    GetSecurityName(c.fund, name);
    EXPECT_EQ(title, "基金赎回-> " + ToUtf8(name.GetString()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FundDialogTest, ::testing::ValuesIn(kFundCases));

// A holdings data window whose fund row lies at given screen points; a
// point of (-1, -1) is no answer.
class FakeHoldingsWnd : public CQnAMNormalDataWnd {
 public:
  FakeHoldingsWnd(CPoint below, CPoint above) : m_below(below), m_above(above) {
    CreateEx(0, nullptr, u"holdings", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  }
  int GetPointBelowSecurity(int, CPoint& point) override {
    point = m_below;
    return 1;
  }
  int GetPointAboveSecurity(int, CPoint& point) override {
    point = m_above;
    return 1;
  }
  int selected = 0;

 protected:
  int OnCreate() override { return static_cast<int>(Default()); }
  LRESULT OnSelectRow(WPARAM wParam, LPARAM) override {
    selected = static_cast<int>(wParam);
    return 1;
  }

 private:
  CPoint m_below;
  CPoint m_above;
};

// The scripted person needs the moving clock, not the market.
using FundPlacementTest = Testing::CashAccountTest;

TEST_F(FundPlacementTest, OpensBesideTheFundRow) {
  CRect desktop;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  enum Place { kUnder, kAbove, kCentred };
  const CPoint none(-1, -1);
  const struct {
    const char* name;
    bool owner;
    CPoint below, above;
    Place place;
  } rows[] = {
      {"under the row", true, {400, 120}, {400, 100}, kUnder},
      {"above it when it would pass the desktop's bottom", true, {400, desktop.bottom - 5}, {400, 300}, kAbove},
      {"centred when the row has no point", true, none, none, kCentred},
      {"centred without an owner", false, {400, 120}, {400, 100}, kCentred},
  };
  for (const auto& row : rows) {
    FakeHoldingsWnd holdings(row.below, row.above);
    CFundPurDlg dialog;
    dialog.SetSecurity(kOpenFund);
    if (row.owner) dialog.SetOwnerDataWnd(&holdings);
    CRect placed;
    dialogtest::DialogScript script({[&placed](HWND hwnd) {
      ::GetWindowRect(hwnd, &placed);
      ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << row.name;
    const CSize size = placed.Size();
    const CPoint expected = row.place == kUnder ? CPoint(400 - size.cx / 2, 120)
                            : row.place == kAbove
                                ? CPoint(400 - size.cx / 2, 300 - size.cy)
                                : CPoint(desktop.Width() / 2 - size.cx / 2, desktop.Height() / 2 - size.cy / 2);
    EXPECT_EQ(placed.TopLeft(), expected) << row.name;
    // Without the market the preset fund is refused and the default selected.
    EXPECT_EQ(holdings.selected, row.owner ? kDefaultFundId : 0) << row.name;
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::FundDialogsTest
