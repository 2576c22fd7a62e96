// The cash events and the daily snapshot on a real ledger database: units
// bought and redeemed at the account's value per unit, the refusals and what
// they leave behind, the back-dated deposit moving the account's start,
// interest accrued and paid in, the rows each event stores (cash, settlement,
// state, history) and their stamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetDetailsSaveEvent.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CCashInterestEvent.h"
#include "portfolio/ledger/model/CInterestToCashEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::CashEventsTest {
namespace {

using LC::CAssetAccount;
using LC::CAssetDetails;
using LC::CAssetDetailsSaveEvent;
using LC::CCashInOutEvent;
using LC::CCashInterestEvent;
using LC::CInterestToCashEvent;
using LC::CInvestItemRow;

// Builds single ledger events on a loaded account and compares the figures in its details with the
// rows read back from the database. Most tests write the starting figures straight into the
// details, so they need no earlier events. For a cash movement, SetRecord supplies remark and
// amount and may move the account's start, Execute changes the figures and writes the state row,
// and Save stores the event's own row. Interest and settlement events take their amounts from the
// details when executed. Tests that loop over cases share one account, so they reset the figures
// and use a new stamp each time.
constexpr int kDate = 20120304;
// Packed as hhmmss, so adding a few seconds works by plain addition only while the seconds stay
// below 60: 100000 + 10 is 10:00:10.
constexpr int kTime = 100000;
// The same instant as kDate and kTime in the form the tables store; change the three together.
constexpr const char16_t* kStamp = u"2012-03-04 10:00:00";

class CashEventsTest : public Testing::LedgerAccountTest {
 protected:
  // Loads the account before asking for its details, and stops the test if either step fails,
  // because the tests use the pointer unchecked.
  void SetUp() override {
    ASSERT_TRUE(account.CheckLoad());
    details = account.GetDetails();
    ASSERT_NE(details, nullptr);
  }

  // Sets the figures directly, with no event and no row written. Accrued interest and holdings are
  // left as they are, so tests that depend on them set them separately.
  void SetFigures(double totalCash, double usableCash, double units) {
    details->F_TOTALCASH = totalCash;
    details->F_USEABLECASH = usableCash;
    details->F_ASSETSHARES = units;
  }

  // The state row at the stamp; false when there is none.
  bool StateRow(const CString& stamp, GL::CAssetStateTabRow& row) const {
    return GL::CAssetStateTab(account.GetEventTableName(CAssetAccount::kAssetStateEventCode)).SelectAt(stamp, row);
  }

  // Uses EXPECT and not ASSERT because a fatal assertion can only stand in a function returning
  // void. Rows come oldest first, so index 0 is the earliest.
  static CQnAMRecordSet All(const CString& table) {
    CQnAMRecordSet result;
    EXPECT_TRUE(CDBConnection::Query(u"select * from " + table + u" order by F_DATE", result));
    return result;
  }

  CAssetAccount account{Testing::kAccountName};
  // Borrowed from the account, which is a member of the same fixture; the tests never delete it.
  CAssetDetails* details = nullptr;
};

// Without holdings the value per unit is total cash / units, so cash 12000
// over 10000 units prices a unit at 1.2 as 8000 cash and 4000 of holdings
// would.
TEST_F(CashEventsTest, CashMovementsBuyAndRedeemUnitsAndWriteTheStateRow) {
  // The figures before the event, the expected answer, and the figures after it. A refused event
  // must leave all three figures as they were.
  struct Case {
    const char* name;
    int type;
    double amount;
    double totalCash, usableCash, units;
    int result;
    double totalAfter, usableAfter, unitsAfter;
    const char16_t* refusal = u"";  // the error text of a refused event
  };
  // At 12000 / 10000 = 1.2 a unit, a deposit of 6000 buys 5000 units and a withdrawal of 2400
  // redeems 2000. With no units yet, a unit costs 1. The last case passes the cash check, as 13000
  // is usable, but would redeem about 10833 of 10000 units.
  const Case cases[] = {
      {"first deposit at 1 a unit", CCashInOutEvent::kCashIn, 10000, 0, 0, 0, kResultOk, 10000, 10000, 10000},
      {"deposit at 1.2 a unit", CCashInOutEvent::kCashIn, 6000, 12000, 12000, 10000, kResultOk, 18000, 18000, 15000},
      {"withdrawal at 1.2 a unit", CCashInOutEvent::kCashOut, 2400, 12000, 12000, 10000, kResultOk, 9600, 9600, 8000},
      {"withdrawal of all usable cash", CCashInOutEvent::kCashOut, 2400, 12000, 2400, 10000, kResultOk, 9600, 0,
       8000},
      // The units were stored before the cash check refused, and a withdrawal
      // above the account's value was refused by the units as muddled
      // ("业务处理逻辑混乱") instead of short of cash.
      {"withdrawal above usable cash", CCashInOutEvent::kCashOut, 2400, 12000, 2000, 10000, kResultShortOfCash,
       12000, 2000, 10000, u"可用资金不足，转出2400.00元，可用资金2000.00元!"},
      {"withdrawal above the account's value", CCashInOutEvent::kCashOut, 13000, 12000, 12000, 10000,
       kResultShortOfCash, 12000, 12000, 10000, u"可用资金不足，转出13000.00元，可用资金12000.00元!"},
      {"usable cash above the total: the units refuse", CCashInOutEvent::kCashOut, 13000, 12000, 13000, 10000,
       kResultMuddled, 12000, 13000, 10000, u"处理转出业务时发生错误:业务处理逻辑混乱!\n"},
  };
  int second = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFigures(c.totalCash, c.usableCash, c.units);
    // Each case gets its own second, so a state row left by an earlier case cannot be mistaken for
    // one written by a refused event.
    const int time = kTime + second++;
    CCashInOutEvent event(kDate, time, c.type, details);
    ASSERT_TRUE(event.SetRecord(u"工资", c.amount));
    EXPECT_EQ(event.Execute(), c.result);
    if (c.result != kResultOk) EXPECT_EQ(event.GetErrorText(c.result).Str(), c.refusal);
    // Compared for refused events too, which shows that a refusal changes neither cash nor units.
    EXPECT_DOUBLE_EQ(details->F_TOTALCASH, c.totalAfter);
    EXPECT_DOUBLE_EQ(details->F_USEABLECASH, c.usableAfter);
    // The units come from a division by a price such as 1.2, which has no exact binary form, hence
    // the tolerance.
    EXPECT_NEAR(details->F_ASSETSHARES, c.unitsAfter, 1e-9);

    GL::CAssetStateTabRow row;
    const bool written = StateRow(CQnAMDateTime(kDate, time).Format(), row);
    // The state row must exist exactly when the event succeeded; a refusal writes none.
    ASSERT_EQ(written, c.result == kResultOk);
    if (!written) continue;
    EXPECT_EQ(row.type, c.type);
    // A cash movement concerns no security, so the fields about one stay zero.
    EXPECT_EQ(row.securityId, 0);
    EXPECT_EQ(row.costPrice, 0);
    EXPECT_EQ(row.storage, 0);
    EXPECT_EQ(row.profit, 0);
    // The row holds the total cash after the movement, not the amount moved: 18000 after the
    // deposit of 6000.
    EXPECT_DOUBLE_EQ(row.money, c.totalAfter);
    EXPECT_DOUBLE_EQ(row.usableCash, c.usableAfter);
    EXPECT_EQ(row.stockValue, 0);
    EXPECT_EQ(row.remark.Str(), u"工资");
  }
}

// The float 1e-6f widened to double is about 9.99999997e-7, not the double 1e-6. The comparisons
// are exact on purpose, since a tolerance would hide the difference.
TEST_F(CashEventsTest, NewCashEventHoldsTheSinglePrecisionMillionth) {
  const CCashInOutEvent event(kDate, kTime, CCashInOutEvent::kCashIn, details);
  EXPECT_EQ(event.GetAmount(), static_cast<double>(1e-6f));
  EXPECT_NE(event.GetAmount(), 1e-6);
}

// A deposit moves each of the two times that lies after it to one second before the deposit, and
// each is judged by itself. A deposit at 2010-02-15 00:00:00 moves the modify time to 2010-02-14
// 23:59:59 across midnight but leaves the earlier creation time. A withdrawal moves neither.
TEST_F(CashEventsTest, BackDatedDepositMovesTheAccountsStart) {
  struct Case {
    const char* name;
    int type;
    int date, time;
    const char16_t* modifyAfter;
    const char16_t* createAfter;
  };
  const Case cases[] = {
      {"deposit before both", CCashInOutEvent::kCashIn, 20100105, 100000, u"2010-01-05 09:59:59",
       u"2010-01-05 09:59:59"},
      {"deposit between them", CCashInOutEvent::kCashIn, 20100215, 0, u"2010-02-14 23:59:59", u"2010-02-01 00:00:00"},
      {"deposit after the modify time", CCashInOutEvent::kCashIn, 20100302, 0, u"2010-03-01 00:00:00",
       u"2010-02-01 00:00:00"},
      {"withdrawal before both", CCashInOutEvent::kCashOut, 20100105, 100000, u"2010-03-01 00:00:00",
       u"2010-02-01 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both times are put back for each case because the cases share the account and an earlier one
    // may have moved them.
    account.SetModifyDateTime(CQnAMDateTime(20100301, 0));
    account.SetCreateDateTime(CQnAMDateTime(20100201, 0));
    CCashInOutEvent event(c.date, c.time, c.type, details);
    // SetRecord alone moves the start; the event is neither executed nor saved here.
    EXPECT_TRUE(event.SetRecord(u"r", 100));
    EXPECT_EQ(account.GetModifyDateTime().Format().Str(), c.modifyAfter);
    EXPECT_EQ(account.GetCreateDateTime().Format().Str(), c.createAfter);
    // The event keeps its own stamp, so a replay from the new start runs it.
    EXPECT_EQ(event.GetDate(), c.date);
    EXPECT_EQ(event.GetTime(), c.time);
    EXPECT_EQ(event.GetAmount(), 100);
    EXPECT_EQ(event.GetRemark().Str(), u"r");
  }
}

// Events can be built on null details and must then answer with failure. A deposit already fails
// in SetRecord, which may have to move the start of the account it reaches through the details; a
// withdrawal moves nothing there, so it still accepts the record and fails in Save and Execute.
TEST_F(CashEventsTest, EventsWithoutDetails) {
  CCashInOutEvent cashIn(kDate, kTime, CCashInOutEvent::kCashIn, nullptr);
  CCashInOutEvent cashOut(kDate, kTime, CCashInOutEvent::kCashOut, nullptr);
  EXPECT_FALSE(cashIn.SetRecord(u"r", 1));
  EXPECT_TRUE(cashOut.SetRecord(u"r", 1));
  EXPECT_FALSE(cashOut.Save());
  CCashInterestEvent interest(kDate, 0, CCashInterestEvent::kType, nullptr, 0.01);
  CInterestToCashEvent settlement(kDate, 0, CInterestToCashEvent::kType, nullptr);
  CAssetDetailsSaveEvent snapshot(kDate, 235959, CAssetDetailsSaveEvent::kType, nullptr);
  EXPECT_EQ(cashIn.Execute(), kResultNoAccount);
  EXPECT_EQ(cashOut.Execute(), kResultNoAccount);
  EXPECT_EQ(interest.Execute(), kResultNoAccount);
  EXPECT_EQ(settlement.Execute(), kResultNoAccount);
  EXPECT_FALSE(settlement.Save());
  EXPECT_EQ(snapshot.Execute(), kResultNoAccount);
}

TEST_F(CashEventsTest, CashEventsKeepTheBaseErrorText) {
  const CCashInOutEvent event(kDate, kTime, CCashInOutEvent::kCashIn, details);
  // For a deposit this code yields the general text, while a refused withdrawal names the amount
  // wanted and the usable cash.
  EXPECT_EQ(event.GetErrorText(kResultShortOfCash).Str(), u"处理转入业务时发生错误:现金不足!\n");
  const CInterestToCashEvent settlement(kDate, 0, CInterestToCashEvent::kType, details);
  // A code the event has no text for gives an empty string.
  EXPECT_TRUE(settlement.GetErrorText(17).IsEmpty());
}

// When the second is taken, Save moves the stored stamp on and leaves the event's own time alone.
// Deposits and withdrawals share one table, so a withdrawal also has to make way for a deposit.
TEST_F(CashEventsTest, SameSecondMovementsAreStoredASecondApart) {
  const CString table = account.GetEventTableName(CCashInOutEvent::kCashIn);
  ASSERT_FALSE(table.IsEmpty());
  CCashInOutEvent first(kDate, kTime, CCashInOutEvent::kCashIn, details);
  CCashInOutEvent second(kDate, kTime, CCashInOutEvent::kCashOut, details);
  ASSERT_TRUE(first.SetRecord(u"in", 500.25));
  ASSERT_TRUE(second.SetRecord(u"out", 20));
  // The order of saving decides which movement keeps 10:00:00 and which is stored at 10:00:01.
  ASSERT_TRUE(first.Save());
  ASSERT_TRUE(second.Save());

  std::vector<GL::CFundTabRow> rows;
  ASSERT_TRUE(GL::CFundTab(table).SelectAll(rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].date.Str(), kStamp);
  EXPECT_EQ(rows[0].type, CCashInOutEvent::kCashIn);
  EXPECT_EQ(rows[0].sum, 500.25);
  EXPECT_EQ(rows[0].remark.Str(), u"in");
  EXPECT_EQ(rows[1].date.Str(), u"2012-03-04 10:00:01");
  EXPECT_EQ(rows[1].type, CCashInOutEvent::kCashOut);
  EXPECT_EQ(rows[1].sum, 20);
  // The event itself keeps its stamp.
  EXPECT_EQ(second.GetTime(), kTime);
}

// Save tries the event's own second and up to ten later ones. With 10:00:00 to 10:00:10 all taken
// it gives up, although 10:00:11 is free.
TEST_F(CashEventsTest, TenMovesAtMostThenTheInsertFails) {
  GL::CFundTab table(account.GetEventTableName(CCashInOutEvent::kCashIn));
  // The bound is inclusive: the event's own second plus ten moves makes eleven rows.
  for (int second = 0; second <= 10; ++second)
    ASSERT_TRUE(table.Insert({CQnAMDateTime(kDate, kTime + second).Format(), 0, 1, u"taken"}));
  CCashInOutEvent event(kDate, kTime, CCashInOutEvent::kCashIn, details);
  ASSERT_TRUE(event.SetRecord(u"late", 1));
  EXPECT_FALSE(event.Save());
  std::vector<GL::CFundTabRow> rows;
  table.SelectAll(rows);
  // Still the eleven prepared rows, so the failed Save added nothing.
  EXPECT_EQ(rows.size(), 11u);
}

// One day's interest is usable cash times the daily rate, added to what has already accrued:
// 100000 * 0.0036 / 365 is about 0.986, so 1.5 becomes about 2.486. Zero or negative cash leaves
// 1.5 as it is.
TEST_F(CashEventsTest, InterestAccruesOnPositiveUsableCashOnly) {
  struct Case {
    const char* name;
    double usableCash;
    double accruedAfter;
  };
  const double dailyRate = 0.0036 / 365;
  const Case cases[] = {
      {"100,000 earns about 0.986", 100000, 1.5 + 100000 * dailyRate},
      {"negative cash earns and costs nothing", -50, 1.5},
      {"no cash", 0, 1.5},
  };
  int day = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFigures(1000, c.usableCash, 1000);
    // Reset for each case, because the first one adds to it.
    details->F_CASHINTEREST = 1.5;
    // A day for each case keeps the state rows apart, as they are all stamped at midnight.
    const int date = kDate + day++;
    CCashInterestEvent event(date, 0, CCashInterestEvent::kType, details, dailyRate);
    EXPECT_EQ(event.GetInterestBase(), 0);
    ASSERT_EQ(event.Execute(), kResultOk);
    // The base is 0 until Execute takes it from the usable cash. It keeps a negative figure such
    // as -50, even though that earns nothing.
    EXPECT_EQ(event.GetInterestBase(), c.usableCash);
    EXPECT_DOUBLE_EQ(details->F_CASHINTEREST, c.accruedAfter);
    // Accrual leaves both cash figures alone; the money arrives only with the settlement.
    EXPECT_EQ(details->F_USEABLECASH, c.usableCash);
    EXPECT_EQ(details->F_TOTALCASH, 1000);
    EXPECT_TRUE(event.Save());

    GL::CAssetStateTabRow row;
    ASSERT_TRUE(StateRow(CQnAMDateTime(date, 0).Format(), row));
    EXPECT_EQ(row.type, CCashInterestEvent::kType);
    EXPECT_DOUBLE_EQ(row.profit, c.accruedAfter);  // accrued so far, not the day's
    EXPECT_EQ(row.money, 1000);
    EXPECT_EQ(row.usableCash, c.usableCash);
    EXPECT_TRUE(row.remark.IsEmpty());
  }
  EXPECT_NEAR(100000 * dailyRate, 0.986, 0.001);
}

// Settlement adds the accrued 12.5 to both cash figures, 1000 to 1012.5 and 800 to 812.5, and then
// clears the accrual. These values are exact in binary, so plain equality is enough.
TEST_F(CashEventsTest, SettlementPaysTheAccruedInterestIntoCash) {
  SetFigures(1000, 800, 1000);
  details->F_CASHINTEREST = 12.5;
  CInterestToCashEvent event(20120320, 0, CInterestToCashEvent::kType, details);
  ASSERT_EQ(event.Execute(), kResultOk);
  // The constructor got no amount: Execute took it from the accrued interest, and the event keeps
  // it after that figure is cleared.
  EXPECT_EQ(event.GetAmount(), 12.5);
  EXPECT_EQ(details->F_TOTALCASH, 1012.5);
  EXPECT_EQ(details->F_USEABLECASH, 812.5);
  EXPECT_EQ(details->F_CASHINTEREST, 0);
  // Called when the accrued figure is already 0; the state row must still report the 12.5 paid.
  EXPECT_TRUE(event.UpdateStateRecord());

  GL::CAssetStateTabRow row;
  ASSERT_TRUE(StateRow(u"2012-03-20 00:00:00", row));
  EXPECT_EQ(row.type, CInterestToCashEvent::kType);
  EXPECT_EQ(row.profit, 12.5);
  EXPECT_EQ(row.money, 1012.5);
  EXPECT_EQ(row.usableCash, 812.5);
  // The state row's remark includes the amount with two decimals, while the settlement's own row
  // below has only the short remark.
  EXPECT_EQ(row.remark.Str(), u"结息日,获得利息收入12.50");
  EXPECT_EQ(details->GetInterestIncome(), 12.5);

  // Saved twice, the settlement row is replaced, not duplicated.
  ASSERT_TRUE(event.Save());
  ASSERT_TRUE(event.Save());
  const CQnAMRecordSet rows = All(account.GetEventTableName(CInterestToCashEvent::kType));
  ASSERT_EQ(rows.GetRowCount(), 1);
  EXPECT_EQ(rows.GetValue(u"F_DATE", 0).Str(), u"2012-03-20 00:00:00");
  // The record set returns text, so numbers are parsed before they are compared.
  EXPECT_EQ(ParseDecimalLong(rows.GetValue(u"F_TYPE", 0).View()), CInterestToCashEvent::kType);
  EXPECT_EQ(ParseDouble(rows.GetValue(u"F_INTEREST", 0).View()), 12.5);
  EXPECT_EQ(rows.GetValue(u"F_REMARK", 0).Str(), u"结息日");
}

TEST_F(CashEventsTest, UnwrittenStateRowAnswersDatabaseError) {
  // Without the state table the write of the state row has to fail, while the account and its
  // details stay usable.
  ASSERT_EQ(CDBConnection::Execute(u"drop table " + account.GetEventTableName(CAssetAccount::kAssetStateEventCode)),
            1);
  SetFigures(1000, 800, 1000);
  details->F_CASHINTEREST = 12.5;
  CInterestToCashEvent settlement(20120320, 0, CInterestToCashEvent::kType, details);
  EXPECT_EQ(settlement.Execute(), kResultDatabaseError);
  // The interest stays accrued; the cash already moved.
  EXPECT_EQ(details->F_CASHINTEREST, 12.5);
  EXPECT_EQ(details->F_TOTALCASH, 1012.5);

  CCashInterestEvent interest(kDate, 0, CCashInterestEvent::kType, details, 0.01);
  EXPECT_EQ(interest.Execute(), kResultDatabaseError);
  CCashInOutEvent deposit(kDate, kTime, CCashInOutEvent::kCashIn, details);
  ASSERT_TRUE(deposit.SetRecord(u"r", 10));
  // All three kinds of event report the failed state write with the same code.
  EXPECT_EQ(deposit.Execute(), kResultDatabaseError);
}

// Takes two snapshots at the same stamp, first without holdings and then with two, to show that
// outline and holding rows are replaced and not added to.
TEST_F(CashEventsTest, SnapshotWritesTheOutlineAndOneRowPerHolding) {
  SetFigures(5000, 4000, 3000);
  details->F_CASHINTEREST = 2.25;
  const CString stamp = u"2012-03-04 23:59:59";
  GL::CAssetHisOutlineTab outline(details->GetHisOutlineTableName());
  GL::CAssetHisDetailTab detail(details->GetHisDetailTableName());

  // The last argument is what IsGenerated returns; the second snapshot leaves it out and gets 0.
  CAssetDetailsSaveEvent empty(kDate, 235959, CAssetDetailsSaveEvent::kType, details, 1);
  EXPECT_EQ(empty.IsGenerated(), 1);
  ASSERT_EQ(empty.Execute(), kResultOk);
  std::vector<GL::CAssetHisOutlineTabRow> outlines;
  // The early date makes the query cover the whole table, so a leftover or duplicate outline row
  // would show in the count.
  ASSERT_TRUE(outline.SelectAfter(u"2000-01-01 00:00:00", outlines));
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0].date.Str(), stamp.Str());
  EXPECT_EQ(outlines[0].totalCash, 5000);
  EXPECT_EQ(outlines[0].usableCash, 4000);
  EXPECT_EQ(outlines[0].stockValue, 0);
  EXPECT_EQ(outlines[0].assetShares, 3000);
  EXPECT_EQ(outlines[0].cashInterest, 2.25);
  std::vector<CInvestItemRow> holdings;
  // An account without holdings is no failure: the read succeeds and finds no rows.
  ASSERT_TRUE(detail.SelectAt(stamp, holdings));
  EXPECT_TRUE(holdings.empty());

  // A second snapshot at the stamp replaces the first.
  details->holdings.push_back(CInvestItemRow(600000, 100, 100, 9.5, 10));
  details->holdings.push_back(CInvestItemRow(1, 200, 150, 1.25, 1.5));
  // A figure different from the first snapshot's 5000, so the single remaining outline row shows
  // which snapshot it came from.
  details->F_TOTALCASH = 7000;
  CAssetDetailsSaveEvent full(kDate, 235959, CAssetDetailsSaveEvent::kType, details);
  EXPECT_EQ(full.IsGenerated(), 0);
  ASSERT_TRUE(full.WriteSnapshot());
  // Emptied so that the count below covers the second read alone, whether or not the read appends.
  outlines.clear();
  ASSERT_TRUE(outline.SelectAfter(u"2000-01-01 00:00:00", outlines));
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0].totalCash, 7000);
  holdings.clear();
  ASSERT_TRUE(detail.SelectAt(stamp, holdings));
  ASSERT_EQ(holdings.size(), 2u);
  // The holdings went in with the higher id first; sorting makes the checks independent of the
  // order the table returns.
  std::sort(holdings.begin(), holdings.end(),
            [](const CInvestItemRow& a, const CInvestItemRow& b) { return a.F_SECURITIES_ID < b.F_SECURITIES_ID; });
  EXPECT_EQ(holdings[0].F_SECURITIES_ID, 1);
  EXPECT_EQ(holdings[0].F_NUMBER, 200);
  EXPECT_EQ(holdings[1].F_SECURITIES_ID, 600000);
  EXPECT_EQ(holdings[1].F_SALEABLE_NUMBER, 100);
  for (const CInvestItemRow& row : holdings) EXPECT_EQ(row.F_DATE.Str(), stamp.Str());
}

}  // namespace
}  // namespace Qn::AM::CashEventsTest
