// The account settings manager on a real account's settings tables: rates in
// force, pay days of a range, pay-day and charge-rate saves, the main
// settings, the cut-off of the last session, and the restores with the
// messages their failures show.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "business/tests/MessageRecorder.h"
#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CInterestPayTab.h"
#include "portfolio/ledger/db/CInterestRateTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerImp.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::AccountSettingsTest {
namespace {

using LC::CAccountSettingManagerImp;
using LC::CAccountSettingManagerProxy;
using LC::CAssetAccount;
using Texts = std::vector<std::string>;

// The server's date is 2012-03-04: the pay-day table starts with the 20th of
// March, June, September and December 2012, all yearly, and the charge-rate
// table with kinds 0-3 at commission 0.003, minimum 5. Without a data layer
// there are no benchmark rates, so the rate table starts empty.
class AccountSettingsTest : public Testing::LedgerAccountTest {
 protected:
  void SetUp() override { ASSERT_TRUE(account.CheckLoad()); }

  CString Table(int index) const { return account.GetSettingTableName(index); }
  // Runs a statement on the ledger's connection; its answer.
  static bool Run(const CString& sql) { return CDBConnection::Execute(sql) == 1; }
  // Makes the table refuse a second row with the column's value while
  // deletes still succeed.
  bool MakeUnique(int index, const CString& column) const {
    return Run(u"create unique index unique_" + Table(index) + u" on " + Table(index) + u" (" + column + u")");
  }
  std::vector<GL::CChargeRateTabRow> ChargeRates() {
    std::vector<GL::CChargeRateTabRow> rows;
    proxy.LoadChargeRates(rows);
    return rows;
  }

  CAssetAccount account{Testing::kAccountName};
  CAccountSettingManagerProxy proxy{&account};
};

TEST_F(AccountSettingsTest, RatesInForceAreStoredPercentsAsFractions) {
  ASSERT_TRUE(proxy.SaveInterestRates({{20120101, 3.6}, {20100101, 2.25}}));
  // F_Rate is REAL: the rates come back in single precision.
  const struct {
    int date;
    double annual;
  } cases[] = {{20091231, 0}, {20100101, 0.0225}, {20111231, 0.0225}, {20120101, 0.036}, {20991231, 0.036}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_FLOAT_EQ(proxy.GetInterestRateOn(c.date), c.annual);
    EXPECT_NEAR(proxy.GetDailyInterestRate(c.date), c.annual / 365, 1e-10);
  }

  std::map<int, double> rates{{1, 1.0}};
  ASSERT_TRUE(proxy.LoadInterestRates(rates));
  ASSERT_EQ(rates.size(), 2u) << "emptied first";
  EXPECT_FLOAT_EQ(rates[20100101], 2.25);
  EXPECT_FLOAT_EQ(rates[20120101], 3.6);
  ASSERT_TRUE(proxy.ClearInterestRates());
  ASSERT_TRUE(proxy.LoadInterestRates(rates));
  EXPECT_TRUE(rates.empty());
  EXPECT_EQ(proxy.GetDailyInterestRate(20120101), 0);
  // A date the table refuses stops the save.
  EXPECT_FALSE(proxy.SaveInterestRates({{0, 1.0}, {20120101, 3.6}}));
  EXPECT_EQ(proxy.GetInterestRateOn(20120101), 0);
}

TEST_F(AccountSettingsTest, PayDaysOfARange) {
  ASSERT_TRUE(proxy.SaveFixedPayDays({20130620, 20130705}));
  ASSERT_TRUE(proxy.SaveYearlyPayDays({620}));  // rewrites 20120620 with the same remark
  const struct {
    const char* name;
    int from, to;
    std::vector<int> before, after;
  } cases[] = {
      {"a whole year: the one-off 20 June is taken once",
       20130101,
       20131231,
       {},
       {20130320, 20130620, 20130705, 20130920, 20131220}},
      {"two years: each yearly day in both where it lies in the range",
       20120901,
       20130630,
       {},
       {20120920, 20121220, 20130320, 20130620}},
      {"ends of the range are included", 20130320, 20130620, {}, {20130320, 20130620}},
      {"appended and the whole vector sorted", 20131001, 20131231, {20140101, 1}, {1, 20131220, 20140101}},
      {"to before from leaves the vector as it was", 20131231, 20130101, {20140101, 1}, {20140101, 1}},
      {"a range without pay days", 20130101, 20130319, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> days = c.before;
    proxy.GetInterestPayDays(c.from, c.to, days);
    EXPECT_EQ(days, c.after);
  }
}

// A yearly 29 February used to give 20230229, a date that does not exist, as
// the pay day of 2023; it falls on the 28th in common years, once even when a
// one-off or yearly day names the 28th.
TEST_F(AccountSettingsTest, YearlyTwentyNinthOfFebruaryInCommonYears) {
  ASSERT_TRUE(proxy.ClearInterestPayDays());
  ASSERT_TRUE(proxy.SaveYearlyPayDays({229}));
  const struct {
    const char* name;
    int from, to;
    std::vector<int> after;
  } cases[] = {
      {"2023", 20230101, 20231231, {20230228}},
      {"2024", 20240101, 20241231, {20240229}},
      {"2100 is no leap year", 21000101, 21001231, {21000228}},
      {"2000 is one", 20000101, 20001231, {20000229}},
      {"a range ending on 28 February 2023", 20230201, 20230228, {20230228}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> days;
    proxy.GetInterestPayDays(c.from, c.to, days);
    EXPECT_EQ(days, c.after);
  }

  // A 29 February saved in 2008, stored before a 28 February saved in 2012,
  // and a one-off 28 February 2025: each day is paid once.
  ASSERT_TRUE(proxy.ClearInterestPayDays());
  GL::CInterestPayTab table(Table(CAssetAccount::kInterestPayTable));
  ASSERT_TRUE(table.Insert({20080229, GL::kInterestPayYearly}));
  ASSERT_TRUE(table.Insert({20120228, GL::kInterestPayYearly}));
  ASSERT_TRUE(table.Insert({20250228, u""}));
  const struct {
    int year;
    std::vector<int> after;
  } years[] = {{2023, {20230228}}, {2024, {20240228, 20240229}}, {2025, {20250228}}};
  for (const auto& y : years) {
    SCOPED_TRACE(y.year);
    std::vector<int> days;
    proxy.GetInterestPayDays(y.year * 10000 + 101, y.year * 10000 + 1231, days);
    EXPECT_EQ(days, y.after);
  }
}

// Saving 20 March in 2012 and again in 2013 leaves two yearly rows of it.
TEST_F(AccountSettingsTest, AYearlyDaySavedInTwoYearsIsPaidOnce) {
  ASSERT_TRUE(proxy.SaveYearlyPayDays({320}));
  clock.Advance(uint64_t{365} * 86400 * 1000);
  ASSERT_EQ(GetServerDate(), 20130304);
  ASSERT_TRUE(proxy.SaveYearlyPayDays({320}));
  std::vector<int> days;
  proxy.GetInterestPayDays(20130101, 20130630, days);
  EXPECT_EQ(days, (std::vector<int>{20130320, 20130620}));
}

TEST_F(AccountSettingsTest, SavedPayDaysAndTheirRemarks) {
  ASSERT_TRUE(proxy.ClearInterestPayDays());
  ASSERT_TRUE(proxy.SaveYearlyPayDays({320, 1221}));
  ASSERT_TRUE(proxy.SaveFixedPayDays({20130105}));
  EXPECT_EQ(
      Records(u"select F_DATE, F_REMARK from " + Table(CAssetAccount::kInterestPayTable) + u" order by F_DATE").Str(),
      u"20120320|PER_YEAR;20121221|PER_YEAR;20130105|;");
  std::vector<int> yearly, fixed;
  ASSERT_TRUE(proxy.LoadYearlyPayDays(yearly));
  ASSERT_TRUE(proxy.LoadFixedPayDays(fixed));
  EXPECT_EQ(yearly, (std::vector<int>{320, 1221}));
  EXPECT_EQ(fixed, std::vector<int>{20130105});

  // Saving a date again replaces its row: the one-off day becomes yearly.
  ASSERT_TRUE(proxy.SaveFixedPayDays({20121221}));
  EXPECT_EQ(
      Records(u"select F_REMARK from " + Table(CAssetAccount::kInterestPayTable) + u" where F_DATE=20121221").Str(),
      u";");
  // A date the table refuses stops the save.
  EXPECT_FALSE(proxy.SaveFixedPayDays({20130201, 0, 20130301}));
  fixed.clear();
  ASSERT_TRUE(proxy.LoadFixedPayDays(fixed));
  EXPECT_EQ(fixed, (std::vector<int>{20121221, 20130105, 20130201}));
}

// The one-off days were selected by F_REMARK <> 'PER_YEAR', which a NULL
// remark never satisfies: a row stored without a remark (as another writer
// of the table leaves it) was no pay day at all.
TEST_F(AccountSettingsTest, AOneOffDayWithoutARemarkIsPaid) {
  ASSERT_TRUE(proxy.ClearInterestPayDays());
  ASSERT_TRUE(proxy.SaveYearlyPayDays({620}));
  ASSERT_TRUE(proxy.SaveFixedPayDays({20130105}));
  ASSERT_TRUE(Run(u"insert into " + Table(CAssetAccount::kInterestPayTable) + u" (F_DATE) values (20130301)"));
  std::vector<int> fixed;
  ASSERT_TRUE(proxy.LoadFixedPayDays(fixed));
  EXPECT_EQ(fixed, (std::vector<int>{20130105, 20130301}));
  std::vector<int> days;
  proxy.GetInterestPayDays(20130101, 20131231, days);
  EXPECT_EQ(days, (std::vector<int>{20130105, 20130301, 20130620}));
}

TEST_F(AccountSettingsTest, ChargeRatesAreUpdatedFourAtATime) {
  const std::vector<GL::CChargeRateTabRow> defaults = ChargeRates();
  ASSERT_EQ(defaults.size(), 4u);
  std::vector<GL::CChargeRateTabRow> rows = defaults;
  for (GL::CChargeRateTabRow& row : rows) {
    row.rateOfCommission = 0.0025f;
    row.rateOfStampTax = row.type % 2 ? 0.001f : 0;
  }
  const auto commissions = [this] {
    std::vector<float> rates;
    for (const GL::CChargeRateTabRow& row : ChargeRates()) rates.push_back(row.rateOfCommission);
    return rates;
  };

  {
    MessageRecorder boxes;
    EXPECT_FALSE(proxy.UpdateChargeRates({rows[0], rows[1], rows[2]}));
    EXPECT_EQ(boxes.texts, Texts{"更新费率记录失败."});
    EXPECT_EQ(commissions(), std::vector<float>(4, 0.003f));
  }
  {
    // Kind 7 has no row the table accepts: the update stops there, after the
    // two rows before it.
    MessageRecorder boxes;
    std::vector<GL::CChargeRateTabRow> broken = rows;
    broken[2].type = 7;
    EXPECT_FALSE(proxy.UpdateChargeRates(broken));
    EXPECT_EQ(boxes.texts, Texts{"更新费率记录失败."});
    EXPECT_EQ(commissions(), (std::vector<float>{0.0025f, 0.0025f, 0.003f, 0.003f}));
  }
  {
    MessageRecorder boxes;
    EXPECT_TRUE(proxy.UpdateChargeRates(rows));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(commissions(), std::vector<float>(4, 0.0025f));
    EXPECT_EQ(ChargeRates()[3].rateOfStampTax, 0.001f);
  }
}

TEST_F(AccountSettingsTest, MainSettingsAreReadAndWritten) {
  const CString table = Table(CAssetAccount::kMainSettingTable);
  EXPECT_FALSE(proxy.WriteConfig(GL::CConfigTabRow(-1, 0, u"1", u"")));
  EXPECT_EQ(Records(u"select count(*) from " + table).Str(), u"0;");

  ASSERT_TRUE(proxy.WriteConfig(GL::CConfigTabRow(2, 1, u"30", u"分钟")));
  ASSERT_TRUE(proxy.WriteConfigInt(15, 2));
  EXPECT_EQ(Records(u"select F_ID, F_TYPE, F_VALUE, F_DESCRIPTION, F_REMARK from " + table).Str(),
            u"2|0|15|自动更新间隔|;");

  GL::CConfigTabRow row(2, 7, u"old", u"mine");
  row.description = u"kept";
  ASSERT_TRUE(proxy.ReadConfig(row));
  EXPECT_EQ(row.type, 0);
  EXPECT_EQ(row.value.Str(), u"15");
  EXPECT_EQ(row.remark.Str(), u"");
  EXPECT_EQ(row.description.Str(), u"kept");

  GL::CConfigTabRow missing(4, 3, u"x", u"y");
  EXPECT_FALSE(proxy.ReadConfig(missing));
  EXPECT_EQ(missing.type, 3);
  EXPECT_EQ(missing.value.Str(), u"x");

  // Whole numbers: the fallback without a row, 0 for a text that is no number.
  EXPECT_EQ(proxy.ReadConfigInt(GL::kAutoRefreshSecondsSetting), 15);
  EXPECT_EQ(proxy.ReadConfigInt(GL::kInterestMonthsSetting), 6);
  ASSERT_TRUE(proxy.WriteConfig(GL::CConfigTabRow(4, 0, u"abc", u"")));
  EXPECT_EQ(proxy.ReadConfigInt(GL::kInterestMonthsSetting), 0);
}

// The setting used to be deleted and then written outside a transaction, so
// an insert the database refused lost the old value. A unique index on the
// values lets the delete through and refuses the insert of a value that
// setting 3 holds.
TEST_F(AccountSettingsTest, RefusedWriteKeepsTheOldSetting) {
  const CString table = Table(CAssetAccount::kMainSettingTable);
  ASSERT_TRUE(proxy.WriteConfigInt(15, 2));
  ASSERT_TRUE(proxy.WriteConfigInt(99, 3));
  ASSERT_TRUE(MakeUnique(CAssetAccount::kMainSettingTable, u"F_VALUE"));
  EXPECT_FALSE(proxy.WriteConfigInt(99, 2));
  EXPECT_FALSE(proxy.WriteConfigInt(99, 4));
  EXPECT_EQ(Records(u"select F_ID, F_VALUE from " + table + u" order by F_ID").Str(), u"2|15;3|99;");
  EXPECT_TRUE(proxy.WriteConfigInt(16, 2));
  EXPECT_EQ(Records(u"select F_ID, F_VALUE from " + table + u" order by F_ID").Str(), u"2|16;3|99;");
}

TEST_F(AccountSettingsTest, CutoffIsThreeInTheAfternoonOfTheDayBefore) {
  CAccountSettingManagerImp imp;
  const struct {
    const char16_t* stamp;
    bool before;
  } cases[] = {
      {u"2012-03-03 14:59:59", true},  {u"2012-03-03 15:00:00", false}, {u"2012-03-02 23:59:59", true},
      {u"2012-03-03 15:00:01", false}, {u"2012-03-04 09:00:00", false}, {u"2012-3-3 9:00:00", true},
  };
  // Early in the server's day and just before its end.
  for (const uint64_t advance : {uint64_t{0}, uint64_t{(14 * 3600 + 29 * 60 + 54) * 1000}}) {
    clock.Advance(advance);
    ASSERT_EQ(GetServerDate(), 20120304);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << ToUtf8(c.stamp) << " at " << GetServerTime());
      EXPECT_EQ(imp.IsBeforeLastCutoff(c.stamp), c.before);
      EXPECT_EQ(proxy.IsBeforeLastCutoff(c.stamp), c.before);
    }
  }
}

TEST_F(AccountSettingsTest, RestoresPutTheDefaultRowsBack) {
  MessageRecorder boxes;
  ASSERT_TRUE(proxy.UpdateChargeRates(std::vector<GL::CChargeRateTabRow>{{0, 0.1f}, {1, 0.1f}, {2, 0.1f}, {3, 0.1f}}));
  proxy.RestoreDefaultChargeRates();
  for (const GL::CChargeRateTabRow& row : ChargeRates()) {
    EXPECT_EQ(row.rateOfCommission, 0.003f);
    EXPECT_EQ(row.lowLimitCommission, 5.0f);
  }

  ASSERT_TRUE(proxy.SaveFixedPayDays({20130105}));
  proxy.RestoreDefaultPayDays();
  EXPECT_EQ(
      Records(u"select F_DATE, F_REMARK from " + Table(CAssetAccount::kInterestPayTable) + u" order by F_DATE").Str(),
      u"20120320|PER_YEAR;20120620|PER_YEAR;20120920|PER_YEAR;20121220|PER_YEAR;");

  // Without a data layer there are no benchmark rates to restore.
  ASSERT_TRUE(proxy.SaveInterestRates({{20120101, 3.6}}));
  proxy.RestoreDefaultInterestRates();
  std::map<int, double> rates;
  ASSERT_TRUE(proxy.LoadInterestRates(rates));
  EXPECT_TRUE(rates.empty());
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(AccountSettingsTest, FailedRestoresTellTheUser) {
  const struct {
    const char* name;
    int table;
    std::function<void(CAccountSettingManagerProxy&)> restore;
    const char16_t* uniqueColumn;  // null: the table is dropped
    const char* message;
  } cases[] = {
      // The default rows share these values, so the second is refused; these come
      // first, as the others drop the tables.
      {"charge rates refused", CAssetAccount::kChargeRateTable, [](auto& p) { p.RestoreDefaultChargeRates(); },
       u"F_RateOfCommision", "恢复默认的费率表失败."},
      {"pay days refused", CAssetAccount::kInterestPayTable, [](auto& p) { p.RestoreDefaultPayDays(); }, u"F_REMARK",
       "恢复默认的付息日失败."},
      {"charge rates, table gone", CAssetAccount::kChargeRateTable, [](auto& p) { p.RestoreDefaultChargeRates(); },
       nullptr, "删除记录失败."},
      {"pay days, table gone", CAssetAccount::kInterestPayTable, [](auto& p) { p.RestoreDefaultPayDays(); }, nullptr,
       "删除记录失败."},
      {"interest rates, table gone", CAssetAccount::kInterestRateTable,
       [](auto& p) { p.RestoreDefaultInterestRates(); }, nullptr, "删除记录失败."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CString table = Table(c.table);
    const bool dropTable = c.uniqueColumn == nullptr;
    ASSERT_TRUE(dropTable ? Run(u"drop table " + table)
                          : Run(u"delete from " + table) && MakeUnique(c.table, c.uniqueColumn));
    MessageRecorder boxes;
    c.restore(proxy);
    EXPECT_EQ(boxes.texts, Texts{c.message});
    if (!dropTable) {
      EXPECT_EQ(Records(u"select count(*) from " + table).Str(), u"0;");
    }
  }
  // A proxy without an account has no tables.
  MessageRecorder boxes;
  CAccountSettingManagerProxy unbound(nullptr);
  unbound.RestoreDefaultPayDays();
  EXPECT_EQ(boxes.texts, Texts{"删除记录失败."});
  EXPECT_FALSE(unbound.WriteConfigInt(1, 2));
}

// With the demo's data layer there are benchmark deposit rates to restore.
class MarketAccountSettingsTest : public Testing::LedgerMarketAccountTest {
 protected:
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_TRUE(account.CheckLoad());
  }
  size_t RateCount() {
    std::map<int, double> rates;
    EXPECT_TRUE(proxy.LoadInterestRates(rates));
    return rates.size();
  }

  CAssetAccount account{Testing::kAccountName};
  CAccountSettingManagerProxy proxy{&account};
};

TEST_F(MarketAccountSettingsTest, InterestRatesRestoreTheBenchmarkHistory) {
  const size_t defaults = RateCount();
  ASSERT_GT(defaults, 0u);
  ASSERT_TRUE(proxy.ClearInterestRates());
  ASSERT_TRUE(proxy.SaveInterestRates({{20240101, 9.0}}));
  MessageRecorder boxes;
  proxy.RestoreDefaultInterestRates();
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(RateCount(), defaults);
  EXPECT_LT(proxy.GetInterestRateOn(20240101), 0.09);

  // The default rows share their remark, so the second is refused.
  const CString table = account.GetSettingTableName(CAssetAccount::kInterestRateTable);
  ASSERT_GE(defaults, 2u);
  ASSERT_TRUE(proxy.ClearInterestRates());
  ASSERT_EQ(CDBConnection::Execute(u"create unique index unique_rates on " + table + u" (F_REMARK)"), 1);
  proxy.RestoreDefaultInterestRates();
  EXPECT_EQ(boxes.texts, Texts{"恢复默认的利率表失败."});
  EXPECT_EQ(RateCount(), 0u);
}

}  // namespace
}  // namespace Qn::AM::AccountSettingsTest
