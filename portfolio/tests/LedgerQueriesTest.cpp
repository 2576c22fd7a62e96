// The ledger queries and the date series built from them. The queries run on
// the seeded demo ledger; the series run on a fresh account whose cash,
// asset-state and history-outline tables a case fills row by row, beside the
// demo's market data (server date Monday 2025-01-06, its calendar ending on
// 2024-12-31, so 2024-12-28 is a Saturday without trading).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "driver/tables/Table_Display.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/AccountStateQueries.h"
#include "portfolio/app/queries/CHisSerialDataProvider.h"
#include "portfolio/app/queries/LedgerEventQueries.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::OpFn::LedgerQueriesTest {
namespace {

using LC::CAssetAccount;
using Series = std::vector<std::pair<int32_t, double>>;

// Which of an account's tables a test row goes into.
enum class Book { kCash, kState, kOutline, kTrade };

// One stored record: for cash the type and amount, for a state record the
// event type and F_PROFIT, for an outline snapshot the total cash (amount),
// stock value and shares (type), for a trade its type and price.
struct LedgerRow {
  Book book;
  const char16_t* stamp;
  int type;
  double amount;
  double stockValue = 0;
};

void Enter(const CAssetAccount& account, const LedgerRow& row) {
  CString table;
  CString sql;
  switch (row.book) {
    case Book::kCash:
      table = account.GetEventTableName(0);
      sql.Format(u"insert into %s (F_DATE,F_TYPE,F_SUM,F_REMARK) values (CDate('%s'),%d,%.2f,'')", table,
                 CString(row.stamp), row.type, row.amount);
      break;
    case Book::kState:
      table = account.GetEventTableName(CAssetAccount::kAssetStateEventCode);
      sql.Format(u"insert into %s (F_DATE,F_TYPE,F_PROFIT) values (CDate('%s'),%d,%.2f)", table, CString(row.stamp),
                 row.type, row.amount);
      break;
    case Book::kOutline:
      table = account.GetDetails()->GetHisOutlineTableName();
      sql.Format(
          u"insert into %s (F_DATE,F_TOTALCASH,F_STOCKVALUE,F_ASSETSHARES) values (CDate('%s'),%.2f,%.2f,%d)",
          table, CString(row.stamp), row.amount, row.stockValue, row.type);
      break;
    case Book::kTrade:
      table = account.GetEventTableName(CAssetAccount::kTradeEventCode);
      sql.Format(
          u"insert into %s (F_DATE,F_ID,F_TYPE,F_PRICE,F_VOLUME,F_CHARGE,F_REMARK) "
          u"values (CDate('%s'),1000001,%d,%.2f,100,5,'')",
          table, CString(row.stamp), row.type, row.amount);
      break;
  }
  ASSERT_EQ(CDBConnection::Execute(sql), 1) << ToUtf8(sql.View());
}

std::vector<std::string> Names(const CQnAMRecordSet& result) {
  std::vector<std::string> names;
  for (int i = 0; i < result.GetNames().GetSize(); ++i) names.push_back(ToUtf8(result.GetNames()[i].View()));
  return names;
}

// The column's cells, of the rows whose date starts with the prefix.
std::vector<std::string> Column(const CQnAMRecordSet& result, const char16_t* name, const char16_t* datePrefix = u"") {
  std::vector<std::string> cells;
  for (int row = 0; row < result.GetRowCount(); ++row)
    if (result.GetValue(u"F_DATE", row).Find(datePrefix) == 0)
      cells.push_back(ToUtf8(result.GetValue(name, row).View()));
  return cells;
}

Series Rows(const Qn::Core::Table& table) {
  Series rows;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t date = 0;
    double value = 0;
    table.GetCell(0, row, date);
    table.GetCell(1, row, value);
    rows.emplace_back(date, value);
  }
  return rows;
}

// ---- The queries on the demo ledger ----

using QueriesTest = Testing::DemoPortfolioTest;

struct QueryCase {
  const char* name;
  std::function<std::unique_ptr<CBasicQuery>()> make;
  std::vector<std::string> columns;
  // Interest rows depend on the benchmark rates loaded when the demo was
  // seeded, so only the entries' own records are counted on.
  bool demoHasRows;
};

std::vector<QueryCase> QueryCases() {
  return {
      {"cash", [] { return std::make_unique<CCashInOutInfoQuery>(); },
       {"F_DATE", "F_TYPE", "F_CHANGEDCASH", "F_REMARK"}, true},
      {"bonus", [] { return std::make_unique<CBonusInfoQuery>(); },
       {"F_DATE", "F_TYPE", "F_ID", "F_REGISTER_DATE", "F_OLD_SHARES", "F_SHARES", "F_CASHS", "F_REMARK"}, false},
      {"rights", [] { return std::make_unique<CRightInfoQuery>(); },
       {"F_DATE", "F_TYPE", "F_ID", "F_REGISTER_DATE", "F_OLD_SHARES", "F_COUND_SHARES", "F_REAL_SHARES", "F_PRICE",
        "F_REMARK"},
       false},
      {"nav", [] { return std::make_unique<CHisNAVQuery>(nullptr, 20240101, 20241231); },
       {"F_DATE", "F_TOTALCASH", "F_STOCKVALUE", "F_ASSETSHARES"}, true},
      {"history value", [] { return std::make_unique<CHistoryValueQuery>(); },
       {"F_DATE", "F_TOTALCASH", "F_STOCKVALUE"}, true},
      {"holdings", [] { return std::make_unique<CHoldInfoQuery>(); },
       {"F_SECURITIES_ID", "F_NUMBER", "F_AVERAGE_BUY_PRICE", "F_COST_PRICE", "F_HIS_PROFIT"}, true},
      {"interest", [] { return std::make_unique<CInterestInfoQuery>(); },
       {"F_DATE", "F_TYPE", "F_CASH", "F_INTEREST", "F_REMARK"}, false},
      {"interest to cash", [] { return std::make_unique<CInterestToCashInfoQuery>(); },
       {"F_DATE", "F_TYPE", "F_INTEREST"}, false},
      {"trades", [] { return std::make_unique<CStockTradeInfoQuery>(); },
       {"F_DATE", "F_TYPE", "F_ID", "F_PRICE", "F_VOLUME", "F_COST", "F_CHARGE", "F_CUREARN", "F_USEABLE_CASH",
        "F_REMARK"},
       true},
  };
}

TEST_F(QueriesTest, EveryQueryRunsAndGivesItsColumns) {
  for (const QueryCase& c : QueryCases()) {
    SCOPED_TRACE(c.name);
    CQnAMRecordSet result;
    EXPECT_NE(c.make()->Query(result), 0);
    EXPECT_EQ(Names(result), c.columns);
    if (c.demoHasRows) {
      EXPECT_GT(result.GetRowCount(), 0);
    }
  }
}

TEST_F(QueriesTest, WithoutAnAccountNothingRuns) {
  CLoginSession::GetInstance()->Logout();
  for (const QueryCase& c : QueryCases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CBasicQuery> query = c.make();
    EXPECT_TRUE(query->GetSQL().IsEmpty());
    CQnAMRecordSet result;
    EXPECT_EQ(query->Query(result), 0);
    EXPECT_EQ(result.GetColCount(), 0);
  }
  Qn::Core::Table_Display table;
  EXPECT_FALSE(CHisSerialDataProvider::GetNAVSeries(table, 20240101, 20241231));
}

// Two trades of one second: the old code stored the second trade's row a
// second later while both state records went to the shared second, the
// later replacing the earlier, and the page joined on the exact second, so
// the moved trade dropped out. Such stored rows still list every trade; the
// moved one has no figures of its own.
TEST_F(QueriesTest, ATradeWithoutItsStateRecordIsListedWithoutItsFigures) {
  Enter(Account(), {Book::kTrade, u"2020-01-02 10:00:00", 2, 9.5});
  Enter(Account(), {Book::kTrade, u"2020-01-02 10:00:01", 2, 9.75});
  Enter(Account(), {Book::kState, u"2020-01-02 10:00:00", 2, 0});
  CQnAMRecordSet result;
  ASSERT_NE(CStockTradeInfoQuery().Query(result), 0);
  EXPECT_EQ(Column(result, u"F_DATE", u"2020-").size(), 2u);
  const std::vector<std::string> prices = Column(result, u"F_PRICE", u"2020-");
  ASSERT_EQ(prices.size(), 2u);
  EXPECT_EQ(std::stod(prices[0]), 9.75);
  EXPECT_EQ(std::stod(prices[1]), 9.5);
  const std::vector<std::string> profits = Column(result, u"F_CUREARN", u"2020-");
  EXPECT_EQ(profits, (std::vector<std::string>{"", "0"}));
  // Newest first.
  const std::vector<std::string> dates = Column(result, u"F_DATE");
  EXPECT_TRUE(std::is_sorted(dates.rbegin(), dates.rend()));
}

// The demo's own records are all later than 2020.
TEST_F(QueriesTest, SettlementsWithoutAnAmountAreLeftOut) {
  for (const LedgerRow& row : {LedgerRow{Book::kState, u"2020-01-03 00:00:00", 25, 0},
                               LedgerRow{Book::kState, u"2020-01-02 00:00:00", 25, 2.5},
                               LedgerRow{Book::kState, u"2020-01-02 00:00:01", 24, 1}})
    Enter(Account(), row);
  CQnAMRecordSet result;
  ASSERT_NE(CInterestToCashInfoQuery().Query(result), 0);
  EXPECT_EQ(Column(result, u"F_DATE", u"2020-"), std::vector<std::string>{"2020-01-02 00:00:00"});
  EXPECT_EQ(Column(result, u"F_INTEREST", u"2020-"), std::vector<std::string>{"2.5"});
  ASSERT_NE(CInterestInfoQuery().Query(result), 0);
  EXPECT_EQ(Column(result, u"F_DATE", u"2020-"),
            (std::vector<std::string>{"2020-01-02 00:00:00", "2020-01-02 00:00:01", "2020-01-03 00:00:00"}));
}

// A one-day period covers the whole day, and the rows come oldest first
// whatever order they were stored in: the NAV growth takes the first row as
// its base.
TEST_F(QueriesTest, TheNavSeriesCoversTheDayInDateOrder) {
  for (const LedgerRow& row : {LedgerRow{Book::kOutline, u"2020-03-02 23:59:59", 3, 300, 30},
                               LedgerRow{Book::kOutline, u"2020-03-03 00:00:00", 4, 400},
                               LedgerRow{Book::kOutline, u"2020-03-02 00:00:00", 2, 200, 20},
                               LedgerRow{Book::kOutline, u"2020-03-01 23:59:59", 1, 100}})
    Enter(Account(), row);
  Qn::Core::Table_Display table;
  ASSERT_TRUE(CHisSerialDataProvider::GetNAVSeries(table, 20200302, 20200302));
  ASSERT_EQ(table.GetColCount(), 3u);
  EXPECT_EQ(table.GetColType(0), Qn::Core::dtype_val_string);
  EXPECT_EQ(ToUtf8(table.GetTitle(0).View()), "日期");
  EXPECT_EQ(ToUtf8(table.GetTitle(1).View()), "总资产");
  EXPECT_EQ(ToUtf8(table.GetTitle(2).View()), "总份额");
  std::vector<std::tuple<std::string, double, double>> rows;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    CString date;
    double assets = 0, shares = 0;
    table.GetCell(0, row, date);
    table.GetCell(1, row, assets);
    table.GetCell(2, row, shares);
    rows.emplace_back(ToUtf8(date.View()), assets, shares);
  }
  EXPECT_EQ(rows, (std::vector<std::tuple<std::string, double, double>>{{"2020-03-02", 220, 2},
                                                                         {"2020-03-02", 330, 3}}));
}

// ---- The series on a fresh account ----

class HisSeriesTest : public Testing::LedgerMarketAccountTest {
 protected:
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_TRUE(account.CheckLoad());
    // Today's row of the market value series: this cash, no holdings.
    account.GetDetails()->F_TOTALCASH = 650;
  }
  CAssetAccount account{Testing::kAccountName};
};

enum class Kind { kNetCashIn, kInterest, kAccumulated, kMarketValue, kProfit };

struct SeriesCase {
  const char* name;
  std::vector<LedgerRow> rows;
  Kind kind;
  bool ok;
  Series expected;
  const char* title = "";
};

bool Build(CAssetAccount& account, Kind kind, Qn::Core::Table_Display& table) {
  CHisSerialDataProvider provider(&account);
  switch (kind) {
    case Kind::kNetCashIn: return provider.GetNetCashInSeries(table);
    case Kind::kInterest: return provider.GetInterestSeries(table);
    case Kind::kAccumulated: return provider.GetAccumulatedFundSeries(table);
    case Kind::kMarketValue: return provider.GetMarketValueSeries(table);
    case Kind::kProfit: return provider.GetProfitSeries(table);
  }
  return false;
}

constexpr int kIn = 0, kOut = 1, kCalc = 24, kSettle = 25;

// Snapshots of the last year: a Saturday, two of one day, one older than a
// year; their values are total cash plus stock value.
const std::vector<LedgerRow> kOutline = {
    {Book::kOutline, u"2023-12-01 15:00:00", 0, 7},       {Book::kOutline, u"2024-12-27 15:00:00", 0, 100, 200},
    {Book::kOutline, u"2024-12-28 15:00:00", 0, 999},     {Book::kOutline, u"2024-12-30 10:00:00", 0, 400},
    {Book::kOutline, u"2024-12-30 15:00:00", 0, 400, 100},
};

std::vector<LedgerRow> Join(std::vector<LedgerRow> rows, const std::vector<LedgerRow>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

TEST_F(HisSeriesTest, SeriesFollowTheRecords) {
  const std::vector<LedgerRow> noCash = {{Book::kState, u"2024-12-03 09:00:00", kSettle, 5}};
  const SeriesCase cases[] = {
      {"a deposit and a withdrawal on one day close the day",
       {{Book::kCash, u"2024-12-02 10:00:00", kIn, 1000},
        {Book::kCash, u"2024-12-02 11:00:00", kOut, 300},
        {Book::kCash, u"2024-12-03 09:00:00", kIn, 50}},
       Kind::kNetCashIn, true, {{20241202, 700}, {20241203, 750}}, "累计净转入金额"},
      {"two settlements on one day are two rows; no amount and calculations are left out",
       {{Book::kState, u"2024-12-20 09:00:00", kSettle, 3},
        {Book::kState, u"2024-12-20 10:00:00", kSettle, 4},
        {Book::kState, u"2024-12-21 09:00:00", kSettle, 0},
        {Book::kState, u"2024-12-21 10:00:00", kCalc, 9}},
       Kind::kInterest, true, {{20241220, 3}, {20241220, 7}}, "结息金额"},
      {"no settlements: an empty interest series", {}, Kind::kInterest, true, {}, "结息金额"},
      {"cash and interest on one date make one row",
       {{Book::kCash, u"2024-12-02 10:00:00", kIn, 1000},
        {Book::kState, u"2024-12-02 15:00:00", kSettle, 5},
        {Book::kCash, u"2024-12-05 10:00:00", kIn, 100}},
       Kind::kAccumulated, true, {{20241202, 1005}, {20241205, 1105}}, "累计资金"},
      {"differing dates hold the other series' latest value",
       {{Book::kCash, u"2024-12-02 10:00:00", kIn, 1000},
        {Book::kState, u"2024-12-03 15:00:00", kSettle, 5},
        {Book::kCash, u"2024-12-04 10:00:00", kOut, 200}},
       Kind::kAccumulated, true, {{20241202, 1000}, {20241203, 1005}, {20241204, 805}}, "累计资金"},
      {"no settled interest: the net cash-in series, titles too",
       {{Book::kCash, u"2024-12-02 10:00:00", kIn, 1000}, {Book::kState, u"2024-12-03 15:00:00", kSettle, 0}},
       Kind::kAccumulated, true, {{20241202, 1000}}, "累计净转入金额"},
      // The day after the server date used to mark a used-up series; a
      // later record then never became the smallest date and the merge ran on.
      {"a cash record after tomorrow still ends the merge",
       {{Book::kCash, u"2024-12-02 10:00:00", kIn, 1000},
        {Book::kState, u"2024-12-03 15:00:00", kSettle, 5},
        {Book::kCash, u"2025-02-03 10:00:00", kIn, 100}},
       Kind::kAccumulated, true, {{20241202, 1000}, {20241203, 1005}, {20250203, 1105}}, "累计资金"},
      {"no cash records: no net cash-in", noCash, Kind::kNetCashIn, false, {}},
      {"no cash records: no accumulated funds", noCash, Kind::kAccumulated, false, {}},
      // The profit answered false without cash records, with the market value
      // left in the table, which the holdings page showed as the profit.
      {"no cash records: nothing paid in, the profit is the market value", Join(noCash, kOutline), Kind::kProfit,
       true, {{20241227, 300}, {20241230, 500}, {20250106, 650}}, "历史总市值"},
      {"non-trading days and old rows dropped, the day's last kept, today appended", kOutline, Kind::kMarketValue,
       true, {{20241227, 300}, {20241230, 500}, {20250106, 650}}, "历史总市值"},
      {"profit: before the first cash record the market value itself",
       Join({{Book::kCash, u"2024-12-30 09:00:00", kIn, 400}}, kOutline), Kind::kProfit, true,
       {{20241227, 300}, {20241230, 100}, {20250106, 250}}, "历史总市值"},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const CString& table : {account.GetEventTableName(0), account.GetEventTableName(40),
                                 account.GetDetails()->GetHisOutlineTableName()}) {
      CString statement;
      statement.Format(u"delete from %s", table);
      ASSERT_EQ(CDBConnection::Execute(statement), 1);
    }
    for (const LedgerRow& row : c.rows) Enter(account, row);
    Qn::Core::Table_Display table;
    ASSERT_EQ(Build(account, c.kind, table), c.ok);
    if (!c.ok) {
      EXPECT_EQ(table.GetRowCount(), 0u) << "a series that fails has no rows";
      continue;
    }
    EXPECT_EQ(Rows(table), c.expected);
    EXPECT_EQ(ToUtf8(table.GetTitle(0).View()), "日期");
    EXPECT_EQ(ToUtf8(table.GetTitle(1).View()), c.title);
  }
}

// A failed cash query is no profit: the market value must not stand in the
// table for it.
TEST_F(HisSeriesTest, AFailedCashQueryLeavesNoProfit) {
  for (const LedgerRow& row : kOutline) Enter(account, row);
  CString statement;
  statement.Format(u"drop table %s", account.GetEventTableName(0));
  ASSERT_EQ(CDBConnection::Execute(statement), 1);
  Qn::Core::Table_Display table;
  EXPECT_FALSE(CHisSerialDataProvider(&account).GetProfitSeries(table));
  EXPECT_EQ(table.GetRowCount(), 0u);
}

}  // namespace
}  // namespace Qn::AM::OpFn::LedgerQueriesTest
