// The bonus, rights and interest-settlement tables on a fresh ledger database
// per test: rows written and read back field by field at full precision, the
// bonus table's (stamp, security) key and its reinvestment reader.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInterestToCashTab.h"
#include "portfolio/ledger/db/CRightTab.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::BonusRightTablesTest {
namespace {

using GL::CBonusTab;
using GL::CBonusTabRow;
using GL::CInterestToCashTab;
using GL::CInterestToCashTabRow;
using GL::CRightTab;
using GL::CRightTabRow;

// The single quotes would end an SQL text literal if they went into a statement as they are, so a
// remark that comes back whole shows they were handled. The opening text is 11 UTF-16 units long,
// and 244 times "y" brings it to exactly 255.
CString LongQuotedRemark() {
  CString remark = u"10派3.5元'含税'";
  while (remark.GetLength() < 255) remark += u"y";
  return remark;
}

// Beyond single precision: 1,234,567.89 would read 1,234,567.875.
constexpr double kShares = 1234567.89;

// Only the stamp, type and security vary, so a test can rebuild the row it expects by repeating
// the arguments. The numbers need a double: as a float, 9876543.21 would read 9876543.
CBonusTabRow Bonus(const char16_t* date, int32_t type, int32_t id) {
  CBonusTabRow row;
  row.date = date;
  row.registerDate = 20120302;
  row.type = type;
  row.securityId = id;
  row.oldShares = kShares;
  row.shares = 0.123456789;
  row.cash = 9876543.21;
  row.remark = u"r";
  return row;
}

// Doubles are compared with EXPECT_EQ and no tolerance, so a single digit lost on the way through
// the database fails the test. The checks are not fatal, so one run reports each field that
// differs.
void ExpectSameBonus(const CBonusTabRow& got, const CBonusTabRow& want) {
  EXPECT_EQ(got.date, want.date);
  EXPECT_EQ(got.registerDate, want.registerDate);
  EXPECT_EQ(got.type, want.type);
  EXPECT_EQ(got.securityId, want.securityId);
  EXPECT_EQ(got.oldShares, want.oldShares);
  EXPECT_EQ(got.shares, want.shares);
  EXPECT_EQ(got.cash, want.cash);
  EXPECT_EQ(got.remark, want.remark);
}

class BonusRightTablesTest : public Testing::LedgerDbTest {
 protected:
  void SetUp() override {
    // The ledger has to be open before the tables are created in it. A failed ASSERT here makes
    // gtest skip the test body, so no test runs on a half-built ledger.
    ASSERT_TRUE(OpenLedger());
    ASSERT_TRUE(bonus.Create());
    ASSERT_TRUE(rights.Create());
    ASSERT_TRUE(interest.Create());
  }

  // Every row of a table as the connection reads it, in time order.
  static CQnAMRecordSet All(const CString& table) {
    // Rows that share a stamp come in no defined order; a test that stores such rows has to find
    // its row by another column.
    CQnAMRecordSet result;
    EXPECT_TRUE(CDBConnection::Query(u"select * from " + table + u" order by F_DATE", result));
    return result;
  }
  // The record set hands out text, so an exact match also needs the column's text to carry all the
  // digits of the double.
  static double Number(const CQnAMRecordSet& result, const char16_t* column, int row = 0) {
    return ParseDouble(result.GetValue(column, row).View());
  }
  static int32_t Integer(const CQnAMRecordSet& result, const char16_t* column, int row = 0) {
    return ParseDecimalLong(result.GetValue(column, row).View());
  }

  // These start out like the CBonusTab() that the tests expect to answer false; Create in SetUp is
  // what makes them usable.
  CBonusTab bonus;
  CRightTab rights;
  CInterestToCashTab interest;
};

TEST_F(BonusRightTablesTest, BonusRowsComeBackFieldByFieldAtFullPrecision) {
  CBonusTabRow row = Bonus(u"2012-03-04 09:30:05", 26, 600000);
  row.remark = LongQuotedRemark();
  ASSERT_TRUE(bonus.Insert(row));
  // Another security may share the stamp; the same one may not.
  ASSERT_TRUE(bonus.Insert(Bonus(u"2012-03-04 09:30:05", 26, 600001)));
  // The type differs (30 against 26) and the row is still refused, so the type is no part of the
  // key.
  EXPECT_FALSE(bonus.Insert(Bonus(u"2012-03-04 09:30:05", 30, 600000)));

  CBonusTabRow got;
  // Reading type 26 back also shows that the refused insert did not overwrite the stored row.
  ASSERT_TRUE(bonus.Select(u"2012-03-04 09:30:05", 600000, got));
  ExpectSameBonus(got, row);

  ASSERT_TRUE(bonus.Delete(u"2012-03-04 09:30:05", 600000));
  EXPECT_FALSE(bonus.Select(u"2012-03-04 09:30:05", 600000, got));
  EXPECT_TRUE(bonus.Select(u"2012-03-04 09:30:05", 600001, got));
}

TEST_F(BonusRightTablesTest, AMissingSelectLeavesTheSinglePrecisionCash) {
  // The emptied row's cash is the double of the float 1e-7, not 0: callers
  // that read it without checking the answer see this value.
  CBonusTabRow got = Bonus(u"2012-03-04 09:30:05", 26, 600000);
  const struct {
    const char* what;
    CBonusTab table;
  } cases[] = {{"absent pair", bonus}, {"unbound", CBonusTab()}};
  for (const auto& [what, table] : cases) {
    SCOPED_TRACE(what);
    // Filled again for each case, otherwise the second would pass on the values the first one
    // emptied.
    got = Bonus(u"2012-03-04 09:30:05", 26, 600000);
    EXPECT_FALSE(table.Select(u"2012-03-04 09:30:05", 600000, got));
    EXPECT_EQ(got.cash, 1.0000000116860974e-7);
    EXPECT_EQ(got.date, CString());
    EXPECT_EQ(got.securityId, 0);
    EXPECT_EQ(got.oldShares, 0);
    EXPECT_EQ(got.shares, 0);
  }
  // A default-constructed row holds the same cash, so a failed Select and a fresh row look alike
  // here.
  EXPECT_EQ(CBonusTabRow().cash, 1.0000000116860974e-7);
}

TEST_F(BonusRightTablesTest, ReinvestmentsAreTheRowsOfType32InTimeOrder) {
  const struct {
    const char16_t* date;
    int32_t type;
  } rows[] = {{u"2012-06-01 00:00:00", 32},
              {u"2012-03-01 00:00:00", 31},
              {u"2012-02-01 00:00:00", 32},
              {u"2012-04-01 00:00:00", 30},
              {u"2012-05-01 00:00:00", 34}};
  // Inserted out of time order: June goes in before February, yet February must come back first,
  // and types 30, 31 and 34 must be left out.
  for (const auto& [date, type] : rows) ASSERT_TRUE(bonus.Insert(Bonus(date, type, 2000084)));

  std::vector<CBonusTabRow> got;
  ASSERT_TRUE(bonus.SelectReinvestments(got));
  ASSERT_EQ(got.size(), 2u);
  ExpectSameBonus(got[0], Bonus(u"2012-02-01 00:00:00", 32, 2000084));
  ExpectSameBonus(got[1], Bonus(u"2012-06-01 00:00:00", 32, 2000084));
  // Refused although matching rows are stored, because this table object was never created or
  // bound.
  EXPECT_FALSE(CBonusTab().SelectReinvestments(got));
}

TEST_F(BonusRightTablesTest, RightsRowsKeepEveryFieldAndThePriceInFull) {
  CRightTabRow row;
  row.date = u"2012-03-04 09:30:05";
  row.registerDate = 20120301;
  row.type = 27;
  row.securityId = 600000;
  row.oldShares = kShares;
  row.condShares = 370370.367;
  row.realShares = 370000.001;
  row.price = 4.123456789;  // 4.12345695 in single precision
  row.remark = LongQuotedRemark();
  ASSERT_TRUE(rights.Insert(row));
  CRightTabRow other = row;
  other.securityId = 600001;
  ASSERT_TRUE(rights.Insert(other));
  // Same stamp and security as the first row; the insert above differs only in its security and is
  // accepted.
  EXPECT_FALSE(rights.Insert(row));

  const CQnAMRecordSet result = All(rights.GetTableName());
  ASSERT_EQ(result.GetRowCount(), 2);
  // Both rows carry the same stamp, so the sort does not settle which comes first; the security
  // decides which one is checked.
  const int at = Integer(result, u"F_ID", 0) == 600000 ? 0 : 1;
  EXPECT_EQ(result.GetValue(u"F_DATE", at), row.date);
  EXPECT_EQ(Integer(result, u"F_REGISTER_DATE", at), row.registerDate);
  EXPECT_EQ(Integer(result, u"F_TYPE", at), row.type);
  EXPECT_EQ(Number(result, u"F_OLD_SHARES", at), row.oldShares);
  EXPECT_EQ(Number(result, u"F_COUND_SHARES", at), row.condShares);
  EXPECT_EQ(Number(result, u"F_REAL_SHARES", at), row.realShares);
  EXPECT_EQ(Number(result, u"F_PRICE", at), row.price);
  EXPECT_EQ(result.GetValue(u"F_REMARK", at), row.remark);
}

TEST_F(BonusRightTablesTest, InterestSettlementsInsertAndDeleteByStamp) {
  const CInterestToCashTabRow row{u"2012-03-20 00:00:00", 25, 1234.5678901, u"结息日'"};
  ASSERT_TRUE(interest.Insert(row));
  ASSERT_TRUE(interest.Insert({u"2012-06-20 00:00:00", 25, 1, u"结息日"}));
  // The stamp is already taken by the first row. No security takes part in this table, and
  // DeleteAt below finds its row by the stamp alone.
  EXPECT_FALSE(interest.Insert(row));

  CQnAMRecordSet result = All(interest.GetTableName());
  ASSERT_EQ(result.GetRowCount(), 2);
  EXPECT_EQ(result.GetValue(u"F_DATE", 0), row.date);
  EXPECT_EQ(Integer(result, u"F_TYPE"), row.type);
  EXPECT_EQ(Number(result, u"F_INTEREST"), row.interest);
  EXPECT_EQ(result.GetValue(u"F_REMARK", 0), row.remark);

  ASSERT_TRUE(interest.DeleteAt(u"2012-03-20 00:00:00"));
  result = All(interest.GetTableName());
  ASSERT_EQ(result.GetRowCount(), 1);
  EXPECT_EQ(result.GetValue(u"F_DATE", 0), CString(u"2012-06-20 00:00:00"));
}

TEST_F(BonusRightTablesTest, RowsWithoutADateRunNoStatement) {
  // An unchanged count shows that the calls below give up before reaching the database, rather
  // than failing on an error from it. The last two pass a date but use tables that were never
  // bound.
  const uint64_t before = CDBConnection::GetStatementCount();
  EXPECT_FALSE(bonus.Insert(Bonus(u"", 26, 600000)));
  EXPECT_FALSE(rights.Insert(CRightTabRow()));
  EXPECT_FALSE(interest.Insert(CInterestToCashTabRow()));
  EXPECT_FALSE(CBonusTab().Delete(u"2012-03-04 09:30:05", 1));
  EXPECT_FALSE(CInterestToCashTab().DeleteAt(u"2012-03-04 09:30:05"));
  EXPECT_EQ(CDBConnection::GetStatementCount(), before);
}

}  // namespace
}  // namespace Qn::AM::BonusRightTablesTest
