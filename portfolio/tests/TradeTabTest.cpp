// The trade table on a fresh ledger database per test: rows written and read
// back field by field, the writers' refusals, the stamp key, the strict
// selects after a stamp and the half-open delete between two stamps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/TextConvert.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::TradeTabTest {
namespace {

using GL::CTradeTab;
using GL::CTradeTabRow;

// Drives the trade table through real inserts, updates, selects and deletes and checks what the
// ledger database gives back. The fixture opens a ledger and creates the table before each test; a
// test then builds rows with a helper that presets price and charge, writes them, and compares
// either whole rows or just their times. Rows carry date and time as packed integers, 20120305 and
// 93000, while the filtered calls take text such as 2012-03-05 09:30:00. The stamp is the primary
// key, so rows stored together in a test need different seconds.
CTradeTabRow Trade(int date, int time, int type, int securityId = 2000001, double volume = 100.0) {
  CTradeTabRow row;
  row.date = date;
  row.time = time;
  row.type = type;
  row.securityId = securityId;
  row.volume = volume;
  row.price = 1.5;
  row.charge = 2.25;
  return row;
}

// The kind is not compared: Trade leaves it unset, whereas a read fills it from the type. Amounts
// are compared exactly, with no tolerance.
void ExpectSameRow(const CTradeTabRow& read, const CTradeTabRow& written) {
  EXPECT_EQ(read.date, written.date);
  EXPECT_EQ(read.time, written.time);
  EXPECT_EQ(read.type, written.type);
  EXPECT_EQ(read.securityId, written.securityId);
  EXPECT_EQ(read.price, written.price);
  EXPECT_EQ(read.volume, written.volume);
  EXPECT_EQ(read.charge, written.charge);
  EXPECT_EQ(read.remark, written.remark);
}

// Keeps the order of the rows, so comparing the result checks the order of a select as well as its
// choice. Times are enough to tell rows apart while a test stays on one date.
std::vector<int> TimesOf(const std::vector<CTradeTabRow>& rows) {
  std::vector<int> times;
  for (const CTradeTabRow& row : rows) times.push_back(row.time);
  return times;
}

class TradeTabTest : public Testing::LedgerDbTest {
 protected:
  void SetUp() override {
    // The ledger must be open before Create, and a failed assertion here keeps the test body from
    // running.
    ASSERT_EQ(OpenLedger(), 1);
    ASSERT_TRUE(table.Create());
  }

  // Inserts rows of 2012-03-05 at the times given, of the types given.
  void InsertAt(std::initializer_list<std::pair<int, int>> timeAndType) {
    for (const auto& [time, type] : timeAndType) ASSERT_TRUE(table.Insert(Trade(20120305, time, type)));
  }

  // Not bound to a database table until Create in SetUp; a default-constructed one refuses its
  // calls.
  CTradeTab table;
};

TEST_F(TradeTabTest, CreatesATradeNamedTableWithDoubleAmounts) {
  EXPECT_TRUE(table.GetTableName().Find(u"UT_TRADE_") == 0) << ToUtf8(table.GetTableName().View());
  GL::CTableDef def;
  table.GetColDefs(def);
  CString statement;
  def.BuildCreateSql(statement);
  // The text must match to the space, including the two before VARCHAR. F_DATE alone is the key,
  // and there is no column for the kind.
  EXPECT_EQ(statement, u"Create Table " + table.GetTableName() +
                           u" ( F_DATE DATETIME, F_TYPE INTEGER, F_ID INTEGER, F_PRICE FLOAT, F_VOLUME FLOAT, "
                           u"F_CHARGE FLOAT, F_REMARK  VARCHAR (255) ,primary key (F_DATE))");
}

// Amounts beyond single precision (1,234,567.89 would come back as
// 1,234,567.875 from a REAL column), a quote in a remark and a remark of 255
// characters all come back exactly.
TEST_F(TradeTabTest, RowsComeBackFieldByField) {
  std::vector<CTradeTabRow> written;
  CTradeTabRow money = Trade(20120305, 93000, 11, 2000001, 1234567.89);
  // 0.1 has no exact binary form and the charge has eleven significant digits, so equality holds
  // only if the full double survives writing and reading.
  money.price = 0.1;
  money.charge = 1234.5678901;
  money.remark = u"O'Brien's \"fund\"";
  written.push_back(money);
  CTradeTabRow longRemark = Trade(20120305, 93001, 3, 1000001, 0.00001);
  longRemark.price = 10.125;
  // 254 characters plus the quote fill the 255 of F_REMARK. With the quote last, cutting the text
  // after doubling quotes would lose it.
  longRemark.remark = CString(u'备', 254) + u"'";
  written.push_back(longRemark);
  // Time 0 is a valid midnight; only a zero date is refused.
  CTradeTabRow midnight = Trade(20121231, 0, 14);
  midnight.charge = 0.0;
  written.push_back(midnight);
  for (const CTradeTabRow& row : written) ASSERT_TRUE(table.Insert(row));

  std::vector<CTradeTabRow> read;
  ASSERT_TRUE(table.SelectAll(read));
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSameRow(read[i], written[i]);
  }
  EXPECT_EQ(read[1].remark.GetLength(), 255);
}

TEST_F(TradeTabTest, KindIsDerivedFromTheTypeWhenRead) {
  // Types 2, 9, 13, 24 and 41 belong to no kind and must read as 0.
  const struct {
    int type, kind;
  } cases[] = {{3, 1},  {5, 1},  {7, 1},  {10, 1}, {8, 2},  {19, 2}, {11, 3}, {12, 3}, {20, 3},
               {14, 4}, {15, 4}, {21, 4}, {22, 5}, {2, 0},  {9, 0},  {13, 0}, {24, 0}, {41, 0}};
  // Each case gets its own second, 90000 to 90017 for the 18 cases. Past 60 cases the count would
  // leave the valid seconds.
  int time = 90000;
  for (const auto& c : cases) ASSERT_TRUE(table.Insert(Trade(20120305, time++, c.type)));
  std::vector<CTradeTabRow> read;
  ASSERT_TRUE(table.SelectAll(read));
  ASSERT_EQ(read.size(), std::size(cases));
  for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].kind, cases[i].kind) << "type " << cases[i].type;
}

TEST_F(TradeTabTest, WritersRefuseRowsWithoutDateTypeOrSecurity) {
  CTradeTabRow noDate = Trade(0, 93000, 2);
  CTradeTabRow noType = Trade(20120305, 93000, 0);
  CTradeTabRow noSecurity = Trade(20120305, 93000, 2, 0);
  CTradeTabRow negativeSecurity = Trade(20120305, 93000, 2, -5);
  // Comparing this count after the refusals proves that they happen before any statement reaches
  // the database.
  const uint64_t start = CDBConnection::GetStatementCount();
  for (const CTradeTabRow* row : {&noDate, &noType, &noSecurity, &negativeSecurity}) {
    EXPECT_FALSE(table.Insert(*row));
    EXPECT_FALSE(table.Update(*row));
  }
  CTradeTab unbound;
  std::vector<CTradeTabRow> rows;
  EXPECT_FALSE(unbound.Insert(Trade(20120305, 93000, 2)));
  EXPECT_FALSE(unbound.SelectAll(rows));
  EXPECT_FALSE(unbound.DeleteBetween(u"2012-03-05 00:00:00", u"2012-03-06 00:00:00"));
  EXPECT_FALSE(unbound.HasTradeBefore(2000001, u"2012-03-06 00:00:00"));
  EXPECT_EQ(CDBConnection::GetStatementCount(), start);
  EXPECT_TRUE(table.Insert(Trade(20120305, 93000, 2, 1)));  // security 1 is the lowest accepted
}

TEST_F(TradeTabTest, TheStampIsTheKey) {
  ASSERT_TRUE(table.Insert(Trade(20120305, 93000, 2)));
  // Another type and security do not help: the same second is already taken.
  EXPECT_FALSE(table.Insert(Trade(20120305, 93000, 3, 1000001)));
  EXPECT_TRUE(table.ExistsAt(u"2012-03-05 09:30:00"));
  EXPECT_FALSE(table.ExistsAt(u"2012-03-05 09:30:01"));

  // Update finds the row by its stamp and replaces everything else, type and security included.
  CTradeTabRow changed = Trade(20120305, 93000, 11, 2000004, 7654321.01);
  changed.price = 1.0001;
  changed.charge = 3.5;
  changed.remark = u"it's changed";
  ASSERT_TRUE(table.Update(changed));
  std::vector<CTradeTabRow> read;
  ASSERT_TRUE(table.SelectAll(read));
  ASSERT_EQ(read.size(), 1u);
  ExpectSameRow(read[0], changed);
}

TEST_F(TradeTabTest, SelectsAfterAStampAreStrictAndSplitTheTypes) {
  // 09:30:00 buys; then the six types read apart (20, 21, 22, 12, 15, 19) among others.
  InsertAt({{93000, 2}, {93001, 20}, {93002, 3}, {93003, 21}, {93004, 22}, {93005, 12}, {93006, 15}, {93007, 11},
            {93008, 19}});
  std::vector<CTradeTabRow> rows = {Trade(20000101, 1, 2)};  // appended to, not cleared
  ASSERT_TRUE(table.SelectAfterExcluding(u"2012-03-05 09:30:00", rows));
  // 93000 is the limit itself and drops out; of the later rows only types 3 and 11 remain, behind
  // the row already in the vector.
  EXPECT_EQ(TimesOf(rows), (std::vector<int>{1, 93002, 93007}));

  rows.clear();
  ASSERT_TRUE(table.SelectAfterOnly(u"2012-03-05 09:30:01", rows));
  // The limit is now the stamp of the type 20 row, so 93001 is missing although its type
  // qualifies.
  EXPECT_EQ(TimesOf(rows), (std::vector<int>{93003, 93004, 93005, 93006, 93008}));

  rows.clear();
  ASSERT_TRUE(table.SelectAfterExcluding(u"2012-03-05 09:29:59", rows));
  // A limit one second earlier lets the 93000 purchase in.
  EXPECT_EQ(TimesOf(rows), (std::vector<int>{93000, 93002, 93007}));
}

TEST_F(TradeTabTest, DeleteBetweenKeepsTheFirstStampAndDeletesTheSecond) {
  InsertAt({{93000, 2}, {93001, 3}, {93002, 2}, {93003, 3}});
  ASSERT_TRUE(table.DeleteBetween(u"2012-03-05 09:30:00", u"2012-03-05 09:30:02"));
  std::vector<CTradeTabRow> rows;
  ASSERT_TRUE(table.SelectAll(rows));
  // 93001 and 93002 go: the start is exclusive and the end inclusive.
  EXPECT_EQ(TimesOf(rows), (std::vector<int>{93000, 93003}));
}

TEST_F(TradeTabTest, HasTradeBeforeIsStrictAndPerSecurity) {
  ASSERT_TRUE(table.Insert(Trade(20120305, 93000, 2, 2000001)));
  EXPECT_FALSE(table.HasTradeBefore(2000001, u"2012-03-05 09:30:00"));
  EXPECT_TRUE(table.HasTradeBefore(2000001, u"2012-03-05 09:30:01"));
  // The time would qualify, but the only trade is of security 2000001.
  EXPECT_FALSE(table.HasTradeBefore(2000004, u"2012-03-05 09:30:01"));
}

}  // namespace
}  // namespace Qn::AM::TradeTabTest
