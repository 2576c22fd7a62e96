// The batch entry dialog runs modally on the headless screen by a scripted
// person over a fresh account beside the demo's data layer: the checks of a
// typed line, the numbers of the lines, the import's hand-over, the series
// the ledger refuses, and the fund trade mode, which the lines decide only
// on a copy until they are recorded.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/NumberParse.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/gui/controls/ListView.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerExRates.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/EntryDialogActs.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CMulInputDlg.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/FundCodeSearch.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::BatchEntryDialogTest {
namespace {

using namespace LedgerMarketWorld;
using dialogtest::Step;
using Testing::Joined;
using D = CMulInputDlg;

constexpr int kServerDay = 20241231;
constexpr int kTradeDay = 20241227;
constexpr int kSaturday = 20241228;

// A fresh account created 2024-12-02 09:30:00 with 2000 paid in that day,
// current in the login session, the server at 10:00 of the demo's last day;
// a ticker thread moves the clock so that the scripted person's timers fire.
class BatchEntryTest : public Testing::LedgerMarketDbTest {
 protected:
  BatchEntryTest() : LedgerMarketDbTest(kServerDay) {}
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(Testing::CreateAccountWithSysTables(Testing::kAccountName, u"2024-12-02 09:30:00"));
    LogIn();
    ASSERT_EQ(Testing::EnterCash(Account(), 0, 2000, 20241202, 100000), 0);
    m_ticker.emplace(clock);
  }
  void TearDown() override {
    m_ticker.reset();
    CLoginSession::GetInstance()->UnloadAccount();
    LedgerMarketDbTest::TearDown();
  }

  static void LogIn() { ASSERT_EQ(CLoginSession::GetInstance()->LoadAccount(Testing::kAccountName, u"ann"), 1); }
  static LC::CAssetAccount& Account() { return *CLoginSession::GetInstance()->GetCurrentAccount(); }
  static std::vector<GL::CTradeTabRow> TradeRows() {
    std::vector<GL::CTradeTabRow> rows;
    EXPECT_TRUE(GL::CTradeTab(Account().GetEventTableName(LC::CAssetAccount::kTradeEventCode)).SelectAll(rows));
    return rows;
  }
  // An exchange day on which the fund itself has no data.
  int ExchangeDayWithoutDataOf(int fundId) const {
    for (int day : universe.tradeDates)
      if (CanTradeOnDate(day, kReferenceIndex) && !CanTradeOnDate(day, fundId)) return day;
    return 0;
  }

 private:
  std::optional<Testing::ClockTicker> m_ticker;
};

// The day's close of the ETF as the list shows a price.
CString EtfClose(int date) {
  return FormatString(u"%.3f", GetClosePriceOnDate(GetExRateLoadDates(), date, kEtf));
}

GL::CTradeTabRow EtfBuy(int time, double volume) {
  GL::CTradeTabRow row;
  row.date = kTradeDay;
  row.time = time;
  row.type = 9;
  row.securityId = kEtf;
  row.volume = volume;
  row.price = ParseDouble(EtfClose(kTradeDay).View());
  return row;
}

HWND Item(HWND dialog, UINT id) { return ::GetDlgItem(dialog, static_cast<int>(id)); }
std::string Text(HWND dialog, UINT id) { return ToUtf8(::GetWindowTextString(Item(dialog, id)).GetString()); }

void Press(HWND dialog, UINT id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dialog, id)));
}

// The texts of one column, line by line.
std::vector<std::string> Column(HWND dialog, int column) {
  HWND list = Item(dialog, D::kListId);
  std::vector<std::string> texts;
  const int count = static_cast<int>(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  for (int line = 0; line < count; ++line) {
    char16_t buffer[256] = {};
    LVITEM item;
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    ::SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    texts.push_back(ToUtf8(buffer));
  }
  return texts;
}

// Selects the line alone and tells the dialog of a click (or double click) on it.
void Click(HWND dialog, int line, UINT code = NM_CLICK) {
  HWND list = Item(dialog, D::kListId);
  LVITEM none;
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  LVITEM chosen = none;
  chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
  ::SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&chosen));
  NMHDR header{list, D::kListId, code};
  ::SendMessage(dialog, WM_NOTIFY, D::kListId, reinterpret_cast<LPARAM>(&header));
}

// What the person types into the fields of a line.
struct Typed {
  int kind;
  int security;
  int date;
  CString price;
  const char16_t* quantity = u"100";
  int time = 100000;
};

void Type(HWND dialog, const Typed& typed) {
  ::SendMessage(Item(dialog, D::kKindId), CB_SETCURSEL, static_cast<WPARAM>(typed.kind), 0);
  ::SendMessage(dialog, FundCodeSearch::kChosenMessage, static_cast<WPARAM>(typed.security), 0);
  const SYSTEMTIME value = PickerValue(typed.date, typed.time);
  for (UINT id : {D::kDateId, D::kTimeId})
    ::SendMessage(Item(dialog, id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
  ::SetWindowText(Item(dialog, D::kPriceId), typed.price);
  ::SetWindowText(Item(dialog, D::kQuantityId), typed.quantity);
  ::SetWindowText(Item(dialog, D::kFeeId), u"0");
}

// The person's act on the open dialog; the dialog is cancelled after it
// unless the act closed it. DoModal's answer.
INT_PTR RunBatch(D& dialog, const Step& act) {
  dialogtest::DialogScript script({[&act](HWND hwnd) {
    act(hwnd);
    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
  }});
  return dialog.DoModal();
}

using Texts = std::vector<std::string>;

// "删除" and a double click leave the other lines their numbers; "修改"
// renumbers the line it rewrites by its place.
TEST_F(BatchEntryTest, LinesKeepTheirNumbersUntilRewritten) {
  D dialog;
  Texts numbers[4];
  Texts quantities[4];
  std::string clickedCode;
  const Step act = [&](HWND hwnd) {
    dialog.AppendRows({EtfBuy(100000, 100), EtfBuy(100100, 200), EtfBuy(100200, 300)});
    Click(hwnd, 1);
    Press(hwnd, D::kDeleteId);
    numbers[0] = Column(hwnd, D::kNumber);
    quantities[0] = Column(hwnd, D::kQuantity);
    Click(hwnd, 1);
    clickedCode = Text(hwnd, D::kCodeId);
    quantities[1] = {Text(hwnd, D::kQuantityId)};
    ::SetWindowText(Item(hwnd, D::kQuantityId), u"350");
    Press(hwnd, D::kModifyId);
    numbers[2] = Column(hwnd, D::kNumber);
    quantities[2] = Column(hwnd, D::kQuantity);
    Click(hwnd, 0, NM_DBLCLK);
    numbers[3] = Column(hwnd, D::kNumber);
  };
  const Testing::MessageAnswerer boxes(IDYES);
  EXPECT_EQ(RunBatch(dialog, act), IDCANCEL);
  EXPECT_EQ(Joined(boxes.texts), "");
  EXPECT_EQ(numbers[0], (Texts{"1", "3"}));
  EXPECT_EQ(quantities[0], (Texts{"100.00", "300.00"}));
  CString code;
  GetSecurityCode(kEtf, code);
  EXPECT_EQ(clickedCode, ToUtf8(code.GetString())) << "a click shows the line in the fields";
  EXPECT_EQ(quantities[1], Texts{"300.00"});
  EXPECT_EQ(numbers[2], (Texts{"1", "2"}));
  EXPECT_EQ(quantities[2], (Texts{"100.00", "350.00"}));
  EXPECT_EQ(numbers[3], Texts{"2"});
  EXPECT_TRUE(TradeRows().empty());
}

TEST_F(BatchEntryTest, OkOnAnEmptyListAsksWhetherToAddLines) {
  for (const auto& [answer, openAfter] : {std::pair{IDNO, false}, std::pair{IDYES, true}}) {
    SCOPED_TRACE(answer);
    D dialog;
    bool open = false;
    const Step act = [&](HWND hwnd) {
      Press(hwnd, IDOK);
      open = dialog.ContinueModal();
    };
    const Testing::MessageAnswerer boxes(answer);
    EXPECT_EQ(RunBatch(dialog, act), IDCANCEL);
    EXPECT_EQ(Joined(boxes.texts), "无交易记录，添加记录？");
    EXPECT_EQ(boxes.types, std::vector<UINT>{MB_YESNO | MB_ICONQUESTION});
    EXPECT_EQ(open, openAfter);
  }
}

// Each case types one line and presses "添加": the messages and whether the
// line was added.
TEST_F(BatchEntryTest, ATypedLineIsCheckedBeforeItIsAdded) {
  const int fundless = ExchangeDayWithoutDataOf(kOpenFund);
  ASSERT_NE(fundless, 0) << "the demo has an exchange day without the fund's data";
  auto& rates = GetExRateLoadDates();
  const CString belowLow = FormatString(u"%.4f", GetLowPriceOnDate(rates, kTradeDay, kEtf) - 0.002);
  const CString aboveHigh = FormatString(u"%.4f", GetHighPriceOnDate(rates, kTradeDay, kEtf) + 0.002);
  const struct {
    const char* name;
    Typed typed;
    std::string boxes;
    bool added;
    bool loggedIn = true;
  } cases[] = {
      {"a purchase on an exchange day the fund has no data for", {3, kOpenFund, fundless, u"1.000"}, "", true},
      {"a purchase on a Saturday", {3, kOpenFund, kSaturday, u"1.000"}, "该日不能完成此交易！", false},
      {"a buy below the day's low", {0, kEtf, kTradeDay, belowLow}, "买入价低于当日最低价！", false},
      {"a sale above the day's high", {1, kEtf, kTradeDay, aboveHigh}, "卖出价高于当日最高价！", false},
      {"a sale without an account", {1, kEtf, kTradeDay, EtfClose(kTradeDay)}, "", false, false},
      {"a buy without an account", {0, kEtf, kTradeDay, EtfClose(kTradeDay)}, "", true, false},
      {"an empty price", {0, kEtf, kTradeDay, u" "}, "请填写成交价格", false},
      {"a quantity that is no decimal", {0, kEtf, kTradeDay, EtfClose(kTradeDay), u"1e3"}, "成交数量格式不正确.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.loggedIn) CLoginSession::GetInstance()->UnloadAccount();
    D dialog;
    Texts kinds;
    const Step act = [&](HWND hwnd) {
      Type(hwnd, c.typed);
      Press(hwnd, D::kAddId);
      kinds = Column(hwnd, D::kKind);
    };
    const Testing::MessageAnswerer boxes(IDYES);
    EXPECT_EQ(RunBatch(dialog, act), IDCANCEL);
    EXPECT_EQ(Joined(boxes.texts), c.boxes);
    EXPECT_EQ(kinds.size(), c.added ? 1U : 0U);
    if (!c.loggedIn) LogIn();
  }
}

// An ETF bought in a line fixes the account's fund trade mode for the other
// lines, not for the account: a purchase of the ETF is refused beside the
// buy and taken once the buy is deleted, and a cancelled dialog leaves the
// account's mode unfixed. Checking a line once fixed the account's mode.
TEST_F(BatchEntryTest, LinesDecideTheFundTradeModeOnACopy) {
  ASSERT_EQ(Account().GetFundTradeMode(), 0);
  D dialog;
  int modeWithBuyLine = -1;
  Texts kinds[2];
  const Typed purchase{3, kEtf, kTradeDay, u"1.000"};
  const Step act = [&](HWND hwnd) {
    Type(hwnd, {0, kEtf, kTradeDay, EtfClose(kTradeDay)});
    Press(hwnd, D::kAddId);
    modeWithBuyLine = Account().GetFundTradeMode();
    Type(hwnd, purchase);
    Press(hwnd, D::kAddId);
    kinds[0] = Column(hwnd, D::kKind);
    Click(hwnd, 0);
    Press(hwnd, D::kDeleteId);
    Type(hwnd, purchase);
    Press(hwnd, D::kAddId);
    kinds[1] = Column(hwnd, D::kKind);
  };
  const Testing::MessageAnswerer boxes(IDYES);
  EXPECT_EQ(RunBatch(dialog, act), IDCANCEL);
  EXPECT_EQ(Joined(boxes.texts), "当前账户不支持该类型的交易！");
  EXPECT_EQ(modeWithBuyLine, 0);
  EXPECT_EQ(kinds[0], Texts{"买入"});
  EXPECT_EQ(kinds[1], Texts{"基金申购"});
  EXPECT_EQ(Account().GetFundTradeMode(), 0);
}

// A series the ledger refuses (a buy beyond the account's cash) keeps every
// line for the person to correct and leaves the account's fund trade mode
// unfixed (the buy lines used to fix it all the same); without the line the
// series is recorded and the dialog ends with IDOK.
TEST_F(BatchEntryTest, ARefusedSeriesKeepsEveryLine) {
  D dialog;
  Texts before;
  Texts afterRefusal;
  std::optional<std::vector<GL::CTradeTabRow>> recordedAfterRefusal;
  int modeAfterRefusal = -1;
  const Step act = [&](HWND hwnd) {
    dialog.AppendRows({EtfBuy(100000, 100), EtfBuy(100500, 100000)});
    before = Column(hwnd, D::kQuantity);
    Press(hwnd, IDOK);
    afterRefusal = Column(hwnd, D::kQuantity);
    recordedAfterRefusal = TradeRows();
    modeAfterRefusal = Account().GetFundTradeMode();
    Click(hwnd, 1);
    Press(hwnd, D::kDeleteId);
    Press(hwnd, IDOK);
  };
  const Testing::MessageAnswerer boxes(IDYES);
  EXPECT_EQ(RunBatch(dialog, act), IDOK);
  ASSERT_EQ(boxes.texts.size(), 1U);
  const std::string refusal = ToUtf8(boxes.texts.front());
  EXPECT_EQ(refusal.rfind("该序列操作会导致", 0), 0U) << refusal;
  EXPECT_TRUE(refusal.ends_with("您可以修改后重试！")) << refusal;
  EXPECT_EQ(before, (Texts{"100.00", "100000.00"}));
  EXPECT_EQ(afterRefusal, before);
  EXPECT_EQ(recordedAfterRefusal, std::vector<GL::CTradeTabRow>{});
  EXPECT_EQ(modeAfterRefusal, 0);
  const std::vector<GL::CTradeTabRow> recorded = TradeRows();
  ASSERT_EQ(recorded.size(), 1U);
  EXPECT_EQ(recorded.front(), EtfBuy(100000, 100));
  EXPECT_EQ(Account().GetFundTradeMode(), 1) << "the recorded buy fixes the mode";
}

// Lines the ledger makes no event of used to be dropped without a word: OK
// recorded the other lines and ended the dialog. The import hands over its
// rows unchecked against the typed lines, so a purchase of the ETF can sit
// beside a buy of it (the buy fixes the account to exchange trades), and a
// line may be dated after today. Such lines refuse the series with their
// numbers as the list shows them (a deleted line leaves the others theirs)
// and reasons; nothing is recorded and the mode stays unfixed until the
// lines are gone.
TEST_F(BatchEntryTest, LinesTheLedgerWouldLeaveOutAreNamedAndRecordNothing) {
  GL::CTradeTabRow purchase = EtfBuy(100100, 100);
  purchase.kind = 3;
  GL::CTradeTabRow ahead = EtfBuy(100200, 100);
  ahead.date = 20250102;
  D dialog;
  std::optional<std::vector<GL::CTradeTabRow>> recordedAfterRefusal;
  int modeAfterRefusal = -1;
  Texts linesAfterRefusal;
  const Step act = [&](HWND hwnd) {
    dialog.AppendRows({EtfBuy(100000, 100), EtfBuy(100050, 100), purchase, ahead});
    Click(hwnd, 1);
    Press(hwnd, D::kDeleteId);
    Press(hwnd, IDOK);
    recordedAfterRefusal = TradeRows();
    modeAfterRefusal = Account().GetFundTradeMode();
    linesAfterRefusal = Column(hwnd, D::kNumber);
    Click(hwnd, 2);
    Press(hwnd, D::kDeleteId);
    Click(hwnd, 1);
    Press(hwnd, D::kDeleteId);
    Press(hwnd, IDOK);
  };
  const Testing::MessageAnswerer boxes(IDYES);
  EXPECT_EQ(RunBatch(dialog, act), IDOK);
  EXPECT_EQ(Joined(boxes.texts),
            "该序列中有不能记录的交易:\r\n第3行交易记录不被当前账户支持\r\n第4行交易记录的日期晚于今天\r\n"
            "您可以修改后重试！");
  EXPECT_EQ(recordedAfterRefusal, std::vector<GL::CTradeTabRow>{});
  EXPECT_EQ(modeAfterRefusal, 0);
  EXPECT_EQ(linesAfterRefusal, (Texts{"1", "3", "4"}));
  EXPECT_EQ(TradeRows(), std::vector<GL::CTradeTabRow>{EtfBuy(100000, 100)});
  EXPECT_EQ(Account().GetFundTradeMode(), 1);
}

// Shown top-level windows of the thread other than the dialog: the keyboard
// search's pop-up once it opens.
int OtherShownWindows(HWND dialog) {
  struct Count {
    HWND dialog;
    int shown = 0;
  } count{dialog};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) {
        auto* c = reinterpret_cast<Count*>(data);
        if (hwnd != c->dialog && ::IsWindowVisible(hwnd)) ++c->shown;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.shown;
}

// The code box starts disarmed: its first change only arms the search, the
// next one opens it.
TEST_F(BatchEntryTest, TheFirstChangeOfTheCodeBoxOnlyArmsTheSearch) {
  D dialog;
  int afterFirst = -1;
  int afterSecond = -1;
  const Step act = [&](HWND hwnd) {
    const int before = OtherShownWindows(hwnd);
    ::SetWindowText(Item(hwnd, D::kCodeId), u"5");
    afterFirst = OtherShownWindows(hwnd) - before;
    ::SetWindowText(Item(hwnd, D::kCodeId), u"51");
    afterSecond = OtherShownWindows(hwnd) - before;
  };
  EXPECT_EQ(RunBatch(dialog, act), IDCANCEL);
  EXPECT_EQ(afterFirst, 0);
  EXPECT_EQ(afterSecond, 1);
}

// The import's rows appear as the list shows a trade, a kind outside 0 to 5
// as "买入", and read back as the rows, such a kind as a buy.
TEST_F(BatchEntryTest, HandedOverRowsShowTheirKindsAndReadBack) {
  const int kinds[] = {0, 1, 2, 3, 4, 5, 6, -1};
  std::vector<GL::CTradeTabRow> rows;
  for (int kind : kinds) {
    GL::CTradeTabRow row = EtfBuy(100000, 1234.5);
    row.kind = kind;
    row.charge = 5.25;
    rows.push_back(row);
  }
  D dialog;
  Texts shown[D::kColumnCount];
  std::vector<GL::CTradeTabRow> collected;
  const Step act = [&](HWND hwnd) {
    dialog.AppendRows(rows);
    for (int column = 0; column < D::kColumnCount; ++column) shown[column] = Column(hwnd, column);
    collected = dialog.CollectRows();
  };
  EXPECT_EQ(RunBatch(dialog, act), IDCANCEL);
  EXPECT_EQ(shown[D::kKind], (Texts{"买入", "卖出", "基金认购", "基金申购", "基金赎回", "货币基金全部赎回", "买入", "买入"}));
  CString code;
  CString name;
  GetSecurityCode(kEtf, code);
  GetSecurityName(kEtf, name);
  const std::string price = ToUtf8(EtfClose(kTradeDay).GetString());
  for (int column : {D::kDate, D::kTime, D::kCode, D::kName, D::kPrice, D::kQuantity, D::kFee}) {
    const std::string expected[] = {"", "", "2024-12-27", "10:00:00", ToUtf8(code.GetString()),
                                    ToUtf8(name.GetString()), price, "1234.50", "5.250"};
    EXPECT_EQ(shown[column], Texts(std::size(kinds), expected[column])) << "column " << column;
  }
  ASSERT_EQ(collected.size(), std::size(kinds));
  for (size_t line = 0; line < collected.size(); ++line) {
    SCOPED_TRACE(line);
    const int kind = kinds[line] >= 0 && kinds[line] <= 5 ? kinds[line] : 0;
    EXPECT_EQ(collected[line].kind, kind);
    EXPECT_EQ(collected[line].type, rows[line].GetTradeTypeCode(kind));
    EXPECT_EQ(collected[line].securityId, kEtf);
    EXPECT_DOUBLE_EQ(collected[line].volume, 1234.5);
    EXPECT_DOUBLE_EQ(collected[line].charge, 5.25);
  }
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::BatchEntryDialogTest
