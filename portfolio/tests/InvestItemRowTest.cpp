// The holding row's operations and the rules every asset event shares: the
// add operations never let a share count go negative, a stored row carries
// the server's now, and an event's record moves past taken stamps a bounded
// number of times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/tests/LogMessages.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/AssetEventConventions.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::InvestItemRowTest {
namespace {

using LC::CInvestItemRow;

TEST(InvestItemRow, ConstructorsAndAssign) {
  const CInvestItemRow empty;
  EXPECT_TRUE(empty.F_DATE.IsEmpty());
  EXPECT_EQ(empty.F_NUMBER, 0);

  // The cost price comes before the average buy price.
  CInvestItemRow row(1000001, 300, 200, 4.5, 5.25);
  // The constructor arguments all differ, so two swapped parameters of the same type would show up
  // here.
  EXPECT_EQ(row.F_SECURITIES_ID, 1000001);
  EXPECT_EQ(row.F_NUMBER, 300);
  EXPECT_EQ(row.F_SALEABLE_NUMBER, 200);
  EXPECT_EQ(row.F_COST_PRICE, 4.5);
  EXPECT_EQ(row.F_AVERAGE_BUY_PRICE, 5.25);
  EXPECT_EQ(row.F_HIS_PROFIT, 0);

  CInvestItemRow source(7, 1, 1, 1, 1);
  source.F_DATE = u"2012-03-04 09:30:05";
  source.F_HIS_PROFIT = 12.5;
  source.F_DATE_AVPRICE = 3;
  // Assign overwrites the target completely, date and security included, and returns the result as
  // well; the loop holds both to the same values.
  const CInvestItemRow copy = row.Assign(source);
  for (const CInvestItemRow* got : std::initializer_list<const CInvestItemRow*>{&row, &copy}) {
    EXPECT_EQ(got->F_DATE.Str(), u"2012-03-04 09:30:05");
    EXPECT_EQ(got->F_SECURITIES_ID, 7);
    EXPECT_EQ(got->F_HIS_PROFIT, 12.5);
    EXPECT_EQ(got->F_DATE_AVPRICE, 3);
  }
}

// A refused add returns false and leaves the count as it was, so a caller needs no rollback.
// Landing exactly on zero is accepted.
TEST(InvestItemRow, AddsNeverGoBelowZero) {
  struct Row {
    const char* name;
    bool saleable;
    double start, delta;
    bool accepted;
    double after;
  } rows[] = {
      {"sell the whole holding", false, 100, -100, true, 0},
      {"one share too many", false, 100, -101, false, 100},
      {"buy", false, 100, 50.5, true, 150.5},
      {"zero on zero saleable", true, 0, 0, true, 0},
      {"saleable short", true, 10, -10.0001, false, 10},
      {"a rounding remainder below zero", false, 0.3, -0.1 - 0.2, false, 0.3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Only the count under test gets a start value. The other stays 0, so the last check catches
    // an add that touches the wrong field.
    CInvestItemRow row(1, r.saleable ? 0 : r.start, r.saleable ? r.start : 0, 0, 0);
    const bool accepted = r.saleable ? row.AddSaleableNumber(r.delta) : row.AddNumber(r.delta);
    EXPECT_EQ(accepted, r.accepted);
    EXPECT_EQ(r.saleable ? row.F_SALEABLE_NUMBER : row.F_NUMBER, r.after);
    EXPECT_EQ(r.saleable ? row.F_NUMBER : row.F_SALEABLE_NUMBER, 0);
  }
}

TEST(InvestItemRow, StampRowFormatsTheMoment) {
  CInvestItemRow row;
  // The time is an hhmmss number without its leading zero; 93005 has to be padded to 09:30:05.
  row.StampRow(20120304, 93005);
  EXPECT_EQ(row.F_DATE.Str(), u"2012-03-04 09:30:05");
}

TEST(AssetEventConventions, WeightedPricesAndTheNavDay) {
  // 1,000 shares at 10 plus 500 bought for 6,000: (10,000 + 6,000) / 1,500.
  EXPECT_DOUBLE_EQ(LC::WeightedPrice(1000, 10, 6000, 1500), 16000.0 / 1500);
  // With no shares left the price is 0, which avoids a division by zero.
  EXPECT_EQ(LC::WeightedPrice(0, 10, 6000, 0), 0);
  EXPECT_DOUBLE_EQ(LC::NewHoldingPrice(6000, 500), 12);
  // A count this close to zero is treated as none; dividing would give a price of 600,000,000.
  EXPECT_EQ(LC::NewHoldingPrice(6000, 0.00001), 0);

  // 15:00:00 itself still belongs to the same day, and one second later moves to the next. The
  // step is a plain calendar day that crosses month and year ends and knows 29 February. Weekends
  // are not skipped: 4 March 2012 is a Sunday and is kept.
  struct Row {
    int date, time, navDate;
  } rows[] = {{20120304, 145959, 20120304}, {20120304, 150000, 20120304}, {20120304, 150001, 20120305},
              {20121231, 235959, 20130101}, {20120228, 160000, 20120229}};
  for (const Row& r : rows) EXPECT_EQ(LC::GetFundTradeNavDate(r.date, r.time), r.navDate) << r.date << " " << r.time;
}

TEST(AssetEventConventions, ErrorTextOfAnEventWithASecurity) {
  // Codes 17 and -1 have no text, so the result is empty and does not fall back to a general
  // message.
  EXPECT_TRUE(LC::GetSecurityEventErrorText(3, 1000001, 17).IsEmpty());
  EXPECT_TRUE(LC::GetSecurityEventErrorText(3, 1000001, -1).IsEmpty());
  // Without a data layer every security is unknown.
  EXPECT_EQ(LC::GetSecurityEventErrorText(3, 1000001, 4).Str(), u"处理卖出(未知)业务时发生错误:持仓量不足!\n");
}

// Adds a loaded account object to the ledger database. The base constructor creates the account's
// tables first, and only then is the account member built and loaded.
class InvestItemRowDbTest : public Testing::LedgerAccountTest {
 protected:
  InvestItemRowDbTest() {
    EXPECT_TRUE(account.CheckLoad());
    // The expectation above does not stop the constructor, so a failed load has to be survived
    // here: the table name then stays empty instead of a null pointer being followed.
    holdingsTable = account.GetDetails() ? account.GetDetails()->GetInvestItemTableName() : CString();
  }

  LC::CAssetAccount account{Testing::kAccountName};
  CString holdingsTable;
};

TEST_F(InvestItemRowDbTest, InsertIntoStampsWithTheServersNow) {
  // The date is left unset; InsertInto fills it both in this object and in the stored record. The
  // expected moment is the one at which the fixture's clock stands.
  CInvestItemRow row(1000001, 300, 200, 4.5, 5.25);
  ASSERT_TRUE(row.InsertInto(holdingsTable));
  EXPECT_EQ(row.F_DATE.Str(), u"2012-03-04 09:30:05");
  std::vector<CInvestItemRow> stored;
  ASSERT_TRUE(GL::CInvestItemTab(holdingsTable).SelectAll(stored));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].F_DATE.Str(), u"2012-03-04 09:30:05");
  EXPECT_EQ(stored[0].F_COST_PRICE, 4.5);
  EXPECT_EQ(stored[0].F_AVERAGE_BUY_PRICE, 5.25);

  // A security id of 0 and an empty table name are each refused, and the count below shows that
  // neither attempt stored a record.
  CInvestItemRow noSecurity(0, 1, 1, 1, 1);
  EXPECT_FALSE(noSecurity.InsertInto(holdingsTable));
  EXPECT_FALSE(CInvestItemRow(1000002, 1, 1, 1, 1).InsertInto(u""));
  stored.clear();
  ASSERT_TRUE(GL::CInvestItemTab(holdingsTable).SelectAll(stored));
  EXPECT_EQ(stored.size(), 1u);
}

// A record at the stamp and ten on the following seconds: a class with the
// limit 10 lands on the tenth moved second, which is taken, so its insert
// would fail; with the limit 20 it finds the first free second.
TEST_F(InvestItemRowDbTest, AnEventStampMovesPastTakenSecondsUpToItsLimit) {
  GL::CTradeTab trades(account.GetEventTableName(LC::CAssetAccount::kTradeEventCode));
  // Occupies 09:30:00 to 09:30:10, eleven seconds in a row, one more than the smaller limit can
  // pass.
  for (int second = 0; second <= 10; ++second) {
    CString sql;
    sql.Format(u"insert into %s (F_DATE, F_TYPE) values ('2012-03-04 09:30:%02d', 2)",
               static_cast<const WCHAR*>(trades.GetTableName()), second);
    ASSERT_EQ(CDBConnection::Execute(sql), 1) << second;
  }
  // A free stamp comes back unchanged.
  EXPECT_EQ(LC::FindFreeEventStamp(trades, 20120304, 92959, 10).Str(), u"2012-03-04 09:29:59");
  // Second 9 and second 10 are taken, so two moves reach 09:30:11, well inside the limit.
  EXPECT_EQ(LC::FindFreeEventStamp(trades, 20120304, 93009, 10).Str(), u"2012-03-04 09:30:11");
  // Ten moves from 09:30:00 end on 09:30:10. The stamp is returned even though it is taken, so a
  // result from this function is no promise that an insert will succeed.
  EXPECT_EQ(LC::FindFreeEventStamp(trades, 20120304, 93000, 10).Str(), u"2012-03-04 09:30:10");
  EXPECT_EQ(LC::FindFreeEventStamp(trades, 20120304, 93000, 20).Str(), u"2012-03-04 09:30:11");
}

TEST_F(InvestItemRowDbTest, AStateRowReplacesTheRowAtItsStamp) {
  GL::CAssetStateTabRow row;
  row.date = u"2012-03-04 09:30:05";
  row.type = 0;
  row.money = 100;
  ASSERT_TRUE(LC::WriteAssetStateRow(account, row));
  // The same stamp with another type and amount: the type is not part of what identifies the
  // record.
  row.money = 250;
  row.type = 1;
  ASSERT_TRUE(LC::WriteAssetStateRow(account, row));
  const CString table = account.GetEventTableName(LC::CAssetAccount::kAssetStateEventCode);
  // A single record with the second values shows that the first one was replaced and not joined by
  // another.
  EXPECT_EQ(Records(u"select F_TYPE, F_MONEY from " + table).Str(), u"1|250;");

  // CheckLoad is not called on this account, and the write has to report failure.
  LC::CAssetAccount unloaded(u"Unloaded");
  EXPECT_FALSE(LC::WriteAssetStateRow(unloaded, row));
}

}  // namespace
}  // namespace Qn::AM::InvestItemRowTest
