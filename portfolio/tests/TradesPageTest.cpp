// The trade records page on the headless screen over the demo ledger: the
// table as the query gives it, rows selected by security, the entry
// commands logged until their dialogs come, and deletion and modification,
// which must hand the ledger each trade exactly as it is stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driver/tests/LogMessages.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerExRates.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/CMulInputDlg.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/FundCodeSearch.h"
#include "portfolio/windows/import/CImportRecordDlg.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "portfolio/windows/views/trades/CQnAMWnd_TradeData.h"

namespace Qn::AM::Testing {
namespace tradespage {

using UI::CQnAMWnd_TradeData;
using Data = CQnAMWnd_TradeData;

constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kTradesPageId = 3002;

// The page as the work window makes it, on the host.
struct TradesPage {
  explicit TradesPage(CWnd& host) : page(UI::MakePortfolioPage(kTradesPageId)) {
    data = static_cast<CQnAMWnd_TradeData*>(page->GetDataWnd());
    EXPECT_TRUE(page->Create(nullptr, u"资产管理->交易记录", kPageStyle, CRect(), &host, kTradesPageId));
    page->MoveWindow(0, 0, 900, 400);
    PumpMessages();
  }
  void Reload() {
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    PumpMessages();
  }
  LRESULT Command(UINT message, WPARAM wParam = 0) {
    const LRESULT result = page->SendMessage(message, wParam);
    PumpMessages();
    return result;
  }
  Qn::Core::Table_Display& Table() const { return data->GetTable(); }
  std::u16string Text(uint32_t col, uint32_t row) const {
    CString text;
    Table().GetCellString(col, row, text);
    return text.Str();
  }
  std::vector<int> Focused() const {
    std::vector<int> rows;
    data->GetFocusedRows(rows);
    return rows;
  }
  // The row showing the stamp; -1 when none does.
  int RowAt(const char16_t* date, const char16_t* time) const {
    for (uint32_t row = 0; row < Table().GetRowCount(); ++row)
      if (Text(Data::kDateCol, row) == date && Text(Data::kTimeCol, row) == time) return static_cast<int>(row);
    return -1;
  }
  std::unique_ptr<UI::CQnAMNormalWnd> page;
  CQnAMWnd_TradeData* data = nullptr;
};

// A trade with the state stored at its stamp.
struct StoredTrade {
  GL::CTradeTabRow row;
  double profit = 0;
  double usableCash = 0;
};

GL::CTradeTabRow TradeRow(int date, int time, int type, int securityId, double price, double volume, double charge,
                          const char16_t* remark = u"") {
  GL::CTradeTabRow row;
  row.date = date;
  row.time = time;
  row.type = type;
  row.kind = GL::TradeKindOfType(type);
  row.securityId = securityId;
  row.price = price;
  row.volume = volume;
  row.charge = charge;
  row.remark = remark;
  return row;
}

void ExpectSameTrade(const GL::CTradeTabRow& actual, const GL::CTradeTabRow& expected) {
  EXPECT_TRUE(actual == expected) << actual.date << " " << actual.time << " type " << actual.type << " id "
                                  << actual.securityId << " " << actual.price << " x " << actual.volume << " fee "
                                  << actual.charge;
  EXPECT_EQ(actual.kind, expected.kind);
  EXPECT_EQ(actual.remark, expected.remark);
}

class TradesPageTest : public DemoPortfolioTest {
 protected:
  static GL::CTradeTab TradeTable() {
    return GL::CTradeTab(Account().GetEventTableName(LC::CAssetAccount::kTradeEventCode));
  }
  static std::vector<GL::CTradeTabRow> StoredTrades() {
    std::vector<GL::CTradeTabRow> rows;
    EXPECT_TRUE(TradeTable().SelectAll(rows));
    return rows;
  }
  // The account's trades and states become exactly these, written straight
  // into its tables: the page only reads them.
  static void ReplaceTrades(const std::vector<StoredTrade>& trades) {
    GL::CAssetStateTab states(Account().GetEventTableName(LC::CAssetAccount::kAssetStateEventCode));
    GL::CTradeTab table = TradeTable();
    ASSERT_TRUE(table.DeleteAll());
    ASSERT_TRUE(states.DeleteAll());
    for (const StoredTrade& trade : trades) {
      ASSERT_TRUE(table.Insert(trade.row));
      GL::CAssetStateTabRow state;
      state.date = CQnAMDateTime(trade.row.date, trade.row.time).Format();
      state.type = trade.row.type;
      state.securityId = trade.row.securityId;
      state.profit = trade.profit;
      state.usableCash = trade.usableCash;
      ASSERT_TRUE(states.Insert(state));
    }
  }

  RecordingWnd host;
};

TEST_F(TradesPageTest, ShowsEachTradeWithItsStateNewestFirstAndTheStoredValuesBehindTheRow) {
  const int etf = DemoPortfolio::kEtf;
  const int fund = DemoPortfolio::kGrowthFund;
  const StoredTrade buy{TradeRow(20240305, 93500, 9, etf, 1.234, 1000, 5, u"首笔"), 12.5, 8765.43};
  const StoredTrade redemption{TradeRow(20240306, 100000, 15, fund, 1, 1000.55, 3), -2, 0};
  ReplaceTrades({buy, redemption});
  // A trade without a state of its stamp (two trades of one second stored by
  // the old code) is listed; the page shows the missing figures as 0.00.
  ASSERT_TRUE(TradeTable().Insert(TradeRow(20240307, 100000, 9, etf, 1, 100, 0)));
  TradesPage page(host);
  page.Reload();

  const std::vector<std::u16string> titles = {u"日期",         u"时间",     u"类型",       u"代码", u"名称",
                                              u"成交价格",     u"成交数量", u"成交额",     u"费用", u"本次盈亏",
                                              u"可用现金余额", u"备注",     u"交易实体ID", u""};
  ASSERT_EQ(page.Table().GetColCount(), titles.size());
  for (uint32_t col = 0; col < titles.size(); ++col) EXPECT_EQ(page.Table().GetTitle(col).Str(), titles[col]) << col;
  ASSERT_EQ(page.Table().GetRowCount(), 3u);

  CString code;
  CString name;
  GetSecurityCode(etf, code);
  GetSecurityName(etf, name);
  const std::vector<std::u16string> shown = {u"2024-03-05", u"09:35:00", GetEventTypeName(u"9").Str(),
                                             code.Str(),    name.Str(),  u"1.234",
                                             u"1,000.000",  u"1,234.00", u"5.00",
                                             u"12.50",      u"8,765.43", u"首笔"};
  for (uint32_t col = 0; col < shown.size(); ++col) EXPECT_EQ(page.Text(col, 2), shown[col]) << col;
  EXPECT_EQ(page.Text(Data::kDateCol, 1), u"2024-03-06") << "newest first";
  EXPECT_EQ(page.Text(Data::kVolumeCol, 1), u"1,000.550") << "fund shares keep their decimals";
  EXPECT_EQ(page.Text(Data::kDateCol, 0), u"2024-03-07");
  EXPECT_EQ(page.Text(9, 0), u"0.00") << "no state, no profit";
  EXPECT_EQ(page.Text(10, 0), u"0.00") << "no state, no cash";

  UI::CAdapterTab_AM& adapter = page.data->GetAdapter();
  EXPECT_EQ(adapter.GetHiddenCols(), (std::vector<int>{Data::kSecurityIdCol, Data::kTypeCodeCol}));
  EXPECT_EQ(adapter.GetVisibleColCount(), 12);
  EXPECT_EQ(adapter.GetSecurityCol(), static_cast<int>(Data::kSecurityIdCol));
  EXPECT_EQ(page.data->GetGrid().GetLockedColCount(), Data::kLockedCols);
  EXPECT_EQ(page.Focused(), std::vector<int>{0}) << "the reload selects the first row";

  ExpectSameTrade(page.data->GetTradeRow(2), buy.row);
  ExpectSameTrade(page.data->GetTradeRow(1), redemption.row);
}

TEST_F(TradesPageTest, AnEmptyTableSelectsNothing) {
  ReplaceTrades({});
  TradesPage page(host);
  page.Reload();
  EXPECT_EQ(page.Table().GetRowCount(), 0u);
  EXPECT_TRUE(page.Focused().empty());
}

// Row r holds security 3000 + r; an unknown id takes the last row, and a
// table of one row has no row to take.
TEST_F(TradesPageTest, TheSelectMessageSelectsTheRowOfASecurity) {
  const auto trades = [](int count) {
    std::vector<StoredTrade> rows;
    for (int i = 0; i < count; ++i)
      rows.push_back({TradeRow(20240301 + i, 100000, 9, 3000 + count - 1 - i, 1, 100, 0)});
    return rows;
  };
  const struct {
    const char* name;
    int rows;
    int securityId;
    LRESULT answer;
    std::vector<int> focused;
  } cases[] = {
      {"row 3 of ten", 10, 3003, 1, {3}},
      {"an unknown id: the last row", 10, 42, 1, {9}},
      {"a one-row table", 1, 3000, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaceTrades(trades(c.rows));
    TradesPage page(host);
    page.Reload();
    page.data->GetGrid().SelectRow(-1);
    EXPECT_EQ(page.data->SendMessage(UI::WM_AM_SELECT_ROW, c.securityId), c.answer);
    EXPECT_EQ(page.Focused(), c.focused);
    // The page passes it on.
    page.data->GetGrid().SelectRow(-1);
    EXPECT_EQ(page.Command(UI::WM_AM_SELECT_ROW, c.securityId), 1);
    EXPECT_EQ(page.Focused(), c.focused);
  }
}

// The caption of the dialog a command opens, which the script then cancels;
// empty when none opened.
std::u16string CaptionOfDialog(TradesPage& page, UINT message, LRESULT expected) {
  std::u16string caption;
  dialogtest::DialogScript script({[&caption](HWND dialog) {
    caption = ::GetWindowTextString(dialog).Str();
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  EXPECT_EQ(page.Command(message), expected);
  return caption;
}

std::u16string NameOf(int securityId) {
  CString name;
  GetSecurityName(securityId, name);
  return name.Str();
}

// Each trade command opens its dialog on the focused row's security, the trade
// page handing it no row to sit beside; a cancelled dialog changes nothing.
// Batch entry opens its dialog; portfolio import waits for its dialog.
TEST_F(TradesPageTest, EntryCommandsOpenTheirDialogsOnTheFocusedRowsSecurity) {
  ClockTicker ticker(clock);
  const int etf = DemoPortfolio::kEtf;
  const int fund = DemoPortfolio::kGrowthFund;
  const struct {
    UINT message;
    int securityId;
    const char16_t* prefix;
  } cases[] = {
      {UI::WM_AM_BUY, etf, u"买入基金 -> "},           {UI::WM_AM_SELL, etf, u"卖出基金 -> "},
      {UI::WM_AM_FUND_SUBSCRIBE, fund, u"基金认购 -> "}, {UI::WM_AM_FUND_PURCHASE, fund, u"基金申购 -> "},
      {UI::WM_AM_FUND_REDEEM, fund, u"基金赎回-> "},
  };
  const std::vector<GL::CTradeTabRow> before = StoredTrades();
  TradesPage page(host);
  page.Reload();
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.prefix));
    page.data->GetGrid().SelectRow(page.data->FindSecurityRow(c.securityId));
    EXPECT_EQ(CaptionOfDialog(page, c.message, 0), c.prefix + NameOf(c.securityId));
  }
  EXPECT_EQ(CaptionOfDialog(page, UI::WM_AM_BATCH_INPUT, 0), u"批量输入");
  EXPECT_EQ(StoredTrades(), before);
}

// A series recorded through "批量输入" shows on the page at once.
TEST_F(TradesPageTest, ABatchRecordedFromThePageShowsOnIt) {
  ClockTicker ticker(clock);
  using Batch = UI::DLG::CMulInputDlg;
  TradesPage page(host);
  page.Reload();
  ASSERT_EQ(page.RowAt(u"2024-12-27", u"14:55:00"), -1);
  dialogtest::DialogScript script({[](HWND dialog) {
    const auto item = [dialog](UINT id) { return ::GetDlgItem(dialog, static_cast<int>(id)); };
    ::SendMessage(dialog, UI::DLG::FundCodeSearch::kChosenMessage, DemoPortfolio::kEtf, 0);
    const SYSTEMTIME when = UI::DLG::PickerValue(20241227, 145500);
    for (UINT id : {Batch::kDateId, Batch::kTimeId})
      ::SendMessage(item(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&when));
    const double close = GetClosePriceOnDate(GetExRateLoadDates(), 20241227, DemoPortfolio::kEtf);
    ::SetWindowText(item(Batch::kPriceId), FormatString(u"%.3f", close));
    ::SetWindowText(item(Batch::kQuantityId), u"100");
    ::SetWindowText(item(Batch::kFeeId), u"1");
    for (UINT id : {Batch::kAddId, static_cast<UINT>(IDOK)})
      ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item(id)));
    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  const MessageAnswerer boxes(IDYES);
  EXPECT_EQ(page.Command(UI::WM_AM_BATCH_INPUT), 0);
  EXPECT_TRUE(boxes.texts.empty()) << ToUtf8(boxes.texts.front());
  const int row = page.RowAt(u"2024-12-27", u"14:55:00");
  ASSERT_NE(row, -1);
  EXPECT_EQ(page.Text(Data::kTypeCol, static_cast<uint32_t>(row)), EventTypeNames[9]);
}

// A pasted portfolio of codes and quantities becomes purchases at the last
// net values, recorded as one series; a cancelled import records nothing.
TEST_F(TradesPageTest, APortfolioImportRecordsItsTradesAsOneSeries) {
  UI::DLG::ResetImportTimeCounters();
  ClockTicker ticker(clock);
  CString growth;
  CString other;
  GetSecurityCode(DemoPortfolio::kGrowthFund, growth);
  GetSecurityCode(DemoPortfolio::kOtherFund, other);
  const std::vector<GL::CTradeTabRow> before = StoredTrades();
  TradesPage page(host);
  page.Reload();
  {
    dialogtest::DialogScript script({[](HWND dialog) { ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(page.Command(UI::WM_AM_IMPORT_PORTFOLIO), 0);
  }
  EXPECT_EQ(StoredTrades().size(), before.size());
  const CString text = growth + u"\t1,000\r\n" + other + u"\t500\r\n";
  {
    dialogtest::DialogScript script({[&text](HWND dialog) {
      ::SetWindowText(::GetDlgItem(dialog, UI::DLG::CImportRecordDlg::kTextId), text);
      ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
      ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(page.Command(UI::WM_AM_IMPORT_PORTFOLIO), 0);
  }
  std::vector<std::string> imported;
  for (const GL::CTradeTabRow& row : StoredTrades())
    if (row.remark == u"组合导入")
      imported.push_back(ToUtf8(FormatString(u"%d %d %d %.2f", row.date, row.time, row.securityId, row.volume).View()));
  EXPECT_EQ(imported, (std::vector<std::string>{"20241230 95955 2000001 1000.00", "20241230 100000 2000006 500.00"}));
}

TEST_F(TradesPageTest, DeleteChangesNothingWithoutAFocusedRowOrWhenTheUserSaysNo) {
  const std::vector<GL::CTradeTabRow> before = StoredTrades();
  ASSERT_FALSE(before.empty());
  TradesPage page(host);
  page.Reload();
  MessageAnswerer no(IDNO);
  page.data->GetGrid().SelectRow(-1);
  EXPECT_EQ(page.Command(UI::WM_AM_DELETE_RECORD), 0);
  page.data->GetGrid().SelectRow(0);
  EXPECT_EQ(page.Command(UI::WM_AM_DELETE_RECORD), 0);
  EXPECT_EQ(no.texts, (std::vector<std::u16string>{u"请选择要删除的记录", u"确定要删除选中的记录?"}));
  EXPECT_EQ(no.types, (std::vector<UINT>{MB_OK, MB_YESNO}));
  EXPECT_EQ(StoredTrades(), before);
}

// Deleting once cut the shown volume to an int and recomputed the type from
// its name and today's NAV state, so the ledger, which matches exact
// volumes and codes, did not find fractional shares nor a purchase entered
// before its NAV came out.
TEST_F(TradesPageTest, DeletingATradeRemovesExactlyItsOwnRecord) {
  const int fund = DemoPortfolio::kGrowthFund;
  const GL::CTradeTabRow redemption = TradeRow(20241230, 100000, 14, fund, 1, 1000.55, 3);
  const GL::CTradeTabRow purchase = TradeRow(20241231, 93000, 12, fund, 1, 5000, 50);
  ASSERT_EQ(EnterTrade(Account(), redemption), 0);
  ASSERT_EQ(EnterTrade(Account(), purchase), 0);
  const std::vector<GL::CTradeTabRow> entered = StoredTrades();
  ASSERT_EQ(entered.back().type, 12) << "the purchase waits for its NAV";
  clock.Advance(2 * 24 * 3600 * 1000);
  ASSERT_EQ(purchase.GetTradeTypeCode(3), 11) << "the NAV is out now";

  // The purchase goes first: a later rebuild would settle it at its NAV.
  const struct {
    const char* name;
    const char16_t* date;
    const char16_t* time;
  } cases[] = {
      {"a purchase whose NAV came out after it", u"2024-12-31", u"09:30:00"},
      {"1000.55 shares redeemed", u"2024-12-30", u"10:00:00"},
  };
  std::vector<GL::CTradeTabRow> expected = entered;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TradesPage page(host);
    page.Reload();
    const int row = page.RowAt(c.date, c.time);
    ASSERT_GE(row, 0);
    page.data->GetGrid().SelectRow(row);
    const GL::CTradeTabRow shown = page.data->GetTradeRow(row);
    MessageAnswerer yes(IDYES);
    EXPECT_EQ(page.Command(UI::WM_AM_DELETE_RECORD), 0);
    EXPECT_EQ(yes.texts, std::vector<std::u16string>{u"确定要删除选中的记录?"}) << "no refusal";
    ASSERT_EQ(std::erase_if(expected, [&shown](const GL::CTradeTabRow& stored) { return stored == shown; }), 1u);
    EXPECT_EQ(StoredTrades(), expected);
    EXPECT_EQ(page.RowAt(c.date, c.time), -1) << "the page shows what the ledger holds";
  }
}

// A stored purchase of the ETF in an account fixed to exchange trades (as a
// ledger whose fixed mode was lost in a crash can hold one) makes no events,
// so deleting it removed nothing and said nothing. The page names the row
// and why, and the row stays.
TEST_F(TradesPageTest, ARowTheLedgerMakesNoEventsOfIsNamedAndKept) {
  ASSERT_EQ(Account().GetFundTradeMode(), 1) << "the demo trades its ETF on the exchange";
  const GL::CTradeTabRow purchase = TradeRow(20241227, 100000, 11, DemoPortfolio::kEtf, 1, 100, 0);
  ReplaceTrades({{purchase}});
  TradesPage page(host);
  page.Reload();
  const int row = page.RowAt(u"2024-12-27", u"10:00:00");
  ASSERT_GE(row, 0);
  page.data->GetGrid().SelectRow(row);
  MessageAnswerer yes(IDYES);
  EXPECT_EQ(page.Command(UI::WM_AM_DELETE_RECORD), 0);
  EXPECT_EQ(yes.texts, (std::vector<std::u16string>{u"确定要删除选中的记录?",
                                                    u"选中的记录中有不能删除的交易:\r\n2024-12-27 10:00:00 " +
                                                        UI::DLG::CodeAndName(DemoPortfolio::kEtf).Str() +
                                                        u" 不被当前账户支持\r\n您可以修改后重试！"}));
  EXPECT_EQ(StoredTrades(), std::vector<GL::CTradeTabRow>{purchase});
  EXPECT_EQ(Account().GetFundTradeMode(), 1);
}

TEST_F(TradesPageTest, ModifyTakesOneRowAndRefusesFundTrades) {
  const int fund = DemoPortfolio::kGrowthFund;
  const struct {
    const char* name;
    int type;
    int securityId;
    LRESULT answer;
    std::vector<std::u16string> boxes;
    std::vector<std::u16string> logged;
  } cases[] = {
      {"a subscription", 8, fund, 0, {u"基金认购的交易记录不能修改！"}, {}},
      {"a purchase before its NAV", 12, fund, 0, {u"基金申购的交易记录不能修改！"}, {}},
      {"a redemption", 14, fund, 0, {u"基金赎回的交易记录不能修改！"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaceTrades({{TradeRow(20240305, 93500, c.type, c.securityId, 1, 100, 0)}});
    TradesPage page(host);
    page.Reload();
    MessageAnswerer ok(IDOK);
    TempLog log;
    EXPECT_EQ(page.Command(UI::WM_AM_MODIFY_RECORD), c.answer);
    EXPECT_EQ(ok.texts, c.boxes);
    EXPECT_EQ(log.Messages(), c.logged);
  }
  TradesPage page(host);
  page.Reload();
  page.data->GetGrid().SelectRow(-1);
  MessageAnswerer ok(IDOK);
  EXPECT_EQ(page.Command(UI::WM_AM_MODIFY_RECORD), -1);
  EXPECT_EQ(ok.texts, std::vector<std::u16string>{u"请选择要修改的记录"});
}

// A buy or sale opens its dialog on the row; cancelled, nothing is refreshed.
TEST_F(TradesPageTest, ModifyOpensTheBuyOrSellDialogOnTheRow) {
  ClockTicker ticker(clock);
  const int etf = DemoPortfolio::kEtf;
  for (const auto& [type, prefix] : {std::pair{9, u"买入基金 -> "}, std::pair{10, u"卖出基金 -> "}}) {
    SCOPED_TRACE(type);
    ReplaceTrades({{TradeRow(20240305, 93500, type, etf, 1, 100, 0)}});
    TradesPage page(host);
    page.Reload();
    EXPECT_EQ(CaptionOfDialog(page, UI::WM_AM_MODIFY_RECORD, -1), prefix + NameOf(etf));
  }
}

}  // namespace tradespage
}  // namespace Qn::AM::Testing
