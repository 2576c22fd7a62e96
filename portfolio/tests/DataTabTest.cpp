// The per-account table family: generated names, creating, dropping and
// emptying a table, and the statement conventions of the table classes
// (bound values, plain names only), on a fresh database per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "core/tests/AdoTestDatabase.h"
#include "platform/base/NumberParse.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CDataTab.h"

namespace Qn::AM::GL {
namespace {

// A cash-shaped table class as the later ledger classes are written.
class CashTab : public CDataTab {
 public:
  explicit CashTab(const CString& name = CString()) : CDataTab(name) {}

  // Lists the columns under whatever name the object is bound to at the time of the call, so the
  // name has to be set before the definition is asked for.
  void GetColDefs(CTableDef& def) const override {
    def.SetTableName(GetTableName());
    // The four slots must exist before they are filled by index. A further column means changing
    // this size, the column list and values in Insert, and Row with SelectAfter together.
    def.columns.SetSize(4);
    def.columns[0].Set(u"F_DATE", kColDateTime, 0);
    // The key allows one row per timestamp, so a second Insert with the same stamp returns false.
    // Tests that write several rows have to give each its own second.
    def.columns[0].primaryKey = 1;
    def.columns[1].Set(u"F_TYPE", kColInteger, 0);
    def.columns[2].Set(u"F_SUM", kColFloat, 0);
    def.columns[3].Set(u"F_REMARK", kColVarChar, 255);
  }
  // Becomes the part of a generated name between "UT_" and the date: "FUND_" leads to names such
  // as UT_FUND_20120304_093005_007_512.
  CString GetNamePrefix() const override { return u"FUND_"; }

  // Only the table name is put into the text, at %s; the values are bound to the question marks by
  // position, so the brace list must keep the order of the column list. Returns false without
  // running a statement when the object has no name or one that is not plain.
  bool Insert(const CString& stamp, int32_t type, double sum, const CString& remark) {
    return ExecuteOnTable(u"Insert Into %s (F_DATE, F_TYPE, F_SUM, F_REMARK) Values (?, ?, ?, ?)",
                          {stamp, type, sum, remark});
  }

  struct Row {
    CString stamp;
    int type;
    double sum;
    CString remark;
  };
  // Appends to rows without clearing them, and leaves them as they were when the query fails. A
  // row stamped exactly at the given time is left out.
  bool SelectAfter(const CString& stamp, std::vector<Row>& rows) const {
    CQnAMRecordSet result;
    if (!QueryOnTable(u"select * from %s where F_DATE>? order by F_DATE", {stamp}, result)) return false;
    // The record set hands every field back as text, so the type and the sum are parsed into
    // numbers again here.
    for (int row = 0; row < result.GetRowCount(); ++row) {
      rows.push_back({result.GetValue(u"F_DATE", row), ParseDecimalLong(result.GetValue(u"F_TYPE", row).View()),
                      ParseDouble(result.GetValue(u"F_SUM", row).View()), result.GetValue(u"F_REMARK", row)});
    }
    return true;
  }

  // Open for the tests: binding a name as a constructor would.
  using CDataTab::BindName;
};

// A class whose new tables start with one row, or fail to write it.
class SeededTab : public CashTab {
 public:
  // Runs as part of Create, once the table exists and its name is bound, because Insert needs
  // both. Returning false makes Create fail too, but the table is not removed.
  bool InsertDefaultRows() override { return failDefaults ? false : Insert(u"2000-01-01 00:00:00", 1, 0.0, u"seed"); }
  CString GetNamePrefix() const override { return u"IRate_"; }
  // Has to be set before Create is called, since that is when the default rows are written.
  bool failDefaults = false;
};

class DataTabTest : public Qn::Core::Testing::AdoTest {
 protected:
  // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be used
  // in a constructor. A failed open is reported and the test body still runs.
  DataTabTest() { EXPECT_TRUE(CDBConnection::GetInstance()->Open(ConnectionString(u"Asset.mdb"))); }
  // The connection is a singleton that outlives the test, so it is closed here for the next test
  // to open it on its own database.
  ~DataTabTest() override { CDBConnection::GetInstance()->Close(); }

  // Asks the SQLite catalogue directly, so the answer does not depend on the table class under
  // test. The name goes between quotes as it is and must not contain an apostrophe.
  bool TableExists(const CString& name) {
    return !Records(u"select name from sqlite_master where type='table' and name='" + name + u"'").IsEmpty();
  }
  // Has to stay the same formula as the one behind GenerateName, because tests predict names with
  // it. The remainder is 0 to 998, so the result is 100 to 1098: 412 gives 512, and 900 gives
  // 1000, the first with four digits.
  static int Draw() { return std::rand() % 999 + 100; }
  // The first seed from `from` whose draws satisfy `wanted`.
  template <class Wanted>
  static unsigned SeedWhere(Wanted wanted, unsigned from = 1) {
    // There is no upper limit, so a condition that no seed can meet would loop forever. On return
    // the condition has already used up its draws; callers must seed again with the result to get
    // the same numbers.
    for (unsigned seed = from;; ++seed) {
      std::srand(seed);
      if (wanted()) return seed;
    }
  }

  // 2012-03-04 09:30:05.007 local time, standing still.
  SimulatedClock clock{SYSTEMTIME{2012, 3, 0, 4, 9, 30, 5, 7}};
};

TEST(DataTabName, StampFormat) {
  // The third field of SYSTEMTIME is the day of the week, so the day of the month is the 4 and not
  // the 0.
  const SYSTEMTIME time{2012, 3, 0, 4, 9, 30, 5, 7};
  const std::pair<int, const char16_t*> cases[] = {
      {512, u"UT_FUND_20120304_093005_007_512"},
      {100, u"UT_FUND_20120304_093005_007_100"},
      {1042, u"UT_FUND_20120304_093005_007_1042"},
      {1098, u"UT_FUND_20120304_093005_007_1098"},
  };
  for (const auto& [random, name] : cases) EXPECT_EQ(MakeDataTableName(u"FUND_", time, random), CString(name));
  // Numbers below 100 are filled up to three digits, 7 becoming 007, while the four-digit cases
  // above are not cut.
  EXPECT_EQ(MakeDataTableName(u"Config_", SYSTEMTIME{2026, 12, 2, 15, 23, 59, 59, 999}, 7),
            CString(u"UT_Config_20261215_235959_999_007"));
}

TEST_F(DataTabTest, GeneratedNameTakesTheClockAndTheNextDraw) {
  std::srand(42);
  // Looks at the first number of the sequence; seeding with 42 again rewinds it, so GenerateName
  // receives the same one. Another call to rand between the second seeding and GenerateName would
  // break the prediction.
  const int expected = Draw();
  std::srand(42);
  CashTab table;
  table.GenerateName();
  EXPECT_EQ(table.GetTableName(), MakeDataTableName(u"FUND_", clock.LocalTime(), expected));
  EXPECT_TRUE(
      std::regex_match(ToUtf8(table.GetTableName().View()), std::regex("UT_FUND_20120304_093005_007_[0-9]{3,4}")));
}

TEST_F(DataTabTest, CreateMakesTheTableAndADrawOf1000GivesFourDigits) {
  // Remainders 900 to 998 give four digits, 99 of the 999 possible ones, so a fitting seed turns
  // up after a short search.
  const unsigned seed = SeedWhere([] { return Draw() >= 1000; });
  std::srand(seed);
  CashTab table;
  ASSERT_TRUE(table.Create());
  const std::string name = ToUtf8(table.GetTableName().View());
  EXPECT_TRUE(std::regex_match(name, std::regex("UT_FUND_20120304_093005_007_1[0-9]{3}"))) << name;
  EXPECT_TRUE(TableExists(table.GetTableName()));
  EXPECT_TRUE(table.Insert(u"2012-03-04 09:30:05", 1, 10.5, u"r"));
}

TEST_F(DataTabTest, CreateOnABoundObjectRunsNothing) {
  CashTab table(u"UT_FUND_X");
  // An unchanged count shows that the refusal comes before the database is reached, and not from a
  // CREATE that failed there.
  const uint64_t before = CDBConnection::GetStatementCount();
  EXPECT_FALSE(table.Create());
  EXPECT_EQ(CDBConnection::GetStatementCount(), before);
  EXPECT_EQ(table.GetTableName(), CString(u"UT_FUND_X"));
  EXPECT_FALSE(TableExists(u"UT_FUND_X"));
}

TEST_F(DataTabTest, TwoTablesInOneMillisecondDifferOnlyInTheRandomPart) {
  // With the clock standing still only the drawn number can tell the names apart, so the seed must
  // give two different first draws.
  std::srand(SeedWhere([] { return Draw() != Draw(); }));
  CashTab first, second;
  ASSERT_TRUE(first.Create());
  ASSERT_TRUE(second.Create());
  const CString a = first.GetTableName(), b = second.GetTableName();
  EXPECT_NE(a, b);
  // The shared part is 8 characters for "UT_FUND_", 9 for the date, 7 for the time and 4 for the
  // milliseconds, each with its underscore: 28.
  EXPECT_EQ(a.Left(28), b.Left(28));  // "UT_FUND_20120304_093005_007_"

  // Both drawing the same number made the second CREATE fail, and with it
  // the second of two accounts made within one millisecond: a name that a
  // table has is drawn again.
  std::srand(SeedWhere([] { return Draw() == Draw(); }));
  // The seed makes the first two draws equal, so the number that follows the one used for third
  // would name the same table again. Create on fourth succeeds only by drawing once more.
  CashTab third, fourth;
  ASSERT_TRUE(third.Create());
  EXPECT_TRUE(fourth.Create());
  EXPECT_NE(fourth.GetTableName(), third.GetTableName());
  EXPECT_EQ(third.GetTableName().Left(28), fourth.GetTableName().Left(28));
}

TEST_F(DataTabTest, CreateWritesDefaultRowsAndCreateWithNameDoesNot) {
  SeededTab seeded;
  ASSERT_TRUE(seeded.Create());
  EXPECT_TRUE(seeded.GetTableName().Find(u"UT_IRate_") == 0);
  // Records ends each row with a semicolon, so "seed;" means exactly one row.
  EXPECT_EQ(Records(u"select F_REMARK from " + seeded.GetTableName()), CString(u"seed;"));

  SeededTab named;
  ASSERT_TRUE(named.CreateWithName(u"UT_IRate_20100101_000000_000_100"));
  EXPECT_EQ(named.GetTableName(), CString(u"UT_IRate_20100101_000000_000_100"));
  EXPECT_EQ(Records(u"select count(*) from UT_IRate_20100101_000000_000_100"), CString(u"0;"));

  SeededTab failing;
  failing.failDefaults = true;
  EXPECT_FALSE(failing.Create());
  // The name also stays bound after the failure; otherwise there would be nothing to look the
  // table up by.
  EXPECT_TRUE(TableExists(failing.GetTableName())) << "the table stays";
}

TEST_F(DataTabTest, CreateWithNameBindsOnlyOnSuccess) {
  CashTab table(u"UT_FUND_OLD");
  // The object was bound to a name without a table behind it. Binding needs no table, and success
  // replaces the old name.
  ASSERT_TRUE(table.CreateWithName(u"UT_FUND_NEW"));
  EXPECT_EQ(table.GetTableName(), CString(u"UT_FUND_NEW"));

  CashTab again(u"UT_FUND_OLD");
  EXPECT_FALSE(again.CreateWithName(u"UT_FUND_NEW")) << "the table exists";
  EXPECT_EQ(again.GetTableName(), CString(u"UT_FUND_OLD"));
  EXPECT_FALSE(again.CreateWithName(u"UT_FUND_A;DROP_TABLE")) << "not a plain name";
  EXPECT_FALSE(again.CreateWithName(CString())) << "an empty name is Create, refused when bound";

  // The same empty name works on an object without a name: it takes the path of Create and gets a
  // generated one.
  CashTab unbound;
  ASSERT_TRUE(unbound.CreateWithName(CString()));
  EXPECT_TRUE(TableExists(unbound.GetTableName()));
}

TEST_F(DataTabTest, DropAndDeleteAll) {
  CashTab table;
  ASSERT_TRUE(table.Create());
  // Kept in a variable because Drop unbinds the object, and the name is needed afterwards to check
  // that the table is gone.
  const CString name = table.GetTableName();
  ASSERT_TRUE(table.Insert(u"2012-03-04 09:30:05", 1, 1.0, u"a"));
  ASSERT_TRUE(table.Insert(u"2012-03-04 09:30:06", 1, 2.0, u"b"));
  EXPECT_TRUE(table.DeleteAll());
  EXPECT_EQ(Records(u"select count(*) from " + name), CString(u"0;"));

  EXPECT_TRUE(table.Drop());
  EXPECT_FALSE(table.IsBound());
  EXPECT_FALSE(TableExists(name));

  // The name is plain but its table was just dropped, so these calls fail for want of a table and
  // not because of the name.
  CashTab missing(name);
  EXPECT_FALSE(missing.Drop());
  EXPECT_EQ(missing.GetTableName(), name) << "stays bound";
  EXPECT_FALSE(missing.DeleteAll());
}

TEST_F(DataTabTest, UnboundOrUnsafeNamesRunNothing) {
  // A real table for the names below to hit: if one of them got through as SQL, the check after
  // the loop would find Victim missing.
  Run({u"Create Table Victim (A INTEGER)"});
  const CString names[] = {u"", u"Victim; Drop Table Victim", u"Victim--", u"[Victim]", u"Vict'im", u"表"};
  for (const CString& name : names) {
    SCOPED_TRACE(ToUtf8(name.View()));
    CashTab table;
    // Binding accepts any text and keeps it, as the last check of the loop shows. The refusal
    // happens when a statement is about to run.
    table.BindName(name);
    const uint64_t before = CDBConnection::GetStatementCount();
    EXPECT_FALSE(table.Drop());
    EXPECT_FALSE(table.DeleteAll());
    EXPECT_FALSE(table.Insert(u"2012-03-04 09:30:05", 1, 1.0, u"x"));
    std::vector<CashTab::Row> rows;
    EXPECT_FALSE(table.SelectAfter(u"", rows));
    EXPECT_EQ(CDBConnection::GetStatementCount(), before);
    EXPECT_EQ(table.GetTableName(), name);
  }
  EXPECT_TRUE(TableExists(u"Victim"));
}

// Values are bound, so texts that would break a printed statement are stored
// as they are (the printed form used to fail on a quote).
TEST_F(DataTabTest, RemarksRoundTripUnchanged) {
  CashTab table;
  ASSERT_TRUE(table.Create());
  // The last remark is 254 letters and a quote, 255 characters in all, which is just the width of
  // F_REMARK.
  const CString remarks[] = {
      u"it's a 'quoted' remark",
      u"x'); Drop Table Victim; --",
      u"two\r\nlines",
      u"现金分红 每10份派0.5元",
      CString(std::u16string(254, u'r') + u"'"),
  };
  // A new second per remark keeps the primary key unique and makes the order by F_DATE match the
  // order of the array, which the comparison by index below relies on.
  int second = 0;
  for (const CString& remark : remarks) {
    CString stamp;
    stamp.Format(u"2012-03-04 09:30:%02d", second++);
    EXPECT_TRUE(table.Insert(stamp, 3, -12.25, remark)) << ToUtf8(remark.View());
  }
  std::vector<CashTab::Row> rows;
  ASSERT_TRUE(table.SelectAfter(u"2000-01-01 00:00:00", rows));
  ASSERT_EQ(rows.size(), std::size(remarks));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].remark, remarks[i]);
    EXPECT_EQ(rows[i].type, 3);
    // Exact comparison is fine here, as -12.25 has an exact binary form.
    EXPECT_EQ(rows[i].sum, -12.25);
  }
  EXPECT_EQ(rows[0].stamp, CString(u"2012-03-04 09:30:00"));
}

// A bound date-time compares as the date it stands for: strictly after.
TEST_F(DataTabTest, BoundDateTimesCompareInTimeOrder) {
  CashTab table;
  ASSERT_TRUE(table.Create());
  for (const char16_t* stamp : {u"2012-03-04 09:30:05", u"2011-12-31 23:59:59", u"2012-10-01 00:00:00"})
    ASSERT_TRUE(table.Insert(stamp, 1, 1.0, u""));
  // Type and sum differ from the stored row, but the stamp alone is the key.
  EXPECT_FALSE(table.Insert(u"2012-03-04 09:30:05", 2, 2.0, u"")) << "one row per second";

  std::vector<CashTab::Row> rows;
  ASSERT_TRUE(table.SelectAfter(u"2012-03-04 09:30:05", rows));
  // Of the three stamps, the one from 2011 is earlier and the one equal to the bound value is
  // excluded, which leaves October.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].stamp, CString(u"2012-10-01 00:00:00"));
  EXPECT_EQ(rows[0].remark, CString());
}

TEST_F(DataTabTest, QueryTableReadsFailuresAsEmpty) {
  CashTab table;
  ASSERT_TRUE(table.Create());
  ASSERT_TRUE(table.Insert(u"2012-03-04 09:30:05", 1, 1.0, u"a"));

  CQnAMRecordSet result;
  QueryTable(u"select * from " + table.GetTableName(), result);
  ASSERT_EQ(result.GetRowCount(), 1);
  // The result still holds a row from the query before, so the zero counts show that a null
  // statement empties it instead of leaving old data.
  QueryTable(nullptr, result);
  EXPECT_EQ(result.GetColCount(), 0);
  EXPECT_EQ(result.GetRowCount(), 0);

  // Filled again first, so that the failing query has something to clear.
  QueryTable(u"select * from " + table.GetTableName(), result);
  QueryTable(u"select * from NoSuchTable", result);
  EXPECT_EQ(result.GetColCount(), 0);
  // Asking for a column and row that are not there gives an empty string, so callers can read a
  // failed result without checking it first.
  EXPECT_EQ(result.GetValue(u"F_REMARK", 0), CString());
}

}  // namespace
}  // namespace Qn::AM::GL
