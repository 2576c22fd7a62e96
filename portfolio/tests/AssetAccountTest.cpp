// The loaded account and its details on a real ledger database: the loads
// and their logged failures, the event-table map, snapshots, the cash and
// holding operations, the stores (all-or-nothing holdings, reported failures)
// and, on the demo's data layer, the fund trade mode and the valuation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/securities/SecurityTrade.h"
#include "driver/tests/LogMessages.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::AssetAccountTest {
namespace {

using LC::CAssetAccount;
using LC::CAssetDetails;
using LC::CCashInOutEvent;
using LC::CInvestItemRow;

// Reads the account's row afresh from the database, so a test compares with what is stored and not
// with what a CAssetAccount holds in memory. The result of Select is dropped, so a failed read
// would show up as a mismatch in the caller's expectations.
GL::CSysAccountTabRec AccountRow() {
  GL::CSysAccountTabRec rec;
  GL::CSysAccountTab().Select(Testing::kAccountName, rec);
  return rec;
}

// Reads a holdings table by its name, past the details object. The name has to be fetched while
// the account still has its details.
std::vector<CInvestItemRow> StoredHoldings(const CString& table) {
  std::vector<CInvestItemRow> rows;
  GL::CInvestItemTab(table).SelectAll(rows);
  return rows;
}

// GoogleTest constructs the fixture, and with it the account, before SetUp runs. The account is
// therefore just named here, and each test that needs details calls CheckLoad first.
class AssetAccountTest : public Testing::LedgerAccountTest {
 protected:
  CAssetAccount account{Testing::kAccountName};
};

TEST_F(AssetAccountTest, CheckLoadFillsTheTableNames) {
  ASSERT_TRUE(account.CheckLoad());
  // The expected table names are looked up through the keys of the stored account row, so the test
  // does not depend on how the fixture names its tables.
  const GL::CSysAccountTabRec row = AccountRow();
  GL::CSysAssetEventTabRec events;
  GL::CSysAssetEventTab().Select(row.eventKey, events);
  GL::CSysSettingTabRec setting;
  GL::CSysSettingTab().Select(row.settingKey, setting);

  ASSERT_NE(account.GetDetails(), nullptr);
  // The details point back at their account. The valuation test further down relies on this
  // pointer to switch the fund trade mode.
  EXPECT_EQ(account.GetDetails()->account, &account);
  EXPECT_EQ(account.GetDetails()->GetName().Str(), row.detailKey.Str());
  EXPECT_EQ(account.GetDetailKey().Str(), row.detailKey.Str());
  EXPECT_TRUE(account.IsUnmodified());
  EXPECT_EQ(account.GetModifyTime().Str(), u"2012-03-04 09:30:05");

  // Most codes sit at the ends of a run that shares one table: 2 and 16 both give the trade table,
  // 17 gives none, 19 and 22 give it again. An empty name is the answer for a code without an
  // event table, including the negative one.
  const struct {
    int code;
    CString table;
  } codes[] = {{0, events.fund},          {1, events.fund},   {2, events.trade},     {16, events.trade},
               {17, u""},                 {19, events.trade}, {22, events.trade},    {23, u""},
               {24, events.interestToCash}, {25, events.interestToCash}, {26, events.bonus}, {27, events.right},
               {28, events.bonus},        {29, u""},          {33, u""},             {34, events.bonus},
               {39, u""},                 {40, events.assetState}, {41, u""},       {42, u""},
               {-1, u""}};
  for (const auto& c : codes) EXPECT_EQ(account.GetEventTableName(c.code).Str(), c.table.Str()) << c.code;

  // The index picks a column of the setting row. 4 is the first index past the four names and
  // gives an empty name.
  EXPECT_EQ(account.GetSettingTableName(0).Str(), setting.interestRate.Str());
  EXPECT_EQ(account.GetSettingTableName(1).Str(), setting.interestPay.Str());
  EXPECT_EQ(account.GetSettingTableName(2).Str(), setting.chargeRate.Str());
  EXPECT_EQ(account.GetSettingTableName(3).Str(), setting.mainSetting.Str());
  EXPECT_TRUE(account.GetSettingTableName(4).IsEmpty());
}

// Each load step fails on its own broken row, logs the key of that row and
// leaves no details behind when the row check fails.
TEST_F(AssetAccountTest, CheckLoadFailuresLogTheirKeys) {
  const GL::CSysAccountTabRec row = AccountRow();
  // The last flag shows the order of the load: the first two cases stop before the details are
  // made, the last two after. So a false CheckLoad does not by itself mean that GetDetails is
  // null.
  const struct {
    const char* name;
    CString breakIt;
    std::u16string message;
    bool detailsMade;
  } cases[] = {
      {"empty setting key", u"update SysAssetAccount set F_SETTING=''",
       std::u16string(u"登入时加载账户信息失败: ") + Testing::kAccountName, false},
      {"no detail row", u"delete from SysAccountDetail", u"登入时检查资产明细表错误:" + std::u16string(row.detailKey.Str()), false},
      {"event row without a rights table", u"update SysAssetEvent set F_RIGHT=''",
       u"登入时检查资产变动表错误:" + std::u16string(row.eventKey.Str()), true},
      {"no setting row", u"delete from SysSetting", u"登入时检查设置表错误:" + std::u16string(row.settingKey.Str()), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case breaks the tables inside a transaction that is rolled back at its end, so the next
    // case starts from intact rows and fails at its own step.
    ASSERT_EQ(CDBConnection::Execute(u"begin"), 1);
    ASSERT_EQ(CDBConnection::Execute(c.breakIt), 1);
    // A fresh account for each case, so details found afterwards can only come from this load.
    CAssetAccount broken(Testing::kAccountName);
    TempLog log;
    EXPECT_FALSE(broken.CheckLoad());
    // Comparing the whole list also fails on a second message, so the load must stop at the first
    // broken row and not go on to log others.
    EXPECT_EQ(log.Messages(), std::vector<std::u16string>{c.message});
    EXPECT_EQ(broken.GetDetails() != nullptr, c.detailsMade);
    ASSERT_EQ(CDBConnection::Execute(u"rollback"), 1);
  }
}

TEST_F(AssetAccountTest, SaveAndLoadRoundTrip) {
  ASSERT_TRUE(account.CheckLoad());
  // This reference must not be used after Unload below, which leaves the account without details.
  CAssetDetails& details = *account.GetDetails();
  details.F_TOTALCASH = 1234567.89;
  details.F_USEABLECASH = 1000.5;
  details.F_STOCKVALUE = 77.25;
  details.F_CASHINTEREST = 0.125;
  details.F_ASSETSHARES = 10000;
  details.holdings = {CInvestItemRow(1000001, 300, 200, 4.5, 5.25), CInvestItemRow(2000001, 1000, 1000, 1.1, 1.2)};
  details.holdings[1].F_HIS_PROFIT = -3.5;
  EXPECT_TRUE(account.SetFundTradeMode(9, 1000001));  // not a listed fund: nothing changes
  // Date and time are packed decimals: 20120305 and 100000 are stored as 2012-03-05 10:00:00.
  // Nothing is saved here by hand; Unload writes the visit together with the details.
  account.SetLastVisit(20120305, 100000, u"Visitor");
  ASSERT_TRUE(account.Unload());
  EXPECT_EQ(account.GetDetails(), nullptr);
  // Unload clears the visitor in memory while the stored row keeps it, so a closed account has to
  // be loaded again before it can tell who came last.
  EXPECT_TRUE(account.GetLastVisitor().IsEmpty());
  const GL::CSysAccountTabRec row = AccountRow();
  EXPECT_EQ(row.lastVisitor.Str(), u"Visitor");
  EXPECT_EQ(row.lastVisitTime.Str(), u"2012-03-05 10:00:00");

  // A second object has nothing in memory from the first, so whatever it shows came from the
  // database.
  CAssetAccount again(Testing::kAccountName);
  ASSERT_TRUE(again.CheckLoad());
  const CAssetDetails& loaded = *again.GetDetails();
  // The comparison is exact on purpose. 1234567.89 has no exact binary form, so the stored number
  // must come back as the very same double, without rounding on the way.
  EXPECT_EQ(loaded.F_TOTALCASH, 1234567.89);
  EXPECT_EQ(loaded.F_USEABLECASH, 1000.5);
  EXPECT_EQ(loaded.F_STOCKVALUE, 77.25);
  EXPECT_EQ(loaded.F_CASHINTEREST, 0.125);
  EXPECT_EQ(loaded.F_ASSETSHARES, 10000);
  ASSERT_EQ(loaded.holdings.size(), 2u);
  EXPECT_EQ(loaded.holdings[0].F_SECURITIES_ID, 1000001);
  EXPECT_EQ(loaded.holdings[0].F_COST_PRICE, 4.5);
  EXPECT_EQ(loaded.holdings[1].F_HIS_PROFIT, -3.5);
  // The test never set this date. The stored rows carry the stamp that GetModifyTime gives after a
  // load, not the visit time passed to SetLastVisit.
  EXPECT_EQ(loaded.holdings[1].F_DATE.Str(), u"2012-03-04 09:30:05");
  EXPECT_EQ(again.GetLastVisitor().Str(), u"Visitor");
}

TEST_F(AssetAccountTest, CashAndHoldingOperations) {
  // Details built by name alone have no account and no tables, yet the cash and holding operations
  // work, as they touch memory only.
  CAssetDetails details(u"D");
  EXPECT_EQ(details.GetHoldingCount(), 0);
  EXPECT_TRUE(details.AddTotalCash(100));
  // 100 - 100.01 would leave -0.01, so the call is refused and the total stays at 100. Taking
  // exactly 100 is accepted next: zero is allowed, less is not.
  EXPECT_FALSE(details.AddTotalCash(-100.01));
  EXPECT_EQ(details.F_TOTALCASH, 100);
  EXPECT_TRUE(details.AddTotalCash(-100));
  EXPECT_EQ(details.F_TOTALCASH, 0);
  EXPECT_FALSE(details.AddUsableCash(-1));
  EXPECT_TRUE(details.AddUsableCash(5));
  EXPECT_EQ(details.F_USEABLECASH, 5);

  details.holdings = {CInvestItemRow(11, 1, 1, 0, 0), CInvestItemRow(22, 2, 2, 0, 0), CInvestItemRow(33, 3, 3, 0, 0)};
  // FindHolding takes a security id and gives its position, or -1. GetHolding and RemoveHolding
  // take a position, here 0 to 2, and answer null or false outside it.
  EXPECT_EQ(details.FindHolding(22), 1);
  EXPECT_EQ(details.FindHolding(44), -1);
  EXPECT_EQ(details.GetHolding(3), nullptr);
  EXPECT_EQ(details.GetHolding(-1), nullptr);
  ASSERT_NE(details.GetHolding(2), nullptr);
  EXPECT_EQ(details.GetHolding(2)->F_SECURITIES_ID, 33);
  EXPECT_FALSE(details.RemoveHolding(3));
  EXPECT_TRUE(details.RemoveHolding(0));
  // The 99 shows that GetHoldingIds replaces the contents of the vector instead of adding to them.
  std::vector<int> ids = {99};
  details.GetHoldingIds(ids);
  EXPECT_EQ(ids, (std::vector<int>{22, 33}));

  // Without an account there is no asset-state or trade table to ask.
  EXPECT_EQ(details.GetRealizedProfit(), 0);
  EXPECT_FALSE(details.HasTradeBefore(u"2012-03-04 09:30:05", 22));
  // Times are packed as well and lose their leading zero: 93005 is 09:30:05.
  EXPECT_TRUE(details.GetSnapshotTimeAtOrBefore(20120304, 93005).IsEmpty());
}

// RestoreAt answers 0 both when it finds a snapshot and when it empties the account for want of
// one, so the return value cannot tell the two apart. GetSnapshotTimeAtOrBefore gives a stamp that
// can be restored. Details without an account answer 1.
TEST_F(AssetAccountTest, RestoreAtTakesOnlyASnapshotOfThatExactStamp) {
  ASSERT_TRUE(account.CheckLoad());
  CAssetDetails& details = *account.GetDetails();
  GL::CAssetHisOutlineTabRow outline;
  outline.date = u"2012-03-05 15:00:00";
  outline.totalCash = 500;
  outline.usableCash = 400;
  outline.stockValue = 300;
  outline.assetShares = 200;
  outline.cashInterest = 1.5;
  ASSERT_TRUE(GL::CAssetHisOutlineTab(details.GetHisOutlineTableName()).Insert(outline));
  CInvestItemRow held(1000001, 100, 100, 2, 3);
  // A snapshot is an outline row with the totals plus detail rows with the holdings; the shared
  // stamp ties them together.
  held.F_DATE = outline.date;
  ASSERT_TRUE(GL::CAssetHisDetailTab(details.GetHisDetailTableName()).Insert(held));

  // Other values are put in first, so the checks show that the restore overwrites the cash and
  // replaces the holdings rather than adding to them.
  details.F_TOTALCASH = 9;
  details.holdings = {CInvestItemRow(2000001, 1, 1, 1, 1)};
  EXPECT_EQ(details.RestoreAt(20120305, 150000), 0);
  EXPECT_EQ(details.F_TOTALCASH, 500);
  EXPECT_EQ(details.F_USEABLECASH, 400);
  EXPECT_EQ(details.F_STOCKVALUE, 300);
  EXPECT_EQ(details.F_ASSETSHARES, 200);
  EXPECT_EQ(details.F_CASHINTEREST, 1.5);
  ASSERT_EQ(details.holdings.size(), 1u);
  EXPECT_EQ(details.holdings[0].F_SECURITIES_ID, 1000001);
  EXPECT_EQ(details.holdings[0].F_AVERAGE_BUY_PRICE, 3);

  // A second off the snapshot: an empty account.
  EXPECT_EQ(details.RestoreAt(20120305, 150001), 0);
  EXPECT_EQ(details.F_TOTALCASH, 0);
  EXPECT_EQ(details.F_CASHINTEREST, 0);
  EXPECT_TRUE(details.holdings.empty());

  // Midnight of the next day still finds the 15:00:00 snapshot. One second before it, at 14:59:59,
  // the answer falls back to the account's modify time.
  EXPECT_EQ(details.GetSnapshotTimeAtOrBefore(20120306, 0).Str(), u"2012-03-05 15:00:00");
  EXPECT_EQ(details.GetSnapshotTimeAtOrBefore(20120305, 145959).Str(), account.GetModifyTime().Str());
  EXPECT_EQ(CAssetDetails(u"Unnamed").RestoreAt(20120305, 150000), 1);
}

// The holdings were emptied and refilled one statement at a time, so a
// refused row left the table half-written while the save answered true.
TEST_F(AssetAccountTest, SaveHoldingsIsAllOrNothing) {
  ASSERT_TRUE(account.CheckLoad());
  CAssetDetails& details = *account.GetDetails();
  const CString table = details.GetInvestItemTableName();
  // A good save first, so there is a known state that the refused one must leave in place.
  details.holdings = {CInvestItemRow(1000001, 1, 1, 1, 1)};
  ASSERT_TRUE(details.SaveHoldings());

  // The row with id 0 is the one refused. It stands in the middle, so a save that kept the rows
  // before it would leave 1000002 in the table, and one that skipped it would also leave 1000003.
  details.holdings = {CInvestItemRow(1000002, 2, 2, 2, 2), CInvestItemRow(0, 3, 3, 3, 3),
                      CInvestItemRow(1000003, 4, 4, 4, 4)};
  EXPECT_FALSE(details.SaveHoldings());
  EXPECT_FALSE(details.Save());
  const std::vector<CInvestItemRow> stored = StoredHoldings(table);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].F_SECURITIES_ID, 1000001);
}

// SaveRow answered true whatever its update gave, and Unload ignored a failed
// save, so a closed account looked stored when it was not.
TEST_F(AssetAccountTest, FailedStoresAreReported) {
  ASSERT_TRUE(account.CheckLoad());
  // Without the holdings table the details cannot be saved, while the account row still can; that
  // is why SaveRow succeeds below.
  ASSERT_EQ(CDBConnection::Execute(u"Drop Table " + account.GetDetails()->GetInvestItemTableName()), 1);
  EXPECT_FALSE(account.Unload());
  // The details are let go even though their save failed, so the caller cannot repeat the save
  // with them.
  EXPECT_EQ(account.GetDetails(), nullptr);
  EXPECT_TRUE(account.SaveRow());

  ASSERT_EQ(CDBConnection::Execute(u"Drop Table SysAssetAccount"), 1);
  EXPECT_FALSE(account.SaveRow());
  // The details are already gone, so here the failure comes from the account row.
  EXPECT_FALSE(account.Unload());
}

// The demo's listed funds and prices with the account's database.
class AssetAccountMarketTest : public Testing::LedgerMarketAccountTest {
 protected:
  CAssetAccount account{Testing::kAccountName};
};

TEST_F(AssetAccountMarketTest, FundTradeModeIsFixedByTheFirstListedFundTrade) {
  using namespace LedgerMarketWorld;
  ASSERT_TRUE(account.CheckLoad());
  // The steps share one account and must run in this order, as each expected mode builds on the
  // one before. 0 is open, 1 is traded as listed, 2 as open-end; a refused step returns false and
  // leaves the mode as it was.
  const struct {
    const char* name;
    int code, id;
    bool accepted;
    int mode;
  } steps[] = {
      {"a stock leaves the mode open", 2, kStock, true, 0},
      {"an unknown id too", 11, kAbsent, true, 0},
      {"ETF bought as listed", 9, kEtf, true, 1},
      {"ETF sold as listed", 10, kEtf, true, 1},
      {"LOF subscribed as open-end", 11, kLof, false, 1},
      {"ETF redeemed as open-end", 14, kEtf, false, 1},
      {"an open-end fund is not checked", 11, kOpenFund, true, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(account.SetFundTradeMode(s.code, s.id), s.accepted);
    EXPECT_EQ(account.GetFundTradeMode(), s.mode);
  }
  // Setting the mode does not store it; SaveRow and each change the ledger takes do.
  EXPECT_EQ(AccountRow().type, 0);
  ASSERT_TRUE(account.SaveRow());
  EXPECT_EQ(AccountRow().type, 1);

  // The mirror case on an account that is never loaded, since the mode is set in memory: code 11
  // on the LOF fixes mode 2, after which code 9 is refused and code 14 accepted.
  CAssetAccount openEnd(u"OpenEnd");
  EXPECT_TRUE(openEnd.SetFundTradeMode(11, kLof));
  EXPECT_EQ(openEnd.GetFundTradeMode(), 2);
  EXPECT_FALSE(openEnd.SetFundTradeMode(9, kEtf));
  EXPECT_TRUE(openEnd.SetFundTradeMode(14, kEtf));
}

// The ETF is valued at its market price while the account trades it as a
// listed security, at its net value once it trades it as an open-end fund.
TEST_F(AssetAccountMarketTest, CalcStockValueOnTheDemo) {
  using namespace LedgerMarketWorld;
  ASSERT_TRUE(account.CheckLoad());
  CAssetDetails& details = *account.GetDetails();
  details.holdings = {CInvestItemRow(kStock, 100, 100, 0, 0), CInvestItemRow(kEtf, 1000, 1000, 0, 0),
                      CInvestItemRow(kMoneyFund, 500, 500, 0, 0)};
  // Today's quotes; the demo has none before the first trade.
  for (const auto& [id, close] : {std::pair{kStock, 12.5f}, std::pair{kEtf, 3.25f}}) {
    Data::SecurityTrade* security = GetTradeSecurity(id);
    ASSERT_NE(security, nullptr) << id;
    security->GetTradePointer()->SetClosePrice(close);
  }
  const double stock = GetLatestPriceInYuan(kStock, GetExRateLoadDates());
  const double etfMarket = GetLatestPriceInYuan(kEtf, GetExRateLoadDates());
  const double etfNav = GetCurrentFundNav(kEtf);
  // Zero prices would let the sums match without proving anything, and equal ETF prices could not
  // show which of the two was used.
  ASSERT_GT(stock, 0);
  ASSERT_GT(etfMarket, 0);
  ASSERT_GT(etfNav, 0);
  ASSERT_NE(etfMarket, etfNav);

  ASSERT_TRUE(account.SetFundTradeMode(9, kEtf));
  // The money fund counts at 1 a unit, hence the plain 500. If the quotes 12.5 and 3.25 pass
  // through unconverted, the sum is 1250 + 3250 + 500 = 5000, and the fund value, which leaves out
  // the stock, is 3750.
  EXPECT_DOUBLE_EQ(details.CalcStockValue(), 100 * stock + 1000 * etfMarket + 500);
  EXPECT_DOUBLE_EQ(details.F_STOCKVALUE, 100 * stock + 1000 * etfMarket + 500);
  EXPECT_DOUBLE_EQ(details.CalcFundValue(), 1000 * etfMarket + 500);

  CAssetAccount openEnd(u"OpenEnd");
  ASSERT_TRUE(openEnd.SetFundTradeMode(11, kEtf));
  // A mode once fixed refuses the other kind of trade, so the test points the details at a second
  // account instead of changing the first.
  details.account = &openEnd;
  EXPECT_DOUBLE_EQ(details.CalcStockValue(), 100 * stock + 1000 * etfNav + 500);
  details.account = &account;

  // On the demo's last day, at its closes.
  const int lastDay = 20241231;
  const double stockClose = GetClosePriceOnDate(GetExRateLoadDates(), lastDay, kStock);
  const double etfClose = GetClosePriceOnDate(GetExRateLoadDates(), lastDay, kEtf);
  ASSERT_GT(stockClose, 0);
  // The valuation on a date also writes F_STOCKVALUE, replacing the figure from the latest quotes.
  EXPECT_DOUBLE_EQ(details.CalcStockValueOn(lastDay), 100 * stockClose + 1000 * etfClose + 500);
  EXPECT_DOUBLE_EQ(details.F_STOCKVALUE, 100 * stockClose + 1000 * etfClose + 500);

  std::vector<int> ids;
  // Kind 6 picks the money fund and kind 1 the stock, while the ETF is in neither. The second call
  // finds the vector filled and replaces its contents.
  details.GetHoldingIdsOfKind(ids, 6);
  EXPECT_EQ(ids, std::vector<int>{kMoneyFund});
  details.GetHoldingIdsOfKind(ids, 1);
  EXPECT_EQ(ids, std::vector<int>{kStock});
}

// A withdrawal the usable cash allows but the total cash does not (usable above
// total, and holdings that keep the units above zero) moved the units and the
// usable cash before the total refused it: a refused withdrawal changes nothing.
TEST_F(AssetAccountMarketTest, AWithdrawalTheTotalCashRefusesChangesNothing) {
  using namespace LedgerMarketWorld;
  ASSERT_TRUE(account.CheckLoad());
  CAssetDetails& details = *account.GetDetails();
  details.holdings = {CInvestItemRow(kMoneyFund, 5000, 5000, 0, 0)};
  // The withdrawal of 2000 fits the usable 3000 but not the total 1000. Cash of 1000 and 5000 in
  // the money fund against 6000 units make 1 a unit, so the units would not run out either and the
  // total alone has to refuse.
  details.F_TOTALCASH = 1000;
  details.F_USEABLECASH = 3000;
  details.F_ASSETSHARES = 6000;
  CCashInOutEvent withdrawal(20241231, 100000, CCashInOutEvent::kCashOut, &details);
  // SetRecord accepts the amount; the refusal comes from Execute, which works on the details
  // handed to the event.
  ASSERT_TRUE(withdrawal.SetRecord(u"", 2000));
  EXPECT_EQ(withdrawal.Execute(), kResultMuddled);
  EXPECT_EQ(details.F_TOTALCASH, 1000);
  EXPECT_EQ(details.F_USEABLECASH, 3000);
  EXPECT_EQ(details.F_ASSETSHARES, 6000);
}

}  // namespace
}  // namespace Qn::AM::AssetAccountTest
