// An account's charge rates, interest rates, interest-payment days and
// settings: rows written and read back, refusals that run nothing, and the
// default rows a new table starts with (on the demo's data layer, a 2012
// server day), which a failed insert takes back out again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/ado/CADODatabase.h"
#include "core/ado/CADORecordset.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInterestPayTab.h"
#include "portfolio/ledger/db/CInterestRateTab.h"
#include "portfolio/ledger/model/LedgerCorporateActions.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/LedgerDbFixture.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM::SettingTablesTest {
namespace {

using namespace GL;

// Each test gets a fixture object of its own, so the ledger is opened in the constructor. It uses
// EXPECT there because googletest's ASSERT macros return from the function, which a constructor
// does not allow.
class SettingTablesTest : public Testing::LedgerDbTest {
 protected:
  SettingTablesTest() { EXPECT_EQ(OpenLedger(), 1); }

  // CreateWithName leaves the table without default rows, unlike the Create() tested further down,
  // so the tests can count exactly the rows they insert. As the function returns a value it can
  // only EXPECT: after a failed creation the test runs on and fails at its first insert.
  template <class Tab>
  Tab Made(const char16_t* name) {
    Tab table;
    EXPECT_TRUE(table.CreateWithName(name));
    return table;
  }
};

// The eight figures are one to eight times the first, so for a nonzero first they all differ and
// two columns swapped in writing or reading show up. With 0.125 they run 0.125, 0.25, 0.375 up to
// 1.
CChargeRateTabRow ChargeRow(int32_t type, float first) {
  return {type, first, first * 2, first * 3, first * 4, first * 5, first * 6, first * 7, first * 8};
}

// Compares with EXPECT_EQ, not EXPECT_FLOAT_EQ: a stored float has to come back as exactly the
// same value, not merely a close one.
void ExpectSameRates(const CChargeRateTabRow& read, const CChargeRateTabRow& written) {
  EXPECT_EQ(read.type, written.type);
  EXPECT_EQ(read.rateOfCommission, written.rateOfCommission);
  EXPECT_EQ(read.lowLimitCommission, written.lowLimitCommission);
  EXPECT_EQ(read.rateOfTransfer, written.rateOfTransfer);
  EXPECT_EQ(read.lowLimitTransfer, written.lowLimitTransfer);
  EXPECT_EQ(read.highLimitTransfer, written.highLimitTransfer);
  EXPECT_EQ(read.rateOfStampTax, written.rateOfStampTax);
  EXPECT_EQ(read.rateOfHandling, written.rateOfHandling);
  EXPECT_EQ(read.lowLimitHandling, written.lowLimitHandling);
}

TEST_F(SettingTablesTest, ChargeRatesKeepSinglePrecisionAndTheKindsName) {
  CChargeRateTab table = Made<CChargeRateTab>(u"UT_CRate_T");
  // A third has no short decimal form: it comes back as the same float.
  const CChargeRateTabRow shanghaiBuy = ChargeRow(0, 1.0f / 3), shenzhenSell = ChargeRow(3, 0.0003f);
  // Kind 3 goes in before kind 0, so finding kind 0 first below shows that the rows come back by
  // kind and not in the order of insertion.
  ASSERT_TRUE(table.Insert(shenzhenSell));
  ASSERT_TRUE(table.Insert(shanghaiBuy));
  EXPECT_FALSE(table.Insert(ChargeRow(0, 1))) << "the kind is the key";

  std::vector<CChargeRateTabRow> rows;
  ASSERT_TRUE(table.SelectAll(rows));
  ASSERT_EQ(rows.size(), 2u);
  ExpectSameRates(rows[0], shanghaiBuy);
  ExpectSameRates(rows[1], shenzhenSell);
  // The row struct carries no name: the table writes F_NAME itself from the kind. That is why it
  // is read here with a query of its own, fields parted by | and rows ended by a semicolon.
  EXPECT_EQ(Records(u"select F_TYPE, F_NAME from UT_CRate_T order by F_TYPE").Str(), u"0|沪市基金买入;3|深市基金卖出;");

  const CChargeRateTabRow changed = ChargeRow(3, 0.125f);
  ASSERT_TRUE(table.Update(changed));
  // Emptied so that the count below is of this read alone, whether or not SelectAll appends to
  // what it is given.
  rows.clear();
  ASSERT_TRUE(table.SelectAll(rows));
  ASSERT_EQ(rows.size(), 2u);
  ExpectSameRates(rows[0], shanghaiBuy);
  ExpectSameRates(rows[1], changed);
}

// The four tables are bound to names but not created in this test. A call that did reach the
// database would fail as well and look like a refusal, so the unchanged statement count is what
// proves that the arguments or the missing name were checked first.
TEST_F(SettingTablesTest, RefusalsRunNoStatement) {
  CChargeRateTab charges(u"UT_CRate_T");
  CInterestRateTab rates(u"UT_IRate_T");
  CInterestPayTab days(u"UT_IPay_T");
  CConfigTab config(u"UT_Config_T");
  std::vector<CChargeRateTabRow> chargeRows;
  std::vector<CInterestRateTabRow> rateRows;
  std::vector<int> dayRows;
  CConfigTabRow configRow;
  const struct {
    const char* name;
    std::function<bool()> run;  // true when refused
  } cases[] = {
      {"charge Insert of kind 4", [&] { return !charges.Insert(ChargeRow(4, 1)); }},
      {"charge Update of kind 4", [&] { return !charges.Update(ChargeRow(4, 1)); }},
      // Kinds past 4 and below 0 have no name to write either.
      {"charge Insert of kind 5", [&] { return !charges.Insert(ChargeRow(5, 1)); }},
      {"charge Update of kind -1", [&] { return !charges.Update(ChargeRow(-1, 1)); }},
      {"rate Insert of date 0", [&] { return !rates.Insert({0, 1.0, u"r"}); }},
      {"rate Insert of a negative date", [&] { return !rates.Insert({-20120101, 1.0, u"r"}); }},
      {"rate GetRateOn date 0", [&] { return rates.GetRateOn(0) == 0; }},
      {"pay Insert of date 0", [&] { return !days.Insert({0, kInterestPayYearly}); }},
      {"pay Delete of date 0", [&] { return !days.Delete(0); }},
      {"config Insert of id -1", [&] { return !config.Insert(CConfigTabRow(-1)); }},
      {"config Delete of id -1", [&] { return !config.Delete(-1); }},
      {"unbound charge SelectAll", [&] { return !CChargeRateTab().SelectAll(chargeRows); }},
      {"unbound charge Insert", [&] { return !CChargeRateTab().Insert(ChargeRow(0, 1)); }},
      {"unbound rate SelectAll", [&] { return !CInterestRateTab().SelectAll(rateRows); }},
      {"unbound rate GetRateOn", [&] { return CInterestRateTab().GetRateOn(20120101) == 0; }},
      {"unbound pay SelectYearlyDays", [&] { return !CInterestPayTab().SelectYearlyDays(dayRows); }},
      {"unbound pay SelectFixedDays", [&] { return !CInterestPayTab().SelectFixedDays(dayRows); }},
      {"unbound config Select", [&] { return !CConfigTab().Select(1, configRow); }},
      {"unbound default charge rows", [&] { return !CChargeRateTab().InsertDefaultRows(); }},
      {"unbound default pay days", [&] { return !CInterestPayTab().InsertDefaultRows(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t before = CDBConnection::GetStatementCount();
    EXPECT_TRUE(c.run());
    EXPECT_EQ(CDBConnection::GetStatementCount(), before);
  }
  // A refused read must also leave the caller's vector alone. The vectors are shared by the cases,
  // so one check at the end covers them all.
  EXPECT_TRUE(chargeRows.empty() && rateRows.empty() && dayRows.empty());
}

TEST_F(SettingTablesTest, InterestRatesNewestFirstAndTheRateInForce) {
  CInterestRateTab table = Made<CInterestRateTab>(u"UT_IRate_T");
  ASSERT_TRUE(table.Insert({20080101, 4.14, u"bank's rate"}));
  ASSERT_TRUE(table.Insert({20120708, 0.35, u"Added by default"}));
  // This row is left out by SelectAll, which lists dates after 19700101, yet GetRateOn still uses
  // it: it gives the 0.01 expected below from 19700101 to 20071231.
  ASSERT_TRUE(table.Insert({19700101, 1.0, u"epoch"}));
  EXPECT_FALSE(table.Insert({20080101, 3.0, u"again"})) << "the date is the key";

  std::vector<CInterestRateTabRow> rows;
  ASSERT_TRUE(table.SelectAll(rows));
  ASSERT_EQ(rows.size(), 2u) << "only rows after 19700101";
  EXPECT_EQ(rows[0].date, 20120708);
  EXPECT_FLOAT_EQ(rows[0].rate, 0.35);
  EXPECT_EQ(rows[0].remark.Str(), u"Added by default");
  EXPECT_EQ(rows[1].date, 20080101);
  EXPECT_FLOAT_EQ(rows[1].rate, 4.14);
  EXPECT_EQ(rows[1].remark.Str(), u"bank's rate");

  // The rate in force is that of the latest row dated on or before the day, turned from percent
  // into a fraction. 20120707 still falls under the 4.14 of 20080101, giving 0.0414, while
  // 20120708 already takes the new 0.35, giving 0.0035. A day before the first row gives 0.
  const struct {
    int32_t date;
    double rate;
  } cases[] = {
      {19691231, 0},       {19700101, 0.01},   {20071231, 0.01},   {20080101, 0.0414},
      {20120707, 0.0414},  {20120708, 0.0035}, {20991231, 0.0035},
  };
  // The column is single precision.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(table.GetRateOn(c.date), c.rate) << c.date;
}

// One table holds both kinds of day, told apart by the remark: kInterestPayYearly marks a day that
// recurs each year, and another text, even an empty one, marks a single fixed date.
TEST_F(SettingTablesTest, PayDaysYearlyByMonthDayAndFixedWhole) {
  CInterestPayTab table = Made<CInterestPayTab>(u"UT_IPay_T");
  for (const CInterestPayTabRow& row : std::vector<CInterestPayTabRow>{
           {20120320, kInterestPayYearly}, {20111220, kInterestPayYearly}, {20120505, u"bank's day"}, {20110101, u""}})
    ASSERT_TRUE(table.Insert(row)) << row.date;

  // The 7 put in beforehand shows that the read keeps what the vector holds. A yearly day comes
  // back as month and day without the year, 20111220 as 1220 and 20120320 as 320, so sorting by
  // stored date puts 1220 ahead of 320.
  std::vector<int> yearly{7}, fixed;
  ASSERT_TRUE(table.SelectYearlyDays(yearly));
  EXPECT_EQ(yearly, (std::vector<int>{7, 1220, 320})) << "appended, in stored-date order";
  ASSERT_TRUE(table.SelectFixedDays(fixed));
  EXPECT_EQ(fixed, (std::vector<int>{20110101, 20120505}));
  // SelectFixedDays hands back dates without remarks, so the remark is queried directly. Its
  // apostrophe would break an insert statement that did not escape it.
  EXPECT_EQ(Records(u"select F_REMARK from UT_IPay_T where F_DATE=20120505").Str(), u"bank's day;");

  ASSERT_TRUE(table.Delete(20120505));
  fixed.clear();
  ASSERT_TRUE(table.SelectFixedDays(fixed));
  EXPECT_EQ(fixed, (std::vector<int>{20110101}));
}

TEST_F(SettingTablesTest, SettingRowsAndNames) {
  // A default row has id 0 but no description, whereas CConfigTabRow(0) below does get the name of
  // setting 0: the name is filled in by the constructor that takes an id.
  const CConfigTabRow plain;
  EXPECT_EQ(plain.id, 0);
  EXPECT_EQ(plain.type, 0);
  EXPECT_EQ(plain.GetValue().Str(), u"0");
  EXPECT_TRUE(plain.description.IsEmpty() && plain.GetRemark().IsEmpty());

  // Ids 0 to 5 have names. Ids outside that range, on either side, still make a row, with an empty
  // description and the value "0".
  const struct {
    int32_t id;
    const char16_t* name;
  } names[] = {{0, u"资金充足时配股率"}, {1, u"是否自动更新持仓情况"}, {2, u"自动更新间隔"}, {3, u"利息显示阶段限制"},
               {4, u"利息显示时限"},     {5, u"利息显示间隔"},         {6, u""},             {7, u""},
               {-1, u""}};
  for (const auto& n : names) {
    const CConfigTabRow row(n.id);
    EXPECT_EQ(row.description.Str(), n.name) << n.id;
    EXPECT_EQ(row.GetValue().Str(), u"0") << n.id;
    EXPECT_EQ(row.type, 0);
  }

  CConfigTab table = Made<CConfigTab>(u"UT_Config_T");
  // Id, type, value and remark are given; the description follows from the id. The quotes in value
  // and remark check the escaping of both.
  const CConfigTabRow written(2, 1, u"30 'min'", u"user's choice");
  EXPECT_EQ(written.description.Str(), u"自动更新间隔");
  ASSERT_TRUE(table.Insert(written));
  EXPECT_FALSE(table.Insert(CConfigTabRow(2))) << "the id is the key";

  CConfigTabRow read;
  ASSERT_TRUE(table.Select(2, read));
  EXPECT_EQ(read.id, 2);
  EXPECT_EQ(read.type, 1);
  EXPECT_EQ(read.GetValue().Str(), u"30 'min'");
  EXPECT_EQ(read.description.Str(), u"自动更新间隔");
  EXPECT_EQ(read.GetRemark().Str(), u"user's choice");

  // Filled with values unlike a default row's, so that a Select which finds nothing but resets or
  // half fills its output would be noticed.
  CConfigTabRow untouched(4, 9, u"v", u"r");
  EXPECT_FALSE(table.Select(3, untouched));
  EXPECT_EQ(untouched.id, 4);
  EXPECT_EQ(untouched.type, 9);
  EXPECT_EQ(untouched.GetValue().Str(), u"v");
  ASSERT_TRUE(table.Delete(2));
  EXPECT_FALSE(table.Select(2, untouched));
}

// New tables on the demo's data layer with the server on a day of 2012, and
// a ledger database of their own, counted through a second connection.
class SettingDefaultsTest : public Testing::LedgerMarketDbTest {
 protected:
  // The year matters: the default pay days are stored as full dates in the server day's year, so
  // the dates expected below begin with 2012.
  static constexpr int kDay = 20120615;
  SettingDefaultsTest() : LedgerMarketDbTest(kDay) {}

  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(db.Open(connection));
  }
  // Takes down in the reverse order of SetUp: the second connection is closed before the base
  // fixture clears its own state.
  void TearDown() override {
    db.Close();
    LedgerMarketDbTest::TearDown();
  }

  // Gives the count as text with a closing semicolon, "0;" for an empty table. A query that cannot
  // be opened gives "?", so a missing table is not mistaken for an empty one.
  CString Count(const CDataTab& table) {
    CADORecordset recordset(&db);
    if (!recordset.Open(u"select count(*) from " + table.GetTableName(), CADORecordset::openQuery)) return u"?";
    return recordset.GetString(u"|", u";");
  }

  CADODatabase db;
};

TEST_F(SettingDefaultsTest, NewTablesStartWithTheirRows) {
  CChargeRateTab charges;
  ASSERT_TRUE(charges.Create());
  std::vector<CChargeRateTabRow> chargeRows;
  ASSERT_TRUE(charges.SelectAll(chargeRows));
  ASSERT_EQ(chargeRows.size(), 4u);
  // Only commission rate and minimum are set here; the other six figures must equal those of a
  // default-constructed row. Indexing by kind relies on SelectAll returning the rows by kind.
  for (int32_t type = 0; type < 4; ++type) {
    CChargeRateTabRow expected;
    expected.type = type;
    expected.rateOfCommission = 0.003f;
    expected.lowLimitCommission = 5;
    SCOPED_TRACE(type);
    ExpectSameRates(chargeRows[type], expected);
  }

  CInterestPayTab days;
  ASSERT_TRUE(days.Create());
  std::vector<int> yearly, fixed;
  ASSERT_TRUE(days.SelectYearlyDays(yearly));
  ASSERT_TRUE(days.SelectFixedDays(fixed));
  EXPECT_EQ(yearly, (std::vector<int>{320, 620, 920, 1220}));
  EXPECT_TRUE(fixed.empty());
  CADORecordset recordset(&db);
  ASSERT_TRUE(recordset.Open(u"select F_DATE, F_REMARK from " + days.GetTableName() + u" order by F_DATE",
                             CADORecordset::openQuery));
  EXPECT_EQ(recordset.GetString(u"|", u";").Str(),
            u"20120320|PER_YEAR;20120620|PER_YEAR;20120920|PER_YEAR;20121220|PER_YEAR;");

  // The demo's benchmark deposit rates, newest first, in single precision.
  std::vector<BenchmarkRate> benchmark;
  GetBenchmarkRates(benchmark);
  ASSERT_EQ(benchmark.size(), 7u);
  CInterestRateTab rates;
  ASSERT_TRUE(rates.Create());
  std::vector<CInterestRateTabRow> rateRows;
  ASSERT_TRUE(rates.SelectAll(rateRows));
  ASSERT_EQ(rateRows.size(), benchmark.size());
  for (size_t i = 0; i < benchmark.size(); ++i) {
    // The benchmark list runs oldest first and SelectAll newest first, so the index is mirrored:
    // with 7 rates, row 0 is matched with entry 6 and row 6 with entry 0.
    const BenchmarkRate& expected = benchmark[benchmark.size() - 1 - i];
    EXPECT_EQ(rateRows[i].date, expected.date) << i;
    EXPECT_EQ(static_cast<float>(rateRows[i].rate), static_cast<float>(expected.rate)) << i;
    EXPECT_EQ(rateRows[i].remark.Str(), u"Added by default") << i;
  }
}

// The doubled percent sign survives Format as a plain %s, left for the table name that the hook
// fills in later. For 20120920 the result reads "insert into %s (F_DATE) values (20120920)".
CString DateInsert(int date) {
  CString statement;
  statement.Format(u"insert into %%s (F_DATE) values (%d)", date);
  return statement;
}

// A failed default insert leaves the new table empty and fails its creation:
// a row put in by another connection right after the emptying collides with
// one of the defaults.
TEST_F(SettingDefaultsTest, AFailedDefaultInsertEmptiesTheTable) {
  std::vector<BenchmarkRate> benchmark;
  GetBenchmarkRates(benchmark);
  ASSERT_GE(benchmark.size(), 2u);
  CChargeRateTab charges;
  CInterestPayTab days;
  CInterestRateTab rates;
  // Each colliding key lies past the start of its list of defaults: kind 2 of 0 to 3, the third of
  // four pay days, the second benchmark rate. Defaults inserted in that order would be partly in
  // the table when the failure comes.
  const struct {
    const char* name;
    CDataTab& table;
    CString collidingInsert;
  } cases[] = {
      {"charge kind 2", charges, u"insert into %s (F_TYPE) values (2)"},
      {"pay day 20120920", days, u"insert into %s (F_DATE) values (20120920)"},
      {"second benchmark rate", rates, DateInsert(benchmark[1].date)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t start = CDBConnection::GetStatementCount();
    bool collided = false;
    // Statement 1 looks whether the new name is taken, 2 is the CREATE, 3 the
    // emptying before the defaults.
    CDBConnection::SetStatementHook([&](uint64_t count) {
      // Acts on the third statement alone: before the CREATE there is no table to insert into, and
      // a row put in before the emptying would be wiped out again.
      if (count != start + 3) return;
      CString statement = c.collidingInsert;
      statement.Replace(u"%s", c.table.GetTableName());
      collided = db.Execute(statement);
    });
    EXPECT_FALSE(c.table.Create());
    // The hook refers to start, collided and c, which end with this pass of the loop, so it must
    // be removed before another statement runs. The check above is an EXPECT so that a failure
    // does not skip this line.
    CDBConnection::SetStatementHook(nullptr);
    // Without this check, Create failing for some unrelated reason would pass for the collision
    // under test.
    EXPECT_TRUE(collided);
    // Zero means that the other connection's row is gone too: the table is emptied as a whole, not
    // merely rid of the defaults inserted so far. The table itself still exists, or the count
    // would be "?".
    EXPECT_EQ(Count(c.table).Str(), u"0;");
  }
}

}  // namespace
}  // namespace Qn::AM::SettingTablesTest
