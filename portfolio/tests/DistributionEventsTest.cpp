// Fund dividends, reinvestments and splits, stock bonus and rights issues on
// a real ledger account beside the demo's data layer: the worked cases run
// through Execute and Save and compared with the cash figures, the holding,
// the stored bonus or rights row and the state row; the refusals; a
// reinvested dividend carried through both of its steps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"
#include "portfolio/ledger/db/CRightTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/FundDistributionEvents.h"
#include "portfolio/ledger/model/StockBonusEvents.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::DistributionEventsTest {
namespace {

using GL::CBonusTabRow;
using GL::CRightTabRow;
using LC::CAssetAccount;
using LC::CAssetChangeEvent;
using LC::CAssetDetails;
using LC::CFundDividendEvent;
using LC::CFundReinvestExtendEvent;
using LC::CFundSplitEvent;
using LC::CInvestItemRow;
using LC::CStockBonusEvent;
using LC::CStockRightEvent;
using LedgerMarketWorld::kOpenFund;
using LedgerMarketWorld::kStock;

// An absolute bound. It is needed because expected prices such as 4000.0 / 4800 have no exact
// binary form.
constexpr double kTolerance = 1e-9;
constexpr int kDay = 20250103;
constexpr int kFundTime = 17;   // 00:00:17
constexpr int kStockTime = 2;   // 00:00:02
constexpr int kRegisterDay = 20241230;

using MakeEvent = std::function<std::unique_ptr<CAssetChangeEvent>(CAssetDetails*)>;

// The cases fill this by position, so the field order must stay: {25000, 20000, 1.2, 1.3, 50} is
// 25000 shares of which 20000 are saleable, cost price 1.2, average buy price 1.3 and 50 of profit
// already realized.
struct Holding {
  double number, saleable, cost, average, profit;
};

// What a state row at the event's stamp looks like after the event: written
// from the holding, deleted (a stale row put there first is gone), or never
// there.
enum class State { kWritten, kDeleted, kNone };

// The last two figures change meaning with the event: a bonus row is compared on added shares and
// cash, a rights row on entitled and really taken shares. Half of 3000 entitled shares is
// therefore {.., 3000, 1500}.
struct StoredRow {
  CString date;  // empty: the event table holds no row
  int type;
  double oldShares, shares, cash;  // rights: old, entitled, real shares
};

// One row of the tables below, filled by position, so a new field in the middle shifts the values
// of each case. Some fields are read only under a condition: before and after when held is true,
// stored when result is kResultOk.
struct Case {
  const char* name;
  MakeEvent make;
  int securityId;
  int time;
  bool held;
  Holding before;
  double total, usable;
  int result;
  Holding after;
  double totalAfter, usableAfter;
  State state;
  // The profit of this one event, not the holding's running sum: the cash dividend moves the
  // holding from 50 to 1050 and its state row carries 1000.
  double stateProfit;
  StoredRow stored;
};

class DistributionEventsTest : public Testing::LedgerMarketAccountTest {
 protected:
  // The account is loaded before its details are fetched, and the null check stops the test here,
  // since the helpers below dereference details without asking.
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_TRUE(account.CheckLoad());
    details = account.GetDetails();
    ASSERT_NE(details, nullptr);
  }

  CString Table(int code) const { return account.GetEventTableName(code); }
  GL::CAssetStateTab States() const { return GL::CAssetStateTab(Table(CAssetAccount::kAssetStateEventCode)); }

  // Empties the holdings and the stored rows but leaves the cash figures alone; callers set those
  // themselves. RunCase counts the rows of a whole table and looks state rows up by a stamp that
  // many cases share, so anything left from the case before would fail the next one.
  void Restart() {
    details->holdings.clear();
    ASSERT_TRUE(GL::CBonusTab(Table(CStockBonusEvent::kType)).DeleteAll());
    ASSERT_TRUE(GL::CRightTab(Table(CStockRightEvent::kType)).DeleteAll());
    ASSERT_TRUE(States().DeleteAll());
  }
  // Null means the security is not held; FindHolding answers a negative index then.
  const CInvestItemRow* Find(int securityId) {
    const int index = details->FindHolding(securityId);
    return index < 0 ? nullptr : details->GetHolding(index);
  }

  // Every row of the account's table for the type, in time order.
  CQnAMRecordSet AllRows(int code) const {
    CQnAMRecordSet result;
    // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
    // returns a value. A failed query is reported here and the caller goes on with the result as
    // it is.
    EXPECT_TRUE(CDBConnection::Query(u"select * from " + Table(code) + u" order by F_DATE", result));
    return result;
  }
  static double Number(const CQnAMRecordSet& rows, const char16_t* column, int row = 0) {
    return ParseDouble(rows.GetValue(column, row).View());
  }

  // Builds the ledger a case describes, executes its event, compares cash, holding and state row,
  // and for an accepted event saves it and compares the stored row. Being a void function, a
  // failed ASSERT leaves just this case; the caller's loop carries on with the next one.
  void RunCase(const Case& c) {
    SCOPED_TRACE(c.name);
    Restart();
    details->F_TOTALCASH = c.total;
    details->F_USEABLECASH = c.usable;
    if (c.held) {
      details->holdings.emplace_back(c.securityId, c.before.number, c.before.saleable, c.before.cost,
                                     c.before.average);
      // The constructor takes the four other figures, so the profit is set afterwards.
      details->holdings.back().F_HIS_PROFIT = c.before.profit;
    }
    const CString stamp = CQnAMDateTime(kDay, c.time).Format();
    // The stale row must name the case's own security, because an event for a security no longer
    // held takes away only its own row. Type 99 belongs to none of the events here, so the row
    // can't be mistaken for one they wrote.
    if (c.state == State::kDeleted) {
      GL::CAssetStateTabRow stale;
      stale.date = stamp;
      stale.type = 99;
      stale.securityId = c.securityId;
      ASSERT_TRUE(States().Insert(stale));
    }
    // The event is made only now, when cash and holding are in place, so it can't pick up figures
    // of the previous case.
    const std::unique_ptr<CAssetChangeEvent> event = c.make(details);
    if (event->GetType() == CFundReinvestExtendEvent::kType) {
      // The pending row a reinvestment is built from, as its dividend left it.
      CBonusTabRow pending;
      pending.date = stamp;
      pending.type = CFundReinvestExtendEvent::kType;
      pending.securityId = c.securityId;
      pending.registerDate = kRegisterDay;
      // Deliberately different from the 4000 shares the reinvestment cases hold: finding 20000 in
      // the saved row proves that the figure was carried over from the pending row and not taken
      // from the holding.
      pending.oldShares = 20000;
      pending.cash = 1000;
      ASSERT_TRUE(GL::CBonusTab(Table(event->GetType())).Insert(pending));
    }
    ASSERT_EQ(event->Execute(), c.result);
    EXPECT_NEAR(details->F_TOTALCASH, c.totalAfter, kTolerance);
    EXPECT_NEAR(details->F_USEABLECASH, c.usableAfter, kTolerance);
    const CInvestItemRow* holding = Find(c.securityId);
    // No case expects an event to add or drop a holding: a security not held stays absent, and a
    // holding emptied to 0 shares keeps its entry.
    ASSERT_EQ(holding != nullptr, c.held);
    if (holding) {
      EXPECT_NEAR(holding->F_NUMBER, c.after.number, kTolerance);
      EXPECT_NEAR(holding->F_SALEABLE_NUMBER, c.after.saleable, kTolerance);
      EXPECT_NEAR(holding->F_COST_PRICE, c.after.cost, kTolerance);
      EXPECT_NEAR(holding->F_AVERAGE_BUY_PRICE, c.after.average, kTolerance);
      EXPECT_NEAR(holding->F_HIS_PROFIT, c.after.profit, kTolerance);
    }

    GL::CAssetStateTabRow state;
    const bool hasState = States().SelectAt(stamp, state);
    // Deleted and never written look alike here, both without a row; what sets kDeleted apart is
    // the stale row planted above.
    EXPECT_EQ(hasState, c.state == State::kWritten);
    if (hasState && holding) {
      EXPECT_EQ(state.type, event->GetType());
      EXPECT_EQ(state.securityId, c.securityId);
      EXPECT_NEAR(state.storage, holding->F_NUMBER, kTolerance);
      // The state row's costPrice is the average buy price and not the cost price. After the cash
      // dividend it is 1.3, while the holding's cost price has dropped to 1.16.
      EXPECT_NEAR(state.costPrice, holding->F_AVERAGE_BUY_PRICE, kTolerance);
      EXPECT_NEAR(state.profit, c.stateProfit, kTolerance);
      EXPECT_NEAR(state.money, details->F_TOTALCASH, kTolerance);
      EXPECT_NEAR(state.usableCash, details->F_USEABLECASH, kTolerance);
      EXPECT_NEAR(state.stockValue, details->F_STOCKVALUE, kTolerance);
    }
    // A refused event is not saved, so the refused cases leave their stored row empty.
    if (c.result != kResultOk) return;

    ASSERT_TRUE(event->Save());
    // The rights table names its two share columns differently from the bonus table, which the
    // column choices below depend on.
    const bool rights = event->GetType() == CStockRightEvent::kType;
    const CQnAMRecordSet rows = AllRows(event->GetType());
    // An accepted event may still store nothing: for a security not held, Save answers true and
    // the table stays empty. Otherwise exactly one row is expected, which also shows that a
    // reinvestment replaced its pending row instead of adding a second.
    ASSERT_EQ(rows.GetRowCount(), c.stored.date.IsEmpty() ? 0 : 1);
    if (c.stored.date.IsEmpty()) return;
    EXPECT_EQ(rows.GetValue(u"F_DATE", 0), c.stored.date);
    EXPECT_EQ(ParseDecimalLong(rows.GetValue(u"F_TYPE", 0).View()), c.stored.type);
    EXPECT_EQ(ParseDecimalLong(rows.GetValue(u"F_ID", 0).View()), c.securityId);
    EXPECT_NEAR(Number(rows, u"F_OLD_SHARES"), c.stored.oldShares, kTolerance);
    EXPECT_NEAR(Number(rows, rights ? u"F_COUND_SHARES" : u"F_SHARES"), c.stored.shares, kTolerance);
    EXPECT_NEAR(Number(rows, rights ? u"F_REAL_SHARES" : u"F_CASHS"), c.stored.cash, kTolerance);
  }

  CAssetAccount account{Testing::kAccountName};
  // Obtained from account in SetUp and not freed here.
  CAssetDetails* details = nullptr;
};

// The factories capture their arguments by value, since the function they return runs later in
// RunCase, long after the parameters are gone. The type decides the outcome: 30 pays cash at once,
// 31 leaves a pending row.
MakeEvent Dividend(int type, double perShare) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CFundDividendEvent>(kDay, kFundTime, type, details);
    event->SetRecord(kOpenFund, kRegisterDay, perShare, u"基金现金分红");
    return event;
  };
}
// Cash and net value are handed in directly, so no price lookup is involved: 1000 at 1.25 gives
// 800 shares.
MakeEvent Reinvest(double cash, double nav) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CFundReinvestExtendEvent>(kDay, kFundTime, CFundReinvestExtendEvent::kType, details);
    event->SetRecord(kOpenFund, cash, nav, u"红利再投资");
    return event;
  };
}
MakeEvent Split(double ratio) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CFundSplitEvent>(kDay, kFundTime, CFundSplitEvent::kType, details);
    event->SetRecord(kOpenFund, ratio, u"基金份额拆分");
    return event;
  };
}
// Both figures are per share held: 0.3 and 0.2 on 10000 shares give 3000 new shares and 2000 in
// cash.
MakeEvent Bonus(double sharesPerShare, double cashPerShare) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CStockBonusEvent>(kDay, kStockTime, CStockBonusEvent::kType, details);
    event->SetRecord(kStock, kRegisterDay, sharesPerShare, cashPerShare, u"分红送股");
    return event;
  };
}
MakeEvent Rights(double ratio, double price, double takeUp) {
  return [=](CAssetDetails* details) {
    auto event = std::make_unique<CStockRightEvent>(kDay, kStockTime, CStockRightEvent::kType, details);
    event->SetRecord(kStock, kRegisterDay, ratio, price, takeUp, u"配股");
    return event;
  };
}

const CString kFundStamp = CQnAMDateTime(kDay, kFundTime).Format();
const CString kStockStamp = CQnAMDateTime(kDay, kStockTime).Format();

TEST_F(DistributionEventsTest, FundDistributionsChangeTheHoldingAndStoreTheirRow) {
  // Total and saleable shares differ so that a case shows which of them a distribution is reckoned
  // on.
  const Holding fund{25000, 20000, 1.2, 1.3, 50};
  // Cash dividend: 20000 saleable shares at 0.05 pay 1000, and spread over all 25000 shares this
  // lowers the cost from 1.2 to 1.16. Negative dividend: 20000 at -0.1 would take 2000 from a cash
  // of 1000. Reinvestment: 800 shares join 4000, so the old amounts of 4000 and 4400 are divided
  // by 4800. Split by 2: share counts double, prices halve, and the stored row has 1000 old and
  // 1000 added shares.
  const Case cases[] = {
      {"cash dividend on the saleable shares", Dividend(30, 0.05), kOpenFund, kFundTime, true, fund, 5000, 4000,
       kResultOk, {25000, 20000, 1.16, 1.3, 1050}, 6000, 5000, State::kWritten, 1000,
       {kFundStamp, 30, 20000, 0, 1000}},
      {"dividend to reinvest changes nothing now", Dividend(31, 0.05), kOpenFund, kFundTime, true, fund, 5000, 4000,
       kResultOk, fund, 5000, 4000, State::kNone, 0, {u"2025-01-04 00:00:17", 32, 20000, 0, 1000}},
      {"dividend of a fund not held", Dividend(30, 0.05), kOpenFund, kFundTime, false, fund, 5000, 4000, kResultOk,
       fund, 5000, 4000, State::kDeleted, 0, {}},
      {"negative dividend beyond the cash", Dividend(30, -0.1), kOpenFund, kFundTime, true, fund, 1000, 1000,
       kResultMuddled, fund, 1000, 1000, State::kNone, 0, {}},
      {"reinvestment of 1000 at 1.25", Reinvest(1000, 1.25), kOpenFund, kFundTime, true, {4000, 4000, 1.0, 1.1, 0},
       5000, 4000, kResultOk, {4800, 4800, 4000.0 / 4800, 4400.0 / 4800, 0}, 5000, 4000, State::kWritten, 0,
       {u"2025-01-02 00:00:17", 31, 20000, 800, 0}},
      {"reinvestment without a net value books no shares", Reinvest(1000, 0), kOpenFund, kFundTime, true,
       {4000, 4000, 1.0, 1.1, 0}, 5000, 4000, kResultOk, {4000, 4000, 1.0, 1.1, 0}, 5000, 4000, State::kWritten, 0,
       {u"2025-01-02 00:00:17", 31, 20000, 0, 0}},
      {"reinvestment for a fund no longer held", Reinvest(1000, 1.25), kOpenFund, kFundTime, false, fund, 5000,
       4000, kResultMuddled, fund, 5000, 4000, State::kNone, 0, {}},
      {"split by 2", Split(2), kOpenFund, kFundTime, true, {1000, 500, 2, 2.4, 7}, 5000, 4000, kResultOk,
       {2000, 1000, 1, 1.2, 7}, 5000, 4000, State::kWritten, 0, {kFundStamp, 34, 1000, 1000, 0}},
      {"split of a fund not held", Split(2), kOpenFund, kFundTime, false, fund, 5000, 4000, kResultOk, fund, 5000,
       4000, State::kDeleted, 0, {}},
      {"split by 0", Split(0), kOpenFund, kFundTime, true, {1000, 500, 2, 2.4, 0}, 5000, 4000, kResultMuddled,
       {1000, 500, 2, 2.4, 0}, 5000, 4000, State::kNone, 0, {}},
      {"split of an empty holding", Split(2), kOpenFund, kFundTime, true, {0, 0, 2, 2.4, 0}, 5000, 4000,
       kResultMuddled, {0, 0, 2, 2.4, 0}, 5000, 4000, State::kNone, 0, {}},
  };
  for (const Case& c : cases) RunCase(c);
}

// A day's dividends of several funds come at one second while state rows are
// keyed by the second: each fund keeps its own row, and a fund no longer held
// takes away only its own.
TEST_F(DistributionEventsTest, OneSecondsDistributionsOfSeveralFundsKeepEveryStateRow) {
  constexpr int kOtherFund = 2000003;
  details->F_TOTALCASH = details->F_USEABLECASH = 1000;
  details->holdings.emplace_back(kOpenFund, 20000, 20000, 1.0, 1.0);
  details->holdings.emplace_back(kOtherFund, 10000, 10000, 1.0, 1.0);
  const auto dividend = [&](int securityId) {
    auto event = std::make_unique<CFundDividendEvent>(kDay, kFundTime, CFundDividendEvent::kCashDividend, details);
    event->SetRecord(securityId, kRegisterDay, 0.05, u"基金现金分红");
    return event;
  };
  // The first fund takes second 17; the second finds it occupied and its state row moves on to
  // second 18.
  ASSERT_EQ(dividend(kOpenFund)->Execute(), kResultOk);
  ASSERT_EQ(dividend(kOtherFund)->Execute(), kResultOk);
  // Running again rewrites each fund's own row.
  ASSERT_EQ(dividend(kOpenFund)->Execute(), kResultOk);
  // The profits are 20000 * 0.05 = 1000 and 10000 * 0.05 = 500.
  const CString kBoth = u"2025-01-03 00:00:17 2000001 1000;2025-01-03 00:00:18 2000003 500;";
  const auto rows = [&] {
    const CQnAMRecordSet states = AllRows(CAssetAccount::kAssetStateEventCode);
    CString text;
    for (int row = 0; row < states.GetRowCount(); ++row)
      text.AppendFormat(u"%s %s %g;", static_cast<const WCHAR*>(states.GetValue(u"F_DATE", row)),
                        static_cast<const WCHAR*>(states.GetValue(u"F_ID", row)), Number(states, u"F_PROFIT", row));
    return text;
  };
  EXPECT_EQ(rows(), kBoth);
  // 1000 + 500: the dividend that ran twice counts once.
  EXPECT_NEAR(details->GetRealizedProfit(), 1500, kTolerance);

  // A third fund's dividend at that second, the fund no longer held.
  ASSERT_EQ(dividend(2000005)->Execute(), kResultOk);
  EXPECT_EQ(rows(), kBoth);
}

TEST_F(DistributionEventsTest, StockActionsChangeTheHoldingAndStoreTheirRow) {
  const Holding stock{10000, 10000, 8, 9, 100};
  // Bonus: 2000 in cash and 3000 shares make the cost (80000 - 2000) / 13000 = 6. The average
  // price ignores the cash: 90000 / 13000. Rights taken whole: 3000 shares at 5 cost 15000, which
  // joins both amounts, 95000 and 105000 over 13000. The same purchase with 12000 usable is
  // refused although the total is 30000; taken by half it costs 7500 and passes, leaving 4500
  // usable.
  const Case cases[] = {
      {"bonus of 0.2 cash and 0.3 shares", Bonus(0.3, 0.2), kStock, kStockTime, true, stock, 50000, 40000,
       kResultOk, {13000, 13000, 6, 9 * 10000.0 / 13000, 2100}, 52000, 42000, State::kWritten, 2000,
       {kStockStamp, 26, 10000, 3000, 2000}},
      {"bonus for a stock not held", Bonus(0.3, 0.2), kStock, kStockTime, false, stock, 50000, 40000, kResultOk,
       stock, 50000, 40000, State::kDeleted, 0, {}},
      // An emptied holding's prices become 0, not a division by zero.
      {"bonus on an emptied holding", Bonus(0.3, 0.2), kStock, kStockTime, true, {0, 0, 8, 9, 100}, 50000, 40000,
       kResultOk, {0, 0, 0, 0, 100}, 50000, 40000, State::kWritten, 0, {kStockStamp, 26, 0, 0, 0}},
      // The total cash is stored before the usable cash is checked.
      {"negative cash beyond the usable cash", Bonus(0, -1), kStock, kStockTime, true, stock, 20000, 5000,
       kResultMuddled, stock, 10000, 5000, State::kNone, 0, {}},
      {"negative cash beyond the total cash", Bonus(0, -1), kStock, kStockTime, true, stock, 5000, 5000,
       kResultMuddled, stock, 5000, 5000, State::kNone, 0, {}},
      {"rights of 0.3 at 5.00 taken up whole", Rights(0.3, 5, 1), kStock, kStockTime, true, stock, 30000, 20000,
       kResultOk, {13000, 13000, 95000.0 / 13000, 105000.0 / 13000, 100}, 15000, 5000, State::kWritten, 0,
       {kStockStamp, 27, 10000, 3000, 3000}},
      {"rights beyond the usable cash", Rights(0.3, 5, 1), kStock, kStockTime, true, stock, 30000, 12000,
       kResultShortOfCash, stock, 30000, 12000, State::kNone, 0, {}},
      {"rights taken up by half", Rights(0.3, 5, 0.5), kStock, kStockTime, true, stock, 30000, 12000, kResultOk,
       {11500, 11500, 87500.0 / 11500, 97500.0 / 11500, 100}, 22500, 4500, State::kWritten, 0,
       {kStockStamp, 27, 10000, 3000, 1500}},
      {"rights on no saleable shares", Rights(0.3, 5, 1), kStock, kStockTime, true, {10000, 0, 8, 9, 0}, 30000,
       20000, kResultOk, {10000, 0, 0, 0, 0}, 30000, 20000, State::kWritten, 0, {kStockStamp, 27, 0, 0, 0}},
      {"rights for a stock not held", Rights(0.3, 5, 1), kStock, kStockTime, false, stock, 30000, 20000, kResultOk,
       stock, 30000, 20000, State::kDeleted, 0, {}},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST_F(DistributionEventsTest, RightsRowCarriesThePrice) {
  Restart();
  details->F_TOTALCASH = details->F_USEABLECASH = 30000;
  details->holdings.emplace_back(kStock, 10000, 10000, 8, 9);
  const auto event = Rights(0.3, 5, 0.5)(details);
  ASSERT_EQ(event->Execute(), kResultOk);
  ASSERT_TRUE(event->Save());
  const CQnAMRecordSet rows = AllRows(CStockRightEvent::kType);
  ASSERT_EQ(rows.GetRowCount(), 1);
  // RunCase doesn't compare the price, the register date or the remark, so they are checked here.
  EXPECT_NEAR(Number(rows, u"F_PRICE"), 5, kTolerance);
  EXPECT_EQ(ParseDecimalLong(rows.GetValue(u"F_REGISTER_DATE", 0).View()), kRegisterDay);
  EXPECT_EQ(rows.GetValue(u"F_REMARK", 0), CString(u"配股"));
}

// The dividend day records the cash and leaves a type-32 row a day on; the
// reinvestment built from that row books the shares and turns the row into
// a type-31 row back on the dividend day, so a later rebuild finds no
// pending row to book again.
TEST_F(DistributionEventsTest, ReinvestedDividendIsBookedOnce) {
  Restart();
  details->F_TOTALCASH = details->F_USEABLECASH = 5000;
  // 4000 shares at 0.25 leave 1000 in cash pending, which at a net value of 1.25 becomes 800
  // shares.
  details->holdings.emplace_back(kOpenFund, 4000, 4000, 1.0, 1.0);
  const auto dividend = Dividend(CFundDividendEvent::kReinvestDividend, 0.25)(details);
  ASSERT_EQ(dividend->Execute(), kResultOk);
  ASSERT_TRUE(dividend->Save());

  GL::CBonusTab bonus(Table(CFundReinvestExtendEvent::kType));
  std::vector<CBonusTabRow> pending;
  ASSERT_TRUE(bonus.SelectReinvestments(pending));
  ASSERT_EQ(pending.size(), 1u);
  const CQnAMDateTime at(pending[0].date);
  EXPECT_EQ(at.GetDate(), 20250104);
  // The event takes the pending row's own stamp, 2025-01-04. The booked row is written one day
  // before the event's, which is how it gets back to the dividend day looked up below.
  CFundReinvestExtendEvent reinvest(at.GetDate(), at.GetTime(), CFundReinvestExtendEvent::kType, details);
  reinvest.SetRecord(pending[0].securityId, pending[0].cash, 1.25, pending[0].remark);
  ASSERT_EQ(reinvest.Execute(), kResultOk);
  ASSERT_TRUE(reinvest.Save());

  EXPECT_NEAR(Find(kOpenFund)->F_NUMBER, 4800, kTolerance);
  // Neither step moves cash: the dividend goes straight into shares.
  EXPECT_NEAR(details->F_TOTALCASH, 5000, kTolerance);
  pending.clear();
  ASSERT_TRUE(bonus.SelectReinvestments(pending));
  EXPECT_TRUE(pending.empty());
  CBonusTabRow booked;
  ASSERT_TRUE(bonus.Select(kFundStamp, kOpenFund, booked));
  EXPECT_EQ(booked.type, CFundDividendEvent::kReinvestDividend);
  EXPECT_NEAR(booked.oldShares, 4000, kTolerance);
  EXPECT_NEAR(booked.shares, 800, kTolerance);
  // The amount has been turned into shares, so the booked row keeps no cash, while old shares and
  // register date stay as the dividend wrote them.
  EXPECT_EQ(booked.cash, 0);
  EXPECT_EQ(booked.registerDate, kRegisterDay);
}

TEST_F(DistributionEventsTest, EventsWithoutAnAccountModelAnswerNoAccount) {
  const MakeEvent makers[] = {Dividend(30, 0.05), Reinvest(1000, 1.25), Split(2), Bonus(0.3, 0.2),
                              Rights(0.3, 5, 1)};
  // Execute has to answer before it reads any account figure, as details is null here.
  for (const MakeEvent& make : makers) EXPECT_EQ(make(nullptr)->Execute(), kResultNoAccount);
}

TEST_F(DistributionEventsTest, ErrorTextNamesTheTypeAndTheResult) {
  const auto event = Rights(0.3, 5, 1)(details);
  const CString text = event->GetErrorText(kResultShortOfCash);
  // Position 0 means the text begins with the type's name; -1 below would mean not found.
  EXPECT_EQ(text.Find(u"处理配股("), 0);
  EXPECT_NE(text.Find(u"现金不足"), -1);
  // A result code without a text of its own gives an empty string, not a half-filled message.
  EXPECT_TRUE(event->GetErrorText(17).IsEmpty());
}

}  // namespace
}  // namespace Qn::AM::DistributionEventsTest
