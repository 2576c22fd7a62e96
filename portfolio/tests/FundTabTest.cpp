// The cash table on a fresh ledger database per test, and through it the
// operations every event table shares: the stamp probe, deleting by type and
// stamp and deleting after a stamp.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::FundTabTest {
namespace {

using GL::CEventDataTab;
using GL::CFundTab;
using GL::CFundTabRow;

// Builds a row where a test names only the fields it checks. Nothing validates the date, so
// placeholders such as u"kept" and u"untouched" can serve as markers that no stored row would
// carry.
CFundTabRow Cash(const char16_t* date, int32_t type = 0, double sum = 1000.0, const char16_t* remark = u"") {
  return CFundTabRow{date, type, sum, remark};
}

std::vector<CString> DatesOf(const std::vector<CFundTabRow>& rows) {
  std::vector<CString> dates;
  for (const CFundTabRow& row : rows) dates.push_back(row.date);
  return dates;
}

class FundTabTest : public Testing::LedgerDbTest {
 protected:
  // The ledger has to be open before Create can make the cash table, and both are fatal here so
  // that a test body does not run without its table.
  void SetUp() override {
    ASSERT_EQ(OpenLedger(), 1);
    ASSERT_TRUE(table.Create());
  }

  // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
  // function that returns one. A failed read is still recorded as a failure.
  std::vector<CString> AllDates() const {
    std::vector<CFundTabRow> rows;
    EXPECT_TRUE(table.SelectAll(rows));
    return DatesOf(rows);
  }

  CFundTab table;
};

TEST_F(FundTabTest, RowsComeBackFieldByFieldInDateOrder) {
  // The rows probe a quote inside the text, a remark of 255 characters, non-ASCII text and stamps
  // one second apart. The oldest row is written last.
  const std::vector<CFundTabRow> written = {
      Cash(u"2012-03-05 09:30:00", 0, 1234567.89, u"salary 'March'"),
      Cash(u"2012-03-05 09:30:01", 1, 0.01, CString(u'x', 255)),
      Cash(u"2011-12-31 23:59:59", 1, 98765432.123456, u"年终"),
  };
  for (const CFundTabRow& row : written) ASSERT_TRUE(table.Insert(row));
  std::vector<CFundTabRow> read;
  ASSERT_TRUE(table.SelectAll(read));
  ASSERT_EQ(read.size(), 3u);
  // Maps the reading position to the index in written: the 2011 row, written third, must be read
  // first, then the two of 2012.
  const size_t order[] = {2, 0, 1};
  for (size_t i = 0; i < read.size(); ++i) {
    const CFundTabRow& expected = written[order[i]];
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].date, expected.date);
    EXPECT_EQ(read[i].type, expected.type);
    // Compared exactly, so a sum such as 98765432.123456 must not be rounded to cents on its way
    // through the table.
    EXPECT_EQ(read[i].sum, expected.sum);
    EXPECT_EQ(read[i].remark, expected.remark);
  }
  EXPECT_TRUE(table.GetTableName().Find(u"UT_FUND_") == 0);
}

TEST_F(FundTabTest, InsertRefusesAnEmptyDateAndATakenStamp) {
  // The refusals up to the second reading of this counter must be decided before any statement
  // reaches the database.
  const uint64_t start = CDBConnection::GetStatementCount();
  EXPECT_FALSE(table.Insert(Cash(u"")));
  // Default-constructed and never created, so it has no table behind it.
  CFundTab unbound;
  std::vector<CFundTabRow> rows;
  CFundTabRow first;
  EXPECT_FALSE(unbound.Insert(Cash(u"2012-03-05 09:30:00")));
  EXPECT_FALSE(unbound.SelectAll(rows));
  EXPECT_FALSE(unbound.SelectFirst(first));
  EXPECT_FALSE(unbound.ExistsAt(u"2012-03-05 09:30:00"));
  EXPECT_EQ(CDBConnection::GetStatementCount(), start);

  ASSERT_TRUE(table.Insert(Cash(u"2012-03-05 09:30:00", 0, 5.0)));
  // The stamp alone is the key: a different type and sum do not make room for a second row, and
  // the first row keeps its 5.0.
  EXPECT_FALSE(table.Insert(Cash(u"2012-03-05 09:30:00", 1, 6.0)));
  ASSERT_TRUE(table.SelectAll(rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].sum, 5.0);
}

TEST_F(FundTabTest, ExistsAtTheStampNotTheNextSecond) {
  ASSERT_TRUE(table.Insert(Cash(u"2012-03-05 09:30:00")));
  EXPECT_TRUE(table.ExistsAt(u"2012-03-05 09:30:00"));
  EXPECT_FALSE(table.ExistsAt(u"2012-03-05 09:30:01"));
  // The same probe through the neutral handle of any event table.
  EXPECT_TRUE(CEventDataTab(table.GetTableName()).ExistsAt(u"2012-03-05 09:30:00"));
}

TEST_F(FundTabTest, SelectAfterIsStrictAndAppends) {
  for (const char16_t* date : {u"2012-03-05 09:30:00", u"2012-03-05 09:30:01", u"2012-03-06 00:00:00"})
    ASSERT_TRUE(table.Insert(Cash(date)));
  // A row already in the vector shows that SelectAfter adds to it instead of clearing it.
  std::vector<CFundTabRow> rows = {Cash(u"kept")};
  ASSERT_TRUE(table.SelectAfter(u"2012-03-05 09:30:00", rows));
  EXPECT_EQ(DatesOf(rows), (std::vector<CString>{u"kept", u"2012-03-05 09:30:01", u"2012-03-06 00:00:00"}));
}

TEST_F(FundTabTest, SelectFirstGivesTheEarliestRowOrLeavesTheRow) {
  CFundTabRow row = Cash(u"untouched", 1, 3.0, u"r");
  EXPECT_FALSE(table.SelectFirst(row));
  EXPECT_EQ(row.date, u"untouched");
  EXPECT_EQ(row.sum, 3.0);

  // The later date goes in first, so insertion order cannot pass for date order.
  ASSERT_TRUE(table.Insert(Cash(u"2012-03-06 10:00:00", 0, 2.0)));
  ASSERT_TRUE(table.Insert(Cash(u"2012-03-05 10:00:00", 1, 1234567.89, u"first's")));
  ASSERT_TRUE(table.SelectFirst(row));
  EXPECT_EQ(row.date, u"2012-03-05 10:00:00");
  EXPECT_EQ(row.type, 1);
  EXPECT_EQ(row.sum, 1234567.89);
  EXPECT_EQ(row.remark, u"first's");
}

TEST_F(FundTabTest, DeletesByTypeAndStampAndAfterAStamp) {
  for (const char16_t* date : {u"2012-03-05 09:30:00", u"2012-03-05 09:30:01", u"2012-03-05 09:30:02"})
    ASSERT_TRUE(table.Insert(Cash(date, 1)));
  CEventDataTab events(table.GetTableName());
  // A delete that matches no row still reports success, so true does not prove that something was
  // removed.
  ASSERT_TRUE(events.DeleteByTypeAndDate(0, u"2012-03-05 09:30:01"));  // another type at the stamp stays
  EXPECT_EQ(AllDates().size(), 3u);
  ASSERT_TRUE(events.DeleteByTypeAndDate(1, u"2012-03-05 09:30:01"));
  EXPECT_EQ(AllDates(), (std::vector<CString>{u"2012-03-05 09:30:00", u"2012-03-05 09:30:02"}));
  // The bound is strict: the row at 09:30:00 itself survives.
  ASSERT_TRUE(events.DeleteAfter(u"2012-03-05 09:30:00"));
  EXPECT_EQ(AllDates(), (std::vector<CString>{u"2012-03-05 09:30:00"}));
}

}  // namespace
}  // namespace Qn::AM::FundTabTest
