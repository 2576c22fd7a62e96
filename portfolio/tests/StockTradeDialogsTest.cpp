// The buy and sell dialogs of listed funds run modally on the headless screen
// by a scripted person over an account on the demo's data layer: the checks
// of an entry, the question with the projected holding, modifications, the
// ledger's refusal after the user confirmed, and the fund trade mode.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>

#include "core/ado/CADODatabase.h"
#include "core/ado/CADORecordset.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityTrade.h"
#include "data/status/DataStatus.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/controls/DateTime.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/EntryDialogActs.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CBuyStockDlg.h"
#include "portfolio/windows/CSellStockDlg.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/FundCodeSearch.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::StockTradeDialogsTest {
namespace {

using dialogtest::Step;
using Testing::Joined;
using Testing::RunAct;
using LedgerMarketWorld::kAbsent;
using LedgerMarketWorld::kEtf;
constexpr int kBuy = 0;
constexpr int kSell = 1;
constexpr int kToday = 20241231;

// The demo's data layer on its last trading day, 10:00, with a fresh
// account created 2024-12-02 09:30:00 as the session's current account. A
// ticker thread moves the clock on so that the scripted person's timers fire.
class TradeAccountTest : public Testing::LedgerMarketDbTest {
 protected:
  TradeAccountTest() : LedgerMarketDbTest(kToday) {}
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(Testing::CreateAccountWithSysTables(Testing::kAccountName, u"2024-12-02 09:30:00"));
    ASSERT_EQ(CLoginSession::GetInstance()->LoadAccount(Testing::kAccountName, u"ann"), 1);
    CSellStockDlg::ForgetFirstEnter();
  }
  void TearDown() override {
    CLoginSession::GetInstance()->UnloadAccount();
    LedgerMarketDbTest::TearDown();
  }
  static LC::CAssetAccount& Account() { return *CLoginSession::GetInstance()->GetCurrentAccount(); }

  // "date time|type|volume|price|charge|remark;" of the account's trades.
  CString TradeRows() {
    ::CADODatabase db;
    db.Open(connection);
    ::CADORecordset rows(&db);
    const CString query = u"select F_DATE, F_TYPE, F_VOLUME, F_PRICE, F_CHARGE, F_REMARK from " +
                          Account().GetEventTableName(2) + u" order by F_DATE";
    return rows.Open(query, ::CADORecordset::openQuery) && !rows.IsEOF() ? rows.GetString(u"|", u";") : CString();
  }

 private:
  Testing::ClockTicker m_ticker{clock};
};

// 3000 paid in on 2024-12-02, 1000 shares of the ETF bought at 2.3 with a
// fee of 5 on 2024-12-03, 100000 paid in on 2024-12-20; the account's last
// state is today 00:00.
const GL::CTradeTabRow kSeedBuy{20241203, 100000, 9, 0, kEtf, 1000, 2.3, 5, u""};

class SeededTradeTest : public TradeAccountTest {
 protected:
  void SetUp() override {
    TradeAccountTest::SetUp();
    ASSERT_EQ(Testing::EnterCash(Account(), 0, 3000, 20241202, 100000), 0);
    ASSERT_EQ(Testing::EnterTrade(Account(), kSeedBuy), 0);
    ASSERT_EQ(Testing::EnterCash(Account(), 0, 100000, 20241220, 100000), 0);
  }
};

// Shanghai trades today, the fund among its securities: a quote thread of the
// market, not started, whose server clock reads the simulated clock's now,
// stands in its slot while it lives.
class ShanghaiTradesToday {
 public:
  explicit ShanghaiTradesToday(int securityId) : m_security(GetTradeSecurity(securityId)) {
    m_security->SetInnerBourseId(Data::kBourseShangHai);
    Data::MarketSettings settings;
    settings.market = Data::kBourseShangHai;
    auto thread = std::make_unique<Data::SecurityData>(settings);
    thread->SetServerDateTime(MorLib::DateTime::getCurrentTime());
    Data::gpSecurityDataMem->SetSecurityData(kSlot, std::move(thread));
    status->CreateStatusArray(Data::kBourseShangHai, false);
    status->SetTodayTradeStatus(Data::kBourseShangHai, true);
  }
  ~ShanghaiTradesToday() {
    status->SetTodayTradeStatus(Data::kBourseShangHai, false);
    Data::gpSecurityDataMem->SetSecurityData(kSlot, nullptr);
    m_security->SetInnerBourseId(m_innerBourse);
  }

 private:
  Data::SecurityTrade* m_security;
  const int32_t m_innerBourse = m_security->GetInnerBourseId();
  static constexpr int32_t kSlot = Data::SecurityDataMem::kSlotCount - 1;
  Data::DataStatus* status = Data::DataStatus::GetInstance();
};

void SetPicker(HWND dialog, UINT id, const CQnAMDateTime& when) {
  const SYSTEMTIME value = PickerValue(when.GetDate(), when.GetTime());
  ::SendMessage(::GetDlgItem(dialog, static_cast<int>(id)), DTM_SETSYSTEMTIME, GDT_VALID,
                reinterpret_cast<LPARAM>(&value));
}

std::string Text(HWND hwnd) { return ToUtf8(::GetWindowTextString(hwnd).GetString()); }

// What the person types; null leaves the box as the dialog shows it. A price
// given as an offset is the day's low (buy) or high (sell) plus it.
struct Typed {
  const char16_t* stamp = nullptr;
  std::variant<double, const char16_t*> price;
  const char16_t* quantity = nullptr;
  std::optional<std::u16string> remark{};
};

struct CheckCase {
  const char* name;
  int dialog;
  int security;
  Typed typed;
  std::string firstBox;  // the start of the first message box's text
  INT_PTR result;
  bool todayTrades = false;  // the market trades today
  std::string lastBox{};     // the start of the last box, shown after the ledger's refusal
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

const std::u16string kRemark250(250, u'注');
const std::u16string kRemark251(251, u'注');
const std::string kBuyQuestion = "您确定要进行如下买入操作吗?";
const std::string kSellQuestion = "您确定要进行如下卖出操作吗?";

// clang-format off
const CheckCase kCheckCases[] = {
    {"a buy today at 09:30:00", kBuy, kEtf, {u"2024-12-31 09:30:00", u"2.200", u"100"}, "当天9点30分前不允许交易！",
     IDCANCEL, true},
    {"a buy today at 09:30:01", kBuy, kEtf, {u"2024-12-31 09:30:01", u"2.200", u"100"}, kBuyQuestion, IDOK, true},
    {"a sale today at 09:30:00", kSell, kEtf, {u"2024-12-31 09:30:00", u"0.900", u"100"}, "当天9点30分前不允许交易！",
     IDCANCEL, true},
    {"a past buy at 09:00", kBuy, kEtf, {u"2024-12-27 09:00:00", 0.0, u"100"}, kBuyQuestion, IDOK},
    {"a buy 0.0005 below the low", kBuy, kEtf, {u"2024-12-27 10:00:00", -0.0005, u"100"}, kBuyQuestion, IDOK},
    {"a buy 0.002 below the low", kBuy, kEtf, {u"2024-12-27 10:00:00", -0.002, u"100"}, "买入价低于当日最低价！",
     IDCANCEL},
    {"a sale 0.0005 above the high", kSell, kEtf, {u"2024-12-27 10:00:00", 0.0005, u"100"}, kSellQuestion, IDOK},
    {"a sale 0.002 above the high", kSell, kEtf, {u"2024-12-27 10:00:00", 0.002, u"100"}, "卖出价高于当日最高价！",
     IDCANCEL},
    {"a sale of every saleable share", kSell, kEtf, {u"2024-12-27 10:00:00", 0.0, u"1000.00"}, kSellQuestion, IDOK},
    {"a sale of more than the saleable shares", kSell, kEtf, {u"2024-12-27 10:00:00", 0.0, u"1000.01"},
     "卖出基金数大于该股票持有量！", IDCANCEL},
    {"a decimal quantity", kBuy, kEtf, {u"2024-12-27 10:00:00", 0.0, u"1000.55"}, kBuyQuestion, IDOK},
    {"a quantity that is no number", kBuy, kEtf, {u"2024-12-27 10:00:00", 0.0, u"1e3"}, "买入数量格式不正确.",
     IDCANCEL},
    {"a zero sale", kSell, kEtf, {u"2024-12-27 10:00:00", 0.0, u"0"}, "卖出数量大于0！", IDCANCEL},
    {"a remark of 250", kBuy, kEtf, {u"2024-12-27 10:00:00", 0.0, u"100", kRemark250}, kBuyQuestion, IDOK},
    {"a remark of 251", kSell, kEtf, {u"2024-12-27 10:00:00", 0.0, u"100", kRemark251},
     "备注格式不正确.(字数不能超过250)", IDCANCEL},
    {"a buy before the account was created", kBuy, kEtf, {u"2024-11-29 10:00:00", 0.0, u"100"},
     " 买入时间早于账户创建时间！", IDCANCEL},
    {"a sale before the account was created", kSell, kEtf, {u"2024-11-29 10:00:00", 0.0, u"100"},
     " 卖出时还没有转入第一笔资金！", IDCANCEL},
    {"a buy the ledger refuses for the cash of its day still ends the dialog", kBuy, kEtf,
     {u"2024-12-04 10:00:00", u"2.300", u"1000"}, kBuyQuestion, IDOK, false, "资金不足，可先转入资金再进行买入操作!"},
    // The ledger made no event of it and answered success: the trade was lost without a word.
    {"a buy dated after today is not recorded, and says so", kBuy, kEtf, {u"2025-01-02 10:00:00", u"2.300", u"100"},
     kBuyQuestion, IDOK, false, "该交易的日期晚于今天, 未能记录！"},
    {"a sale before the fund was bought", kSell, kEtf, {u"2024-12-02 10:00:00", 0.0, u"100"}, "该基金持有量为零！",
     IDCANCEL},
    {"an unknown security", kBuy, kAbsent, {u"2024-12-27 10:00:00", 0.0, u"100"}, "该类型的基金不能买卖！",
     IDCANCEL},
};
// clang-format on

class CheckTest : public SeededTradeTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, RecordsOnlyWhatPassesTheChecks) {
  const CheckCase& c = GetParam();
  std::optional<ShanghaiTradesToday> today;
  if (c.todayTrades) today.emplace(c.security);
  const CString before = TradeRows();
  const bool buy = c.dialog == kBuy;
  const CStockTradeDlg::Variant& ids = buy ? CBuyStockDlg::kVariant : CSellStockDlg::kVariant;
  std::string title;
  std::string code;
  const Step act = [&](HWND dialog) {
    title = Text(dialog);
    code = Text(::GetDlgItem(dialog, static_cast<int>(ids.codeId)));
    const CQnAMDateTime when{CString(c.typed.stamp)};
    SetPicker(dialog, ids.dateId, when);
    SetPicker(dialog, ids.timeId, when);
    CString price;
    if (const auto* offset = std::get_if<double>(&c.typed.price)) {
      auto& rates = GetExRateLoadDates();
      const double limit = buy ? GetLowPriceOnDate(rates, when.GetDate(), c.security)
                               : GetHighPriceOnDate(rates, when.GetDate(), c.security);
      price = FormatString(u"%.4f", limit + *offset);
    } else {
      price = std::get<const char16_t*>(c.typed.price);
    }
    ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.priceId)), price);
    ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.quantityId)), c.typed.quantity);
    if (c.typed.remark)
      ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.remarkId)), CString(c.typed.remark->c_str()));
  };
  std::unique_ptr<CStockTradeDlg> dialog;
  if (buy)
    dialog = std::make_unique<CBuyStockDlg>();
  else
    dialog = std::make_unique<CSellStockDlg>();
  dialog->SetSecurity(c.security);
  const Testing::MessageAnswerer boxes(IDYES);
  EXPECT_EQ(RunAct(*dialog, act), c.result);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(ToUtf8(boxes.texts.front()).substr(0, c.firstBox.size()), c.firstBox);
  EXPECT_EQ(boxes.texts.size(), c.lastBox.empty() ? 1U : 2U);
  EXPECT_EQ(ToUtf8(boxes.texts.back()).substr(0, c.lastBox.size()), c.lastBox);
  EXPECT_EQ(TradeRows() != before, c.result == IDOK && c.lastBox.empty());
  if (c.security == kAbsent) {
    EXPECT_EQ(title, "买入基金 -> 未知");
    EXPECT_EQ(code, "未知");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckTest, ::testing::ValuesIn(kCheckCases));

std::string CodeAndName(int securityId) {
  CString code;
  CString name;
  GetSecurityCode(securityId, code);
  GetSecurityName(securityId, name);
  return ToUtf8(code.GetString()) + "|" + ToUtf8(name.GetString());
}

// Entered after the account's last state (today 00:00) the question adds the
// holding it projects, valued at today's price (none here, so at 0); earlier
// it asks the short form. Answered No, nothing is recorded.
TEST_F(SeededTradeTest, TheQuestionProjectsTheHolding) {
  const std::string codeAndName = CodeAndName(kEtf);
  const std::string code = codeAndName.substr(0, codeAndName.find('|'));
  const std::string name = codeAndName.substr(codeAndName.find('|') + 1);
  const std::string head = "\r\n\r\n基金代码:\t" + code + "\r\n\r\n基金名称:\t" + name;
  const struct {
    const char* name;
    int dialog;
    const char16_t* stamp;
    const char16_t* price;
    const char16_t* quantity;
    const char16_t* fee;
    std::string question;
  } cases[] = {
      {"a buy after the last state", kBuy, u"2024-12-31 10:00:00", u"2.320", u"100", u"2",
       kBuyQuestion + head +
           "\r\n\r\n价格:\t\t2.320元/股\r\n\r\n数量:\t\t100.00\r\n\r\n费用:\t\t2.000元\r\n\r\n操作完成后"
           "\r\n\r\n成本价:\t\t2.308\r\n\r\n持仓量:\t\t1100.00\r\n\r\n成本:\t\t2539.00\r\n\r\n市值:\t\t0.00"
           "\r\n\r\n浮动盈亏:\t-2539.00"},
      {"a buy before it", kBuy, u"2024-12-27 10:00:00", u"2.320", u"100", u"2",
       kBuyQuestion + head + "\r\n\r\n价格:\t\t2.320元/股\r\n\r\n数量:\t\t100.00\r\n\r\n费用:\t\t2.000元"},
      {"a sale after the last state", kSell, u"2024-12-31 10:00:00", u"2.330", u"400", u"3",
       kSellQuestion + head +
           "\r\n\r\n价格:\t\t2.330元/股\r\n\r\n数量:\t\t400.00\r\n\r\n费用:\t\t3.00元\r\n\r\n操作完成后"
           "\r\n\r\n成本价:\t\t2.305\r\n\r\n持仓量:\t\t600.00\r\n\r\n成本:\t\t1383.00\r\n\r\n市值:\t\t0.00"
           "\r\n\r\n浮动盈亏:\t-1383.00\r\n\r\n本次实现盈亏:\t7.00"},
      {"a sale before it", kSell, u"2024-12-27 10:00:00", u"2.330", u"400", u"3",
       kSellQuestion + head + "\r\n\r\n价格:\t\t2.330元/股\r\n\r\n数量:\t\t400.00\r\n\r\n费用:\t\t3.00元"},
  };
  const ShanghaiTradesToday today(kEtf);
  const CString before = TradeRows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool buy = c.dialog == kBuy;
    const CStockTradeDlg::Variant& ids = buy ? CBuyStockDlg::kVariant : CSellStockDlg::kVariant;
    std::string shownQuantity;
    const Step act = [&](HWND dialog) {
      shownQuantity = Text(::GetDlgItem(dialog, static_cast<int>(ids.quantityId)));
      const CQnAMDateTime when{CString(c.stamp)};
      SetPicker(dialog, ids.dateId, when);
      SetPicker(dialog, ids.timeId, when);
      ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.priceId)), c.price);
      ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.quantityId)), c.quantity);
      ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(ids.feeId)), c.fee);
    };
    std::unique_ptr<CStockTradeDlg> dialog;
    if (buy)
      dialog = std::make_unique<CBuyStockDlg>();
    else
      dialog = std::make_unique<CSellStockDlg>();
    dialog->SetSecurity(kEtf);
    const Testing::MessageAnswerer boxes(IDNO);
    EXPECT_EQ(RunAct(*dialog, act), IDCANCEL);
    ASSERT_EQ(boxes.texts.size(), 1U);
    EXPECT_EQ(ToUtf8(boxes.texts.front()), c.question);
    EXPECT_EQ(shownQuantity, buy ? "" : "1000.00") << "a sale starts with the saleable shares";
  }
  EXPECT_EQ(TradeRows(), before);
}

// Modifying the recorded buy: unchanged it is refused, a new remark alone
// asks first and then replaces the record.
TEST_F(SeededTradeTest, AModificationNeedsAChange) {
  const struct {
    const char* name;
    const char16_t* remark;
    std::string boxes;
    INT_PTR result;
    std::u16string remarkAfter;
  } cases[] = {
      {"no change", nullptr, "确定要修改此交易记录？|未做任何修改！", IDCANCEL, u""},
      {"the remark alone", u"调仓", "确定要修改此交易记录？|只修改了注释，是否继续？", IDOK, u"调仓"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CBuyStockDlg dialog;
    PresetTradeEdit(dialog, kSeedBuy);
    const Step act = [&](HWND hwnd) {
      if (c.remark) ::SetWindowText(::GetDlgItem(hwnd, CBuyStockDlg::kRemarkId), c.remark);
    };
    const Testing::MessageAnswerer boxes(IDYES);
    EXPECT_EQ(RunAct(dialog, act), c.result);
    EXPECT_EQ(Joined(boxes.texts), c.boxes);
    const std::u16string rows = TradeRows().Str();
    EXPECT_EQ(rows.substr(rows.rfind(u'|') + 1), c.remarkAfter + u";");
  }
}

// A buy of an ETF fixes a fresh account's fund trade mode only when the
// ledger records it. A buy the ledger refused for the cash of its day used
// to fix the mode all the same, and the fix was stored at logout.
TEST_F(TradeAccountTest, ABuyTheLedgerRefusesLeavesTheModeUnfixed) {
  ASSERT_EQ(Testing::EnterCash(Account(), 0, 100000, 20241220, 100000), 0);
  ASSERT_EQ(Account().GetFundTradeMode(), 0);
  CBuyStockDlg dialog;
  dialog.SetSecurity(kEtf);
  const Step act = [](HWND hwnd) {
    const CQnAMDateTime when(20241204, 100000);
    SetPicker(hwnd, CBuyStockDlg::kVariant.dateId, when);
    SetPicker(hwnd, CBuyStockDlg::kVariant.timeId, when);
    ::SetWindowText(::GetDlgItem(hwnd, static_cast<int>(CBuyStockDlg::kVariant.priceId)), u"2.300");
    ::SetWindowText(::GetDlgItem(hwnd, static_cast<int>(CBuyStockDlg::kVariant.quantityId)), u"1000");
  };
  const Testing::MessageAnswerer boxes(IDYES);
  EXPECT_EQ(RunAct(dialog, act), IDOK);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(ToUtf8(boxes.texts.back()), "资金不足，可先转入资金再进行买入操作!");
  EXPECT_EQ(TradeRows(), CString());
  EXPECT_EQ(Account().GetFundTradeMode(), 0);
}

// Picking an ETF in an account whose fund trade mode is not fixed yet, then
// cancelling, leaves the mode unfixed: only a recorded trade fixes it.
TEST_F(TradeAccountTest, ACancelledFirstPickOfAnEtfLeavesTheModeUnfixed) {
  ASSERT_EQ(Account().GetFundTradeMode(), 0);
  CBuyStockDlg dialog;
  std::string title;
  dialogtest::DialogScript script({[&title](HWND hwnd) {
    ::SendMessage(hwnd, FundCodeSearch::kChosenMessage, static_cast<WPARAM>(kEtf), 0);
    title = Text(hwnd);
    ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
  }});
  const Testing::MessageAnswerer boxes(IDYES);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(title, "买入基金 -> " + CodeAndName(kEtf).substr(CodeAndName(kEtf).find('|') + 1));
  EXPECT_EQ(Account().GetFundTradeMode(), 0);
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::StockTradeDialogsTest
