// The holdings page on the headless screen over the demo ledger: valuation
// against golden figures, the ledger's prices and fees for funds, the totals
// row kept last when sorting, "ColConfig.ini" read, written and kept through
// the display settings, the refresh timer in and out of trading time, and
// rows and points found by security; the chart panel below the table: its
// tabs' tables, units, splitter and redraws.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/table/NoValue.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/base/tests/Utf16File.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/ledger/model/TradeCharge.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/CAM_SelectColItems.h"
#include "portfolio/windows/charts/CAM_ChartWnd.h"
#include "portfolio/windows/charts/CAssetDistributeWnd.h"
#include "portfolio/windows/charts/CLineChartWnd.h"
#include "portfolio/windows/frame/CQnAMWnd_TabCtrl.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"
#include "portfolio/windows/views/holdings/HoldInfoColConfig.h"
#include "widgets/layout/SplitterBarWnd.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::Testing {
namespace holdingspage {

using UI::CQnAMNormalWnd;
using UI::CQnAMWnd_HoldInfoData;

// NaN stands for "no value" in the expected figures. It compares unequal even to itself, so the
// tests ask std::isnan, and Stored turns it into the table's own marker before it reaches the
// ledger.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

// The fee is an amount for the whole position, not a rate per share: a fee of 12.5 on 1000 shares
// raises the break-even price by 0.0125.
struct Quote {
  double price;
  double prevPrice;
  double fee;
};

// Prices by id from the test's table, with the fee calls it was asked.
class TablePricer : public UI::HoldingPricer {
 public:
  // Both arguments are kept as references, so the map and the vector have to outlive the pricer.
  // They are members of the window that makes it.
  TablePricer(const std::map<int, Quote>& quotes, std::vector<std::array<double, 3>>& feeCalls)
      : m_quotes(quotes), m_feeCalls(feeCalls) {}
  // at() throws for an id without a quote, so a test must give a quote for each security it holds
  // once it gives one at all.
  double CurrentPrice(int id) override { return m_quotes.at(id).price; }
  double PreviousPrice(int id) override { return m_quotes.at(id).prevPrice; }
  // Records the arguments in call order before looking up the fee, so a test can check which cost
  // price the window passed. The id becomes a double to share one array with the other two.
  double SellingFee(int id, double costPrice, double shares) override {
    m_feeCalls.push_back({static_cast<double>(id), costPrice, shares});
    return m_quotes.at(id).fee;
  }

 private:
  const std::map<int, Quote>& m_quotes;
  std::vector<std::array<double, 3>>& m_feeCalls;
};

// The holdings data window counting its reloads, priced by a table when
// the test gives one.
class CountingHoldInfoData : public CQnAMWnd_HoldInfoData {
 public:
  int reloads = 0;
  std::map<int, Quote> quotes;
  std::vector<std::array<double, 3>> feeCalls;

 protected:
  // The count goes up before the base class queries, so it counts queries begun, whatever they
  // find.
  void QueryData() override {
    ++reloads;
    CQnAMWnd_HoldInfoData::QueryData();
  }
  // Asked at query time, not when the window is created, so a test may fill the quotes after
  // creating the page and before the reload. With no quotes the base class's pricer is used.
  std::unique_ptr<UI::HoldingPricer> MakePricer() override {
    if (quotes.empty()) return CQnAMWnd_HoldInfoData::MakePricer();
    return std::make_unique<TablePricer>(quotes, feeCalls);
  }
};

// A page around a counting data window, on the host.
struct HoldingsPage {
  // The raw pointer is taken before the page takes ownership of the window, since the unique_ptr
  // is empty after the move. The page is created with an empty rectangle and gets its size from
  // MoveWindow. Creating it does not load the data: that waits for Reload.
  explicit HoldingsPage(CWnd& host) {
    auto owned = std::make_unique<CountingHoldInfoData>();
    data = owned.get();
    page = std::make_unique<CQnAMNormalWnd>(std::move(owned));
    EXPECT_TRUE(page->Create(nullptr, u"资产管理->持仓管理", kPageStyle, CRect(), &host, 3003));
    page->MoveWindow(0, 0, 900, 400);
    PumpMessages();
  }
  // Sends the message a page gets when it is shown, then pumps, so that work the handler posted is
  // done before the test looks at the table.
  void Reload() {
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    PumpMessages();
  }
  Qn::Core::Table_Display& Table() const { return data->GetTable(); }
  // The result of GetCell is ignored and the value starts at 0, so a cell that GetCell does not
  // fill reads as 0. Check the row and column counts before relying on a 0.
  double Cell(uint32_t col, uint32_t row) const {
    double value = 0;
    Table().GetCell(col, row, value);
    return value;
  }
  CString Text(uint32_t col, uint32_t row) const {
    CString text;
    Table().GetCellString(col, row, text);
    return text;
  }
  std::unique_ptr<CQnAMNormalWnd> page;
  // Not owned: it points into the page above and is valid only as long as that page lives.
  CountingHoldInfoData* data = nullptr;
};

// One row for the ledger. The average and the diluted cost price may each be kNone; the realised
// profit goes into F_HIS_PROFIT.
struct Holding {
  int id;
  double shares;
  double avgPrice;  // kNone: no value
  double costPrice;
  double realized;
};

// A file that is not there is no error: std::filesystem::remove then just returns false. Other
// failures throw and so fail the test.
void RemoveFile(const CString& path) { std::filesystem::remove(ToLinuxPath(path.View())); }

double Stored(double value) { return std::isnan(value) ? Qn::Core::NOVALUE_DOUBLE : value; }

// The default "?" tells a key that is missing from one that is there with an empty value. The
// buffer holds 255 characters and the terminator, and a longer value would be cut.
std::u16string ReadIni(const char16_t* key, const CString& path) {
  WCHAR buffer[256] = {};
  GetPrivateProfileString(u"HoldInfo", key, u"?", buffer, 256, path);
  return buffer;
}

class HoldingsPageTest : public DemoPortfolioTest {
 protected:
  // The column file is removed before and after each test, because a page takes its hidden
  // columns, order and sort from it when created. The pages are locals of the test body, so they
  // have written their sort and gone by the time TearDown removes the file.
  void SetUp() override {
    DemoPortfolioTest::SetUp();
    RemoveFile(UI::HoldInfoColConfigPath());
  }
  void TearDown() override {
    RemoveFile(UI::HoldInfoColConfigPath());
    DemoPortfolioTest::TearDown();
  }

  // The account's holdings become exactly these rows.
  static void ReplaceHoldings(const std::vector<Holding>& holdings) {
    const CString table = Account().GetDetails()->GetInvestItemTableName();
    // An ASSERT in this helper returns from the helper only. The calling test goes on, and its own
    // checks then run against a table that is partly filled.
    ASSERT_TRUE(GL::CInvestItemTab(table).Clear());
    for (const Holding& h : holdings) {
      // The share count is given for both share arguments, so the two figures are equal in the
      // rows these tests use.
      LC::CInvestItemRow row(h.id, h.shares, h.shares, Stored(h.costPrice), Stored(h.avgPrice));
      row.F_HIS_PROFIT = h.realized;
      ASSERT_TRUE(row.InsertInto(table));
    }
  }

  // The parent of the pages. As a member of the fixture it outlives the pages that the test body
  // creates on it.
  RecordingWnd host;
};

// Columns 3 to 21 of each row, the totals row last, from
// portfolio/tests/holdings_valuation_golden.py.
using GoldenRow = std::array<double, 19>;

// Holdings and quotes are matched by index, so both lists need the same length. Rows has one entry
// more, for the totals.
struct GoldenCase {
  const char* name;
  std::vector<Holding> holdings;
  std::vector<Quote> quotes;
  std::vector<GoldenRow> rows;
};

// The golden test expects row i to be holding i, and the table lists its rows in id order, so the
// ids used from here have to be given in ascending order.
const int kIds[] = {DemoPortfolio::kGrowthFund, DemoPortfolio::kOtherFund, DemoPortfolio::kLof};

// Case one: the break-even price is 12.5 / 1000 + 1.05 = 1.0625. Case two: the holding without a
// diluted cost leaves its fee of 9 out of the totals, (4750 + 20) / 1500.55 = 3.1788, and a
// realised total of 0 gives each row a share of 0 instead of a division by zero. Case three: an
// average cost of 0 leaves the profit rate without a value, and the average costs add up to 0, so
// the total floating profit is the whole market value, 900.
const GoldenCase kGoldenCases[] = {
    {"one holding and its totals row",
     {{kIds[0], 1000, 1.1, 1.05, 30}},
     {{1.25, 1.2, 12.5}},
     {{1000.0, 50.00000000000004, 1.25, 1.2, 0.041666666666666706, 1.1, 1100.0, 1.05, 1050.0, 1250.0, 30.0, 1.0,
       1.0625, 149.99999999999991, 0.9999999999999994, 0.13636363636363624, 1.0, 1.0, 1.0},
      {1000.0, 50.0, 1.25, 1.2, 0.041666666666666706, 1.1, 1100.0, 1.05, 1050.0, 1250.0, 30.0, 1.0, 1.0625, 150.0,
       1.0, 0.13636363636363635, 1.0, 1.0, 1.0}}},
    {"fractional shares, a missing diluted cost and a realised total of 0",
     {{kIds[0], 1000.55, 2.0, kNone, -50}, {kIds[1], 500, 10.0, 9.5, 50}},
     {{2.2, 2.1, 9.0}, {9.0, 9.5, 20.0}},
     {{1000.55, 100.05500000000008, 2.2, 2.1, 0.04761904761904766, 2.0, 2001.1, kNone, kNone, 2201.21, -50.0, 0.0,
       0.0, 200.11000000000016, -0.6672780019340423, 0.10000000000000009, 0.2858265129765322, 0.0,
       0.3284794835559548},
      {500.0, -250.0, 9.0, 9.5, -0.05263157894736842, 10.0, 5000.0, 9.5, 4750.0, 4500.0, 50.0, 0.0, 9.54, -500.0,
       1.6672780019340407, -0.09999999999999998, 0.7141734870234677, 1.0, 0.6715205164440452},
      {1500.55, -149.94500000000062, 4.465835860184599, 4.565762553730299, -0.02188609073944467, 4.665689247275999,
       7001.1, 3.1655059811402486, 4750.0, 6701.21, 0.0, 0.0, 3.1788344273766285, -299.8900000000003, 1.0,
       -0.042834697404693596, 1.0, 1.0, 1.0}}},
    {"a missing average cost and one of 0",
     {{kIds[0], 200, kNone, 3.0, 10}, {kIds[1], 100, 0.0, 0.5, 0}},
     {{4.0, 4.0, 5.0}, {1.0, 1.0, 1.0}},
     {{200.0, 0.0, 4.0, 4.0, 0.0, kNone, kNone, 3.0, 600.0, 800.0, 10.0, 1.0, 3.025, kNone, 0.0, kNone, 0.0,
       0.9230769230769231, 0.8888888888888888},
      {100.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.5, 50.0, 100.0, 0.0, 0.0, 0.51, 100.0, 0.1111111111111111, kNone, 0.0,
       0.07692307692307693, 0.1111111111111111},
      {300.0, 0.0, 3.0, 3.0, 0.0, 0.0, 0.0, 2.1666666666666665, 650.0, 900.0, 10.0, 1.0, 2.1866666666666665, 900.0,
       1.0, 0.0, 0.0, 1.0, 1.0}}},
};

TEST_F(HoldingsPageTest, ValuesEachHoldingAndTheTotalsAsTheGoldenFigures) {
  for (const GoldenCase& c : kGoldenCases) {
    SCOPED_TRACE(c.name);
    ReplaceHoldings(c.holdings);
    HoldingsPage page(host);
    // The quotes go in before the reload, because the window picks its pricer when it queries.
    for (size_t i = 0; i < c.holdings.size(); ++i) page.data->quotes[c.holdings[i].id] = c.quotes[i];
    page.Reload();
    ASSERT_EQ(page.Table().GetColCount(), 22u);
    ASSERT_EQ(page.Table().GetRowCount(), c.rows.size());
    for (uint32_t row = 0; row < c.rows.size(); ++row) {
      SCOPED_TRACE(row);
      // Columns 0 to 2 hold the id, code and name texts or the reserved column and are checked
      // apart. The golden rows begin at column 3, hence the offset below.
      for (uint32_t col = 3; col < 22; ++col) {
        SCOPED_TRACE(col);
        const double expected = c.rows[row][col - 3];
        const double cell = page.Cell(col, row);
        // A NaN has to meet the table's marker for no value, since EXPECT_NEAR fails on NaN. Other
        // figures get a tolerance relative to their size, at least 1e-9: for 6701.21 it is about
        // 6.7e-6. That absorbs sums taken in another order, such as 149.99999999999991 against
        // 150.
        if (std::isnan(expected))
          EXPECT_TRUE(Qn::Core::IsNoValue(cell)) << cell;
        else
          EXPECT_NEAR(cell, expected, 1e-9 * std::max(1.0, std::fabs(expected)));
      }
    }
    // Stops before the totals row, which stands for no security and has its texts checked below.
    for (size_t i = 0; i < c.holdings.size(); ++i) {
      int32_t id = 0;
      page.Table().GetCell(UI::kSecurityIdCol, static_cast<uint32_t>(i), id);
      EXPECT_EQ(id, c.holdings[i].id);
      CString code;
      GetSecurityCode(id, code);
      EXPECT_EQ(page.Text(UI::kCodeCol, static_cast<uint32_t>(i)), code);
    }
    const auto totals = static_cast<uint32_t>(c.holdings.size());
    EXPECT_EQ(page.Text(UI::kNameCol, totals).Str(), u"持股合计");
    EXPECT_EQ(page.Text(UI::kCodeCol, totals).Str(), u"");
  }
}

TEST_F(HoldingsPageTest, FractionalSharesKeepTheirDecimalsAndTheFeeIsAskedAtTheDilutedCost) {
  // Average and diluted cost differ on purpose, 2.0 against 1.9, so the recorded fee call shows
  // which one was used.
  ReplaceHoldings({{kIds[0], 1000.55, 2.0, 1.9, 0}});
  HoldingsPage page(host);
  page.data->quotes[kIds[0]] = {2.2, 2.1, 9.0};
  page.Reload();
  EXPECT_EQ(ToUtf8(page.Text(UI::kSharesCol, 0).View()), "1,000.550");
  // 1000.55 * 2.2 = 2201.21, so the fraction of a share counts in the value and is not cut off
  // first.
  EXPECT_EQ(ToUtf8(page.Text(UI::kMarketValueCol, 0).View()), "2,201.21");
  // Compares the whole list: one holding and one reload make exactly one fee call, and the totals
  // row asks for none.
  EXPECT_EQ(page.data->feeCalls, (std::vector<std::array<double, 3>>{{static_cast<double>(kIds[0]), 1.9, 1000.55}}));
}

// The ledger's own prices: an open-end fund at its net value on both days, a
// money-market fund at 1 without a selling fee, an ETF with its charge. The
// rows come in id order.
TEST_F(HoldingsPageTest, FundsAreValuedAndChargedByTheLedgersRules) {
  constexpr int kMoneyFund = LedgerMarketWorld::kMoneyFund;
  const int etf = DemoPortfolio::kEtf;
  // No quotes are set on this page, so the ledger's own pricer is used. The money-market fund is
  // expected in row 1, which needs its id to lie between the other two.
  ReplaceHoldings({{kIds[0], 300, 1.5, 1.4, 0}, {kMoneyFund, 1000, 1.0, 0.98, 0}, {etf, 2000, 3.0, 2.9, 0}});
  HoldingsPage page(host);
  page.Reload();
  ASSERT_EQ(page.Table().GetRowCount(), 4u);
  EXPECT_EQ(page.Cell(UI::kPriceCol, 0), GetCurrentFundNav(kIds[0]));
  // With the same price on both days, the day's change and its rate come out as 0, as the next two
  // checks expect.
  EXPECT_EQ(page.Cell(UI::kPrevPriceCol, 0), page.Cell(UI::kPriceCol, 0));
  EXPECT_EQ(page.Cell(UI::kDayChangeCol, 0), 0);
  EXPECT_EQ(page.Cell(UI::kDayRateCol, 0), 0);
  // Equal to the diluted cost price, which means that no selling fee was added.
  EXPECT_EQ(page.Cell(UI::kBreakEvenCol, 0), 1.4);

  EXPECT_EQ(page.Cell(UI::kPriceCol, 1), 1);
  EXPECT_EQ(page.Cell(UI::kMarketValueCol, 1), 1000);
  EXPECT_EQ(page.Cell(UI::kBreakEvenCol, 1), 0.98);

  const double fee = CalcTradeCharge(etf, true, 2.9, 2000);
  // Without this check a charge of 0 would let the next one pass even if the page left the charge
  // out.
  EXPECT_GT(fee, 0);
  EXPECT_DOUBLE_EQ(page.Cell(UI::kBreakEvenCol, 2), fee / 2000 + 2.9);
}

TEST_F(HoldingsPageTest, TheTotalsRowStaysLastWhenSortedAndTheSortOutlivesAReload) {
  // With one holding the totals row has the same market value as the holding, so the sort meets a
  // tie. With three, the totals are larger than each holding and would come first in descending
  // order if they were sorted like a plain row.
  for (const size_t holdings : {size_t{1}, size_t{3}}) {
    SCOPED_TRACE(holdings);
    std::vector<Holding> rows;
    // Shares of 100, 200 and 300 at a price of 2 give values of 200, 400 and 600, so the order by
    // value is the order by shares and can be read from the shares column.
    for (size_t i = 0; i < holdings; ++i) rows.push_back({kIds[i], 100.0 * static_cast<double>(i + 1), 1, 1, 0});
    ReplaceHoldings(rows);
    HoldingsPage page(host);
    for (const int id : kIds) page.data->quotes[id] = {2, 2, 0};
    page.Reload();
    UI::CAdapterTab_AM& adapter = page.data->GetAdapter();
    // Sort takes the column's place in the grid, which moves with hidden and reordered columns, so
    // the table's column number is converted first.
    const int valueCol = adapter.ColIndexActualToGrid(UI::kMarketValueCol);
    // Descending comes last on purpose: it differs from the id order the rows are loaded in, so
    // the checks after the reload can tell whether the sort was applied again.
    for (const bool ascending : {true, false}) {
      adapter.Sort(valueCol, ascending);
      EXPECT_EQ(page.Text(UI::kNameCol, static_cast<uint32_t>(holdings)).Str(), u"持股合计");
    }
    page.Reload();
    EXPECT_EQ(page.Text(UI::kNameCol, static_cast<uint32_t>(holdings)).Str(), u"持股合计");
    EXPECT_EQ(page.Cell(UI::kSharesCol, 0), 100.0 * static_cast<double>(holdings)) << "still by value, descending";
    ASSERT_EQ(adapter.GetSortKeys().size(), 1u);
    EXPECT_FALSE(adapter.GetSortKeys().front().ascending);
  }
}

// The file as the page reads it when it is created, and writes it when it
// goes: the reserved column always hidden, a broken order replaced, a group
// titled over its shown columns only, and only the sort written at the end.
TEST_F(HoldingsPageTest, ThePageReadsColConfigAndWritesOnlyTheSortWhenItGoes) {
  const CString path = UI::HoldInfoColConfigPath();
  ASSERT_FALSE(path.IsEmpty());
  // Column 2, the reserved one, is left out here. The page has to hide it all the same and adds it
  // at the end of the list.
  ASSERT_TRUE(WritePrivateProfileString(u"HoldInfo", u"HideCol", u"5,6,7,14", path));
  // Column 13 is missing from the order.
  ASSERT_TRUE(WritePrivateProfileString(
      u"HoldInfo", u"OrderCol", u"0,1,2,3,4,5,6,7,8,9,10,11,12,14,15,16,17,18,19,20,21,21", path));
  // Any negative number reads as no column. -2 rather than -1 shows at the end that the page wrote
  // the key anew and did not just leave it.
  ASSERT_TRUE(WritePrivateProfileString(u"HoldInfo", u"SortCol", u"-2", path));
  ReplaceHoldings({{kIds[0], 100, 1, 1, 0}});
  {
    // The inner block matters: the sort is written when the page goes, so the file can be checked
    // only after the closing brace.
    HoldingsPage page(host);
    UI::CAdapterTab_AM& adapter = page.data->GetAdapter();
    EXPECT_EQ(adapter.GetHiddenCols(), (std::vector<int>{5, 6, 7, 14, 2}));
    page.Reload();
    // The order in the file has 22 entries, the right number, but 21 occurs twice and 13 not at
    // all. So the length alone is no proof of a usable order, and the page falls back to 0 to 21.
    std::vector<int> order(22);
    for (int i = 0; i < 22; ++i) order[i] = i;
    EXPECT_EQ(adapter.GetColOrder(), order);
    // 22 columns less the five hidden ones.
    EXPECT_EQ(adapter.GetVisibleColCount(), 17);
    std::vector<std::u16string> groups;
    // Each group is written as title@first+count, in grid positions among the shown columns. With
    // 2, 5, 6, 7 and 14 hidden, column 8 stands at position 4, so the average cost group over
    // columns 8 and 9 is 4+2. The realised group loses column 14 and is 9+1. The group of columns
    // 5 to 7 has nothing left to show and gets no title.
    for (const auto& cell : adapter.GetFixedRowComplexCells())
      groups.push_back(cell.title.Str() + u"@" + FormatString(u"%d+%d", cell.first, cell.count).Str());
    EXPECT_EQ(groups, (std::vector<std::u16string>{u"移动平均成本@4+2", u"摊薄成本@6+2", u"已实现盈亏@9+1",
                                                   u"浮动盈亏@10+4", u"集中度@14+3"}));
    EXPECT_EQ(adapter.GetHeaderLevelCount(), 2);
  }
  // Still without column 2, although the page had it hidden: the hidden list was not written back.
  EXPECT_EQ(ReadIni(u"HideCol", path), u"5,6,7,14");
  EXPECT_EQ(ReadIni(u"SortCol", path), u"-1") << "a negative SortCol reads as no column";
  EXPECT_EQ(ReadIni(u"SortColAsc", path), u"0");
}

TEST_F(HoldingsPageTest, RowsAndPointsAreFoundBySecurity) {
  ReplaceHoldings({{kIds[0], 100, 1, 1, 0}, {kIds[1], 200, 1, 1, 0}});
  HoldingsPage page(host);
  CQnAMWnd_HoldInfoData& data = *page.data;
  // Starts at a value other than (-1, -1), so the check below shows that a failed search
  // overwrites the point.
  CPoint point(5, 5);
  EXPECT_EQ(data.GetPointBelowSecurity(kIds[1], point), 0) << "an empty table";
  EXPECT_EQ(point, CPoint(-1, -1));
  page.Reload();
  EXPECT_EQ(data.FindSecurityRow(kIds[1]), 1);
  // The third fund is not held. The search then gives the totals row's index, not a negative
  // number, so a caller cannot take the result alone as proof that the security is in the table.
  EXPECT_EQ(data.FindSecurityRow(kIds[2]), 2) << "the totals row";
  EXPECT_EQ(data.SendMessage(UI::WM_AM_SELECT_ROW, kIds[1]), 1);
  std::vector<int> rows;
  data.GetFocusedRows(rows);
  EXPECT_EQ(rows, std::vector<int>{1});

  CPoint below;
  CPoint above;
  // The result is 1 when a point was found and 0 when not, as for the empty table above.
  ASSERT_EQ(data.GetPointBelowSecurity(kIds[1], below), 1);
  ASSERT_EQ(data.GetPointAboveSecurity(kIds[1], above), 1);
  CRect window;
  data.GetWindowRect(&window);
  // The points are in screen coordinates, like the rectangle from GetWindowRect, and lie on the
  // window's vertical centre line. Screen y grows downwards, so the point below the row has the
  // larger y.
  EXPECT_EQ(below.x, window.CenterPoint().x);
  EXPECT_EQ(above.x, below.x);
  EXPECT_GT(below.y, above.y);
  EXPECT_GT(above.y, window.top);
}

TEST_F(HoldingsPageTest, TheTimerReloadsAfterTheStoredIntervalKeptWithinItsRange) {
  LC::CAccountSettingManagerProxy settings(&Account());
  // Stored before the page exists; the interval is taken up at the reload.
  ASSERT_TRUE(settings.WriteConfigInt(1, GL::kAutoRefreshSecondsSetting.id));
  HoldingsPage page(host);
  page.Reload();
  ASSERT_TRUE(page.data->IsRefreshTimerRunning());
  const int reloads = page.data->reloads;
  // 4900 ms is well past the stored second but short of the five the page uses, and the 200 ms
  // after it bring the total to 5100.
  clock.Advance(4900);
  PumpMessages();
  EXPECT_EQ(page.data->reloads, reloads) << "1 s is read as 5 s";
  clock.Advance(200);
  PumpMessages();
  EXPECT_EQ(page.data->reloads, reloads + 1) << "10:00 on a Tuesday is trading time";

  ASSERT_TRUE(settings.WriteConfigInt(0, GL::kAutoRefreshSetting.id));
  // Switching the setting off stops the timer only when the page reloads. That reload counts too,
  // so the final figure is one from the timer and one from here.
  page.Reload();
  EXPECT_FALSE(page.data->IsRefreshTimerRunning());
  clock.Advance(300 * 1000);
  PumpMessages();
  EXPECT_EQ(page.data->reloads, reloads + 2);
}

// The full page, its chart panel below the table.
struct ChartPanel {
  // Like HoldingsPage, but with the window class that adds the splitter and the chart tabs. The
  // height can be chosen because the splitter's place depends on it.
  explicit ChartPanel(CWnd& host, int height = 500) {
    auto owned = std::make_unique<CountingHoldInfoData>();
    data = owned.get();
    page = std::make_unique<UI::CQnAMWnd_HoldInfo>(std::move(owned));
    EXPECT_TRUE(page->Create(nullptr, u"资产管理->持仓管理", kPageStyle, CRect(), &host, 3003));
    page->MoveWindow(0, 0, 1200, height);
    PumpMessages();
  }
  void Reload() {
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    PumpMessages();
  }
  // Clicks the tab as the user does.
  void SelectTab(int tab) {
    // Sends mouse messages instead of setting the selection, because a tab control does not notify
    // its parent of a selection made by TCM_SETCURSEL, and the page would not change its chart.
    UI::CQnAMWnd_TabCtrl& tabs = *page->GetTabCtrl();
    CRect item;
    ASSERT_TRUE(tabs.GetItemRect(tab, &item));
    const CPoint at = item.CenterPoint();
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    PumpMessages();
    ASSERT_EQ(tabs.GetCurSel(), tab);
  }
  // The tabs whose charts show.
  std::vector<int> Shown() const {
    std::vector<int> tabs;
    // IsWindowVisible also needs every parent to be visible, so a hidden host or page would make
    // this list empty whatever tab is selected.
    for (int tab = 0; tab < UI::kHoldingsChartTabCount; ++tab)
      if (page->GetChart(tab)->IsWindowVisible()) tabs.push_back(tab);
    return tabs;
  }
  const Qn::Core::Table_Display& BarTable(int tab) const {
    // The cast is not checked at run time, so call this only for the six bar chart tabs. The
    // history tabs and the distribution tab have other window classes.
    return static_cast<const UI::AM_BarChartWnd&>(*page->GetChart(tab)).GetTable();
  }
  const Qn::Core::Table_Display& Pie() const {
    return static_cast<const UI::CAssetDistributeWnd&>(*page->GetChart(UI::kDistributionTab)).GetTable();
  }
  // A window's rectangle in the page's client coordinates.
  CRect InPage(const CWnd& wnd) const {
    CRect rect;
    wnd.GetWindowRect(&rect);
    page->ScreenToClient(&rect);
    return rect;
  }
  std::unique_ptr<UI::CQnAMWnd_HoldInfo> page;
  CountingHoldInfoData* data = nullptr;
};

// Takes the base class, so the same helper reads the holdings table and the charts' tables. As in
// HoldingsPage::Cell, the value starts at 0 and the result of GetCell is ignored.
double CellOf(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  double value = 0;
  table.GetCell(col, row, value);
  return value;
}

CString TextOf(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  CString text;
  table.GetCell(col, row, text);
  return text;
}

using HoldingsChartPanelTest = HoldingsPageTest;

// An open-end fund worth 3000 and a listed fund worth 2000 make one fund
// slice of 5000; the stock worth 1000 is in no slice.
TEST_F(HoldingsChartPanelTest, TheDistributionShowsCashAndFundsOnly) {
  ReplaceHoldings({{kIds[0], 1000, 1, 1, 0}, {kIds[2], 1000, 1, 1, 0}, {LedgerMarketWorld::kStock, 100, 1, 1, 0}});
  // Set on the account object in memory only; nothing here writes it to the database.
  Account().GetDetails()->F_TOTALCASH = 2000;
  ChartPanel panel(host);
  panel.data->quotes = {{kIds[0], {3, 3, 0}}, {kIds[2], {2, 2, 0}}, {LedgerMarketWorld::kStock, {10, 10, 0}}};
  panel.Reload();
  panel.SelectTab(UI::kDistributionTab);
  EXPECT_EQ(panel.Shown(), std::vector<int>{UI::kDistributionTab});
  const Qn::Core::Table_Display& pie = panel.Pie();
  // Cash and funds, nothing else: the stock worth 1000 would show up as a third row or make the
  // fund slice 6000.
  ASSERT_EQ(pie.GetRowCount(), 2u);
  EXPECT_EQ(pie.GetTitle(0).Str(), u"券种");
  EXPECT_EQ(pie.GetTitle(1).Str(), u"市值");
  EXPECT_EQ(TextOf(pie, 0, 0).Str(), u"现金");
  EXPECT_EQ(CellOf(pie, 1, 0), 2000);
  EXPECT_EQ(TextOf(pie, 0, 1).Str(), u"基金");
  EXPECT_EQ(CellOf(pie, 1, 1), 5000);

  // The cash stays at 2000 and the distribution tab stays selected, so the empty holdings are the
  // only change.
  ReplaceHoldings({});
  panel.Reload();
  EXPECT_TRUE(panel.Shown().empty()) << "no holdings: no totals row, no pie even with cash";
}

// Each bar tab takes its columns of every holding in order, never the
// totals row, and keeps a missing average cost without a value.
TEST_F(HoldingsChartPanelTest, EachBarTabTakesItsColumnsOfEveryHolding) {
  ReplaceHoldings({{kIds[0], 1000, kNone, 1.5, 30}, {kIds[1], 500, 10, 9.5, -20}});
  ChartPanel panel(host);
  // The figures stay below 100000, so the charts show them unscaled and they can be compared
  // directly with the holdings table. The largest is the average cost of 500 * 10 = 5000.
  panel.data->quotes = {{kIds[0], {2, 2, 0}}, {kIds[1], {9, 9, 0}}};
  panel.Reload();
  using U = std::u16string;
  // Sources names the holdings columns behind a chart's value columns, in order. It is one shorter
  // than titles, because the chart's column 0 is the security's name.
  const struct {
    int tab;
    std::vector<U> titles;
    std::vector<uint32_t> sources;
  } cases[] = {
      {UI::kRealizedTab, {u"名称", u"已实现盈亏"}, {UI::kRealizedCol}},
      {UI::kFloatingTab, {u"名称", u"浮动盈亏"}, {UI::kFloatingCol}},
      {UI::kAvgCostPriceTab, {u"名称", u"成本价", u"市价"}, {UI::kAvgCostPriceCol, UI::kPriceCol}},
      {UI::kAvgCostTab, {u"名称", u"持仓成本", u"市值"}, {UI::kAvgCostCol, UI::kMarketValueCol}},
      {UI::kCostPriceTab, {u"名称", u"摊薄成本价", u"市价"}, {UI::kCostPriceCol, UI::kPriceCol}},
      {UI::kCostTab, {u"名称", u"摊薄成本", u"市值"}, {UI::kCostCol, UI::kMarketValueCol}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    panel.SelectTab(c.tab);
    EXPECT_EQ(panel.Shown(), std::vector<int>{c.tab});
    const Qn::Core::Table_Display& table = panel.BarTable(c.tab);
    std::vector<U> titles;
    for (uint32_t col = 0; col < table.GetColCount(); ++col) titles.push_back(table.GetTitle(col).Str());
    EXPECT_EQ(titles, c.titles);
    // Two holdings make three rows in the holdings table, so a count of 2 shows that the totals
    // row was left out.
    ASSERT_EQ(table.GetRowCount(), 2u);
    for (uint32_t row = 0; row < 2; ++row) {
      EXPECT_EQ(TextOf(table, 0, row), TextOf(panel.data->GetTable(), UI::kNameCol, row));
      for (uint32_t i = 0; i < c.sources.size(); ++i) {
        const double expected = CellOf(panel.data->GetTable(), c.sources[i], row);
        // Tested apart so that a missing figure has to arrive as missing, not as some number that
        // happens to match.
        if (Qn::Core::IsNoValue(expected))
          EXPECT_TRUE(Qn::Core::IsNoValue(CellOf(table, i + 1, row)));
        else
          EXPECT_DOUBLE_EQ(CellOf(table, i + 1, row), expected);
      }
    }
  }
  // Makes sure the branch for a missing value was really taken: if the ledger had turned the
  // missing average cost into a number, the loop above would still pass.
  EXPECT_TRUE(Qn::Core::IsNoValue(CellOf(panel.BarTable(UI::kAvgCostPriceTab), 1, 0)));
}

TEST_F(HoldingsChartPanelTest, BarValuesAreScaledToTheUnitOfTheLargest) {
  // Both bars share one unit, chosen by the larger absolute value. 100000 is still shown as it is.
  // With 250000 both are divided by 10000, so -3000 becomes -0.3 although it would need no scaling
  // by itself.
  const struct {
    double first, second;
    double shownFirst, shownSecond;
  } cases[] = {{100000, -100000, 100000, -100000}, {250000, -3000, 25, -0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ReplaceHoldings({{kIds[0], 100, 1, 1, c.first}, {kIds[1], 100, 1, 1, c.second}});
    // A new panel for each case, so no unit or table is carried over from the case before.
    ChartPanel panel(host);
    panel.data->quotes = {{kIds[0], {1, 1, 0}}, {kIds[1], {1, 1, 0}}};
    panel.Reload();
    panel.SelectTab(UI::kRealizedTab);
    const Qn::Core::Table_Display& table = panel.BarTable(UI::kRealizedTab);
    ASSERT_EQ(table.GetRowCount(), 2u);
    EXPECT_DOUBLE_EQ(CellOf(table, 1, 0), c.shownFirst);
    EXPECT_DOUBLE_EQ(CellOf(table, 1, 1), c.shownSecond);
    EXPECT_EQ(CellOf(panel.data->GetTable(), UI::kRealizedCol, 0), c.first) << "the holdings table keeps its figures";
  }
}

// The bar's position counts from the top; the layout keeps 50 pixels below
// it for the charts, and the charts fill the tab control below the tabs.
TEST_F(HoldingsChartPanelTest, TheSplitterKeepsFiftyPixelsForTheCharts) {
  ChartPanel panel(host);
  SplitterBarWnd& bar = *panel.page->GetSplitter();
  UI::CQnAMWnd_TabCtrl& tabs = *panel.page->GetTabCtrl();
  // The position is the middle of a bar 4 pixels high: the table ends at 298 and the tabs begin at
  // 302.
  EXPECT_EQ(bar.GetPosition(), 300);
  EXPECT_EQ(panel.InPage(*panel.data), CRect(0, 0, 1200, 298));
  EXPECT_EQ(panel.InPage(tabs), CRect(0, 302, 1200, 500));
  CRect item;
  tabs.GetItemRect(0, &item);
  CRect chart;
  panel.page->GetChart(UI::kAssetChangeTab)->GetWindowRect(&chart);
  tabs.ScreenToClient(&chart);
  CRect client;
  tabs.GetClientRect(&client);
  // The chart keeps 2 pixels from the left, right and bottom edges and starts 4 pixels below the
  // height of a tab label, so it cannot cover the labels.
  EXPECT_EQ(chart, CRect(2, item.Height() + 4, client.right - 2, client.bottom - 2));

  // Dragged to 20 pixels above the bottom.
  CRect barRect = panel.InPage(bar);
  const CPoint grip(600, barRect.Height() / 2);
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
  // Mouse positions are relative to the bar, so the target of 480 in the page is turned into a
  // distance from the bar's centre and added to the grip point.
  const int dy = 480 - barRect.CenterPoint().y;
  bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, grip.y + dy));
  bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x, grip.y + dy));
  PumpMessages();
  // 480 would leave only 20 pixels for the charts, so the bar stops at 500 - 50 = 450.
  EXPECT_EQ(bar.GetPosition(), 450);
  EXPECT_EQ(panel.InPage(tabs), CRect(0, 452, 1200, 500));

  panel.page->MoveWindow(0, 0, 1200, 420);
  // The limit is applied again when the page shrinks: 420 - 50 = 370. At a height of 40 the limit
  // would be negative, and the bar stays where it was.
  EXPECT_EQ(bar.GetPosition(), 370) << "a smaller page";
  panel.page->MoveWindow(0, 0, 1200, 40);
  EXPECT_EQ(bar.GetPosition(), 370) << "a page of 50 pixels or less";
}

// Tabs 0 and 1 query the history each time; without it the area is empty.
TEST_F(HoldingsChartPanelTest, ChangingTabsShowsOnlyTheSelectedChart) {
  ReplaceHoldings({{kIds[0], 100, 1, 1, 5}});
  ChartPanel panel(host);
  panel.Reload();
  // No tab has been clicked yet: the asset chart is the one shown at the start.
  EXPECT_EQ(panel.Shown(), std::vector<int>{UI::kAssetChangeTab});
  auto& assets = static_cast<UI::CLineChartWnd&>(*panel.page->GetChart(UI::kAssetChangeTab));
  EXPECT_GT(assets.GetChart().Source().Count(), 0);
  panel.SelectTab(UI::kRealizedTab);
  EXPECT_EQ(panel.Shown(), std::vector<int>{UI::kRealizedTab});
  panel.SelectTab(UI::kAssetChangeTab);
  EXPECT_EQ(panel.Shown(), std::vector<int>{UI::kAssetChangeTab});

  // Taking the history table away makes the next query fail. The asset tab, which had a chart a
  // moment ago, then shows nothing either, so it does not fall back on its earlier data.
  ASSERT_EQ(CDBConnection::Execute(u"drop table " + Account().GetDetails()->GetHisOutlineTableName()), 1);
  panel.SelectTab(UI::kProfitChangeTab);
  EXPECT_TRUE(panel.Shown().empty());
  panel.SelectTab(UI::kAssetChangeTab);
  EXPECT_TRUE(panel.Shown().empty());
}

// The table's own timer reloads it; the charts keep the last reload's copy.
TEST_F(HoldingsChartPanelTest, TheAutoRefreshLeavesTheChartsAsTheyWere) {
  LC::CAccountSettingManagerProxy settings(&Account());
  ASSERT_TRUE(settings.WriteConfigInt(5, GL::kAutoRefreshSecondsSetting.id));
  ReplaceHoldings({{kIds[0], 100, 1, 1, 7}});
  ChartPanel panel(host);
  // The second fund has a quote from the start, though it is not held yet. The timer's reload will
  // ask for its price, and the lookup throws for an id without one.
  panel.data->quotes = {{kIds[0], {1, 1, 0}}, {kIds[1], {1, 1, 0}}};
  panel.Reload();
  panel.SelectTab(UI::kRealizedTab);
  ASSERT_TRUE(panel.data->IsRefreshTimerRunning());
  // Changes the ledger behind the page's back; the page learns of it only through its next query.
  ReplaceHoldings({{kIds[0], 100, 1, 1, 7}, {kIds[1], 100, 1, 1, 9}});
  const int reloads = panel.data->reloads;
  clock.Advance(5100);
  PumpMessages();
  ASSERT_EQ(panel.data->reloads, reloads + 1);
  EXPECT_EQ(panel.data->GetTable().GetRowCount(), 3u);
  // Changing to another tab makes its chart fill afresh, so a single row shows that it draws from
  // the stored copy and not from the holdings table, which has the new fund by now.
  panel.SelectTab(UI::kFloatingTab);
  EXPECT_EQ(panel.BarTable(UI::kFloatingTab).GetRowCount(), 1u) << "drawn from the last reload's copy";
  // Takes a new copy for the charts and redraws the selected one, with no change of tab.
  panel.page->RefreshAll();
  EXPECT_EQ(panel.BarTable(UI::kFloatingTab).GetRowCount(), 2u);
}

// Pages without a ledger on the real clock, so that a dialog can be
// scripted, with the portfolio folder of the test program's home.
class HoldingsSettingsTest : public ::testing::Test {
 protected:
  HoldingsSettingsTest() {
    // Comes first, because the portfolio folder looked up on the next line lies in the home it
    // sets up.
    EngineHome();
    std::filesystem::create_directories(ToLinuxPath(GetAssetDirPath().View()));
    RemoveFile(UI::HoldInfoColConfigPath());
  }
  // The pages are locals of the test body, so they have already written their sort when this runs,
  // and the file does not reach the next test.
  ~HoldingsSettingsTest() override { RemoveFile(UI::HoldInfoColConfigPath()); }
  RecordingWnd host;
};

TEST_F(HoldingsSettingsTest, DisplaySettingsHideAGroupKeepItInTheFileAndDropAReloadMeanwhile) {
  HoldingsPage page(host);
  page.Reload();
  const int reloads = page.data->reloads;
  const auto list = [](HWND dialog) { return ::GetDlgItem(dialog, UI::DLG::CAM_SelectColItems::kListId); };
  // The script has to be ready before the settings message is sent, because that call returns only
  // when the dialog is closed. Its first step asks for a reload while the dialog is open, then
  // selects an entry and presses space to toggle it; its second step presses OK.
  dialogtest::DialogScript script(
      {[&](HWND dialog) {
         page.data->SendMessage(UI::WM_AM_PAGE_SHOW);
         ::SendMessage(list(dialog), LB_SETCURSEL, 4, 0);  // 最近交易日
         ::SendMessage(list(dialog), WM_KEYDOWN, VK_SPACE, 0);
       },
       [](HWND dialog) { dialogtest::ClickControl(dialog, UI::DLG::CAM_SelectColItems::kOkId); }});
  EXPECT_EQ(page.data->SendMessage(UI::WM_AM_DISPLAY_SETTINGS), 1);
  EXPECT_TRUE(script.Finished());
  // Checked before the messages are pumped. After the pump there is exactly one more reload, not
  // two.
  EXPECT_EQ(page.data->reloads, reloads) << "the reload asked for meanwhile is dropped";
  PumpMessages();
  EXPECT_EQ(page.data->reloads, reloads + 1);
  // 22 columns less the group's columns 5, 6 and 7 and the reserved column 2.
  EXPECT_EQ(page.data->GetAdapter().GetVisibleColCount(), 18);

  const CString path = UI::HoldInfoColConfigPath();
  // The first page is still alive here, so these keys were written by the settings command and not
  // when a page went.
  EXPECT_EQ(ReadIni(u"HideCol", path), u"5,6,7,2");
  // The reserved column 2 has moved to the end of the order; the others keep their places.
  EXPECT_EQ(ReadIni(u"OrderCol", path), u"0,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,2");
  HoldingsPage next(host);
  EXPECT_EQ(next.data->GetAdapter().GetHiddenCols(), (std::vector<int>{5, 6, 7, 2}));
}

// Ticks at fixed local times, without an account.
TEST(HoldingsTimerTest, ATickReloadsOnlyInTradingTime) {
  RecordingWnd host;
  // SYSTEMTIME lists year, month, day of the week, day, hour, minute, second and milliseconds, so
  // {2025, 1, 0, 5, ...} is Sunday 5 January. 09:15:00 already counts as trading time and 16:30:01
  // no longer does. Timer 5 is the refresh timer.
  const struct {
    const char* name;
    SYSTEMTIME at;
    UINT_PTR timer;
    bool reloads;
  } cases[] = {
      {"Sunday", {2025, 1, 0, 5, 10, 0, 0, 0}, 5, false},
      {"Monday 09:15:00", {2025, 1, 1, 6, 9, 15, 0, 0}, 5, true},
      {"Monday 16:30:01", {2025, 1, 1, 6, 16, 30, 1, 0}, 5, false},
      {"another timer", {2025, 1, 1, 6, 10, 0, 0, 0}, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the page, so the page is created and destroyed under the simulated time.
    SimulatedClock clock(c.at);
    HoldingsPage page(host);
    page.data->SendMessage(WM_TIMER, c.timer);
    PumpMessages();
    EXPECT_EQ(page.data->reloads, c.reloads ? 1 : 0);
  }
  // The Monday time that did reload above, so hiding the page is the only reason left for no
  // reload.
  SimulatedClock clock(cases[1].at);
  HoldingsPage hidden(host);
  hidden.page->ShowWindow(SW_HIDE);
  hidden.data->SendMessage(WM_TIMER, 5);
  PumpMessages();
  EXPECT_EQ(hidden.data->reloads, 0) << "a hidden page";
}

// The file alone, on a bare adapter.
TEST(HoldInfoColConfigTest, ReadsAndWritesTheFourKeys) {
  TempFolder folder;
  const CString path = FromUtf8(folder.Linux("ColConfig.ini"));
  struct Case {
    const char* name;
    const char16_t* file;
    std::vector<int> hidden;
    std::vector<int> order;
    int sortCol;
    bool ascending;
  };
  // The keys are read in the order HideCol, OrderCol, SortCol. An empty HideCol or OrderCol clears
  // its own list and ends the reading, so what follows keeps the adapter's earlier setting: {9, 9}
  // for the order and 7, ascending, for the sort. A missing file acts like an empty HideCol. A
  // missing SortColAsc reads as descending.
  const Case cases[] = {
      {"all four", u"HideCol=5,6,7\r\nOrderCol=1,0\r\nSortCol=12\r\nSortColAsc=1\r\n", {5, 6, 7}, {1, 0}, 12, true},
      {"commas trimmed, no number read as 0", u"HideCol=,2,x,17,\r\nOrderCol=3\r\nSortCol=9\r\n", {2, 0, 17}, {3}, 9,
       false},
      {"empty HideCol: order and sort kept", u"HideCol=\r\nOrderCol=1,0\r\nSortCol=12\r\n", {}, {9, 9}, 7, true},
      {"empty OrderCol: sort kept", u"HideCol=4\r\nOrderCol=\r\nSortCol=12\r\n", {4}, {}, 7, true},
      // SortCol 0 used to read as no column, so a sort by the code did not
      // come back.
      {"SortCol 0 is the code", u"HideCol=4\r\nOrderCol=0\r\nSortCol=0\r\nSortColAsc=1\r\n", {4}, {0}, 0, true},
      {"a negative SortCol is no column", u"HideCol=4\r\nOrderCol=0\r\nSortCol=-1\r\n", {4}, {0}, -1, false},
      {"no SortCol is no column", u"HideCol=4\r\nOrderCol=0\r\nSortColAsc=1\r\n", {4}, {0}, -1, true},
      {"no file", nullptr, {}, {9, 9}, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed in each round, so the case without a file does not read the one written for the case
    // before.
    RemoveFile(path);
    if (c.file) folder.WriteFile("ColConfig.ini", Utf16File(std::u16string(u"[HoldInfo]\r\n") + c.file));
    UI::CAdapterTab_AM adapter;
    // Starting values that no file in the table contains, so a result shows whether it was read or
    // left alone.
    adapter.SetHiddenCols({8});
    adapter.SetColOrder({9, 9});
    adapter.SetSortRule(7, true);
    UI::ReadHoldInfoColConfig(adapter, path);
    EXPECT_EQ(adapter.GetHiddenCols(), c.hidden);
    EXPECT_EQ(adapter.GetColOrder(), c.order);
    ASSERT_EQ(adapter.GetSortKeys().size(), 1u);
    EXPECT_EQ(adapter.GetSortKeys().front().col, c.sortCol);
    EXPECT_EQ(adapter.GetSortKeys().front().ascending, c.ascending);
  }

  RemoveFile(path);
  UI::CAdapterTab_AM adapter;
  adapter.SetHiddenCols({2, 14, 17});
  adapter.SetColOrder({0, 1, 2});
  // False writes all four keys, true only the two for the sort. The file does not exist at this
  // point and is created by the call.
  UI::WriteHoldInfoColConfig(adapter, path, false);
  EXPECT_EQ(ReadIni(u"HideCol", path), u"2,14,17");
  EXPECT_EQ(ReadIni(u"OrderCol", path), u"0,1,2");
  // It was 4, which reads back as a sort by 日涨跌.
  EXPECT_EQ(ReadIni(u"SortCol", path), u"-1") << "no sort rule";
  EXPECT_EQ(ReadIni(u"SortColAsc", path), u"0");
  // The adapter now hides nothing, but the file must still list 2, 14 and 17 after the sort-only
  // write. The full write further down then clears the key.
  adapter.SetHiddenCols({});
  adapter.SetSortRule(12, true);
  UI::WriteHoldInfoColConfig(adapter, path, true);
  EXPECT_EQ(ReadIni(u"HideCol", path), u"2,14,17") << "only the sort";
  EXPECT_EQ(ReadIni(u"SortCol", path), u"12");
  EXPECT_EQ(ReadIni(u"SortColAsc", path), u"1");
  UI::WriteHoldInfoColConfig(adapter, path, false);
  EXPECT_EQ(ReadIni(u"HideCol", path), u"");
  UI::WriteHoldInfoColConfig(adapter, u"", false);
}

// A page sorted by the code came back unsorted, and a page never sorted came
// back sorted by 日涨跌 (column 4): each sort written comes back as it was.
TEST(HoldInfoColConfigTest, TheSortComesBackAsWritten) {
  TempFolder folder;
  const CString path = FromUtf8(folder.Linux("ColConfig.ini"));
  const struct {
    const char* name;
    bool sorted;
    int col;
    bool ascending;
  } cases[] = {{"never sorted", false, -1, false},
               {"by the code", true, UI::kCodeCol, true},
               {"by the day's change, descending", true, UI::kDayChangeCol, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemoveFile(path);
    UI::CAdapterTab_AM written;
    // Both lists need at least one entry: reading ends at an empty HideCol or OrderCol, and the
    // sort would then not be read at all.
    written.SetHiddenCols({2});
    written.SetColOrder({0, 1, 2});
    if (c.sorted) written.SetSortRule(c.col, c.ascending);
    UI::WriteHoldInfoColConfig(written, path, false);
    // A fresh adapter, so the sort found in it can only come from the file.
    UI::CAdapterTab_AM read;
    UI::ReadHoldInfoColConfig(read, path);
    // Even a page that was not sorted reads back with one sort key, whose column is -1. Code that
    // looks for a sort has to check the column, not just whether a key is there.
    ASSERT_EQ(read.GetSortKeys().size(), 1u);
    EXPECT_EQ(read.GetSortKeys().front().col, c.col);
    EXPECT_EQ(read.GetSortKeys().front().ascending, c.ascending);
  }
}

}  // namespace holdingspage
}  // namespace Qn::AM::Testing
