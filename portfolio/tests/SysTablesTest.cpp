// The ledger's system tables: their rows written, read back and refused, the
// records' import form, and the cascades that create and drop an account with
// its thirteen tables, on a fresh database per test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "driver/tests/LogMessages.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CDataTab.h"
#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysClientInfoTab.h"
#include "portfolio/ledger/db/CSysQnUserAccessTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::SysTablesTest {
namespace {

using namespace Qn::AM::GL;

// Exercises the classes behind the ledger's system tables against a real database, mostly through
// their own calls and, where those would hide a mistake, through plain SQL. The fixture opens the
// ledger and creates the eight system tables from the column definitions the classes give, so the
// tests start with the tables present and empty. An account row holds three keys, each leading to
// a row in another system table, and those three rows hold the names of its UT_ tables. The tests
// share the static CDBConnection and the fixture's clock, which stands still until a test advances
// it and which supplies the row keys and part of the table names.
CString CreateSql(const CCommonTab& table) {
  CTableDef def;
  table.GetColDefs(def);
  CString sql;
  def.BuildCreateSql(sql);
  return sql;
}

// The same table with every column in its key, so that rows may repeat the
// real key: the only way to hold two rows of one account or user.
CString CreateSqlWithoutUniqueName(const CCommonTab& table) {
  CTableDef def;
  table.GetColDefs(def);
  // The builder lists the flagged columns in the primary key clause, so ('A', 1) and ('A', 2) in
  // the account table differ in their key and can both be stored.
  for (int i = 0; i < def.columns.GetSize(); ++i) def.columns[i].primaryKey = 1;
  CString sql;
  def.BuildCreateSql(sql);
  return sql;
}

// The name has to be filled, because Insert refuses a row without one; the fields not set here
// stay empty.
CSysUserTabRow User(const CString& name) {
  CSysUserTabRow row;
  row.userName = name;
  row.password = u"pw";
  return row;
}

class SysTablesTest : public Testing::LedgerDbTest {
 protected:
  // EXPECT rather than ASSERT, as gtest's ASSERT macros return from the function and can't be used
  // in a constructor. A failure here is therefore recorded and the test body still runs.
  SysTablesTest() {
    EXPECT_EQ(OpenLedger(), 1);
    const CSysUserTab user;
    const CSysUserAccessTab access;
    const CSysAccountTab account;
    const CSysAccountDetailTab detail;
    const CSysAssetEventTab events;
    const CSysSettingTab setting;
    const CSysQnUserAccessTab qnAccess;
    const CSysClientInfoTab client;
    // The base pointers let one loop build each table from its own class's GetColDefs. They point
    // at the named locals above, which live until the constructor ends.
    for (const CCommonTab* table : std::initializer_list<const CCommonTab*>{&user, &access, &account, &detail, &events,
                                                                            &setting, &qnAccess, &client})
      EXPECT_EQ(CDBConnection::Execute(CreateSql(*table)), 1) << ToUtf8(table->GetTableName().View());
  }

  // Records puts '|' between the columns and ';' after each row, so the names come back as one
  // text such as "SysUser;SysUserAccess;". Tests search it for a name with its semicolon.
  CString TableNames() { return Records(u"select name from sqlite_master where type='table' order by name"); }
  // The per-account tables, sorted.
  std::vector<CString> AccountTables() {
    std::vector<CString> names;
    CQnAMRecordSet result;
    // In LIKE a bare underscore matches any one character, so it is escaped to mean itself.
    // Without the escape a name such as UTX1 would count as an account table.
    CDBConnection::Query(
        u"select name from sqlite_master where type='table' and name like 'UT\\_%' escape '\\' "
        u"order by name",
        result);
    for (int row = 0; row < result.GetRowCount(); ++row) names.push_back(result.GetValue(u"NAME", row));
    return names;
  }
  // The count comes back as text with the row's semicolon, so callers compare with "0;" or "1;".
  CString Count(const CString& table) { return Records(u"select count(*) from " + table); }

  // The thirteen table names an account's system rows hold.
  std::vector<CString> NamesOfAccount(const CString& accountName) {
    CSysAccountTabRec account;
    CSysAccountTab().Select(accountName, account);
    CSysAccountDetailTabRec detail;
    // The account row has no table names of its own. Each of its three keys is followed
    // separately, so the result holds even if the keys should differ from one another.
    CSysAccountDetailTab().Select(account.detailKey, detail);
    CSysAssetEventTabRec events;
    CSysAssetEventTab().Select(account.eventKey, events);
    CSysSettingTabRec setting;
    CSysSettingTab().Select(account.settingKey, setting);
    // The order matters: the creation test compares position i of this list with position i of its
    // prefixes. Three names come from the detail row, six from the event row and four from the
    // setting row.
    return {detail.investItems,    detail.hisOutline,   detail.hisDetail,  events.fund,       events.trade,
            events.interestToCash, events.bonus,        events.right,      events.assetState, setting.mainSetting,
            setting.interestRate,  setting.interestPay, setting.chargeRate};
  }

  // 2012-03-04 09:30:05.007 local time; tests move it between accounts, as
  // system row keys are the local time to the millisecond.
  SimulatedClock clock{SYSTEMTIME{2012, 3, 0, 4, 9, 30, 5, 7}};
};

// The texts are compared blank for blank. A VARCHAR column brings an extra blank before its type
// and one after its length, which is why "F_USNAME  VARCHAR (32) ," looks different from
// "F_TOTALCASH FLOAT,".
TEST_F(SysTablesTest, ColumnsAsTheBuilderWritesThem) {
  EXPECT_EQ(CreateSql(CSysUserAccessTab()),
            CString(u"Create Table SysUserAccess ( F_USNAME  VARCHAR (32) , F_ACCOUNT  VARCHAR (32) , F_ACCESS "
                    u"SMALLINT,primary key (F_USNAME,F_ACCOUNT))"));
  EXPECT_EQ(CreateSql(CSysAccountDetailTab()),
            CString(u"Create Table SysAccountDetail ( F_NAME  VARCHAR (64) , F_TOTALCASH FLOAT, F_USEABLECASH FLOAT, "
                    u"F_STOCKVALUE FLOAT, F_CASHINTEREST FLOAT, F_ASSETSHARES FLOAT, F_INVESTMENTITEMS  VARCHAR (64) "
                    u", F_ASSETHISOUTLINE  VARCHAR (64) , F_ASSETHISDETAIL  VARCHAR (64) ,primary key (F_NAME))"));
  // This is the database's whole list of tables, so it also shows that opening the ledger adds
  // none beyond the eight of the fixture.
  EXPECT_EQ(TableNames(), CString(u"SysAccountDetail;SysAssetAccount;SysAssetEvent;SysClientInfo;SysQnUserAccess;"
                                  u"SysSetting;SysUser;SysUserAccess;"));
}

// Goes through an insert, an update with the times filled and an update with them empty, reading
// the row back through Select. The order matters, since the last step needs stored times that it
// could wrongly erase.
TEST_F(SysTablesTest, AccountRowRoundTripAndUpdateKeepsEmptyTimes) {
  CSysAccountTab table;
  CSysAccountTabRec rec;
  rec.account = u"Growth";
  rec.type = 2;
  rec.detailKey = u"20120304_093005_007";
  rec.eventKey = u"e";
  rec.settingKey = u"s";
  rec.createTime = u"2012-03-04 09:30:05";
  rec.creator = u"QnUser";
  rec.modifyTime = u"2012-03-05 10:00:00";
  ASSERT_EQ(table.Insert(rec), 1);
  EXPECT_EQ(table.Insert(rec), 0) << "the name is the key";

  CSysAccountTabRec back;
  table.Select(u"Growth", back);
  EXPECT_EQ(back.account, rec.account);
  EXPECT_EQ(back.type, 2);
  EXPECT_EQ(back.detailKey, rec.detailKey);
  EXPECT_EQ(back.eventKey, rec.eventKey);
  EXPECT_EQ(back.settingKey, rec.settingKey);
  EXPECT_EQ(back.createTime, rec.createTime);
  EXPECT_EQ(back.creator, rec.creator);
  EXPECT_EQ(back.modifyTime, rec.modifyTime);
  // The two visit fields were not set before the insert and must come back empty, not as some
  // default time.
  EXPECT_EQ(back.lastVisitor, CString());
  EXPECT_EQ(back.lastVisitTime, CString());

  // Gives the visit time a stored value; otherwise the next update could not show whether an empty
  // time keeps the old one.
  rec.lastVisitor = u"QnUser";
  rec.lastVisitTime = u"2012-03-06 08:00:00";
  ASSERT_EQ(table.Update(rec), 1);

  // Empty times keep what is stored; the other columns are written.
  CSysAccountTabRec visit = rec;
  visit.createTime.Empty();
  visit.modifyTime.Empty();
  visit.lastVisitTime.Empty();
  visit.lastVisitor = u"Other";
  visit.type = 3;
  ASSERT_EQ(table.Update(visit), 1);
  table.Select(u"Growth", back);
  EXPECT_EQ(back.lastVisitTime, CString(u"2012-03-06 08:00:00"));
  EXPECT_EQ(back.createTime, CString(u"2012-03-04 09:30:05"));
  EXPECT_EQ(back.modifyTime, CString(u"2012-03-05 10:00:00"));
  EXPECT_EQ(back.lastVisitor, CString(u"Other"));
  EXPECT_EQ(back.type, 3);

  // back still holds the Growth row with type 3. A select that finds nothing must clear it, or a
  // caller reusing a record would take the old account for the missing one.
  table.Select(u"Missing", back);
  EXPECT_TRUE(back.IsEmpty());
  EXPECT_EQ(back.type, 0);
}

// The amounts are compared with EXPECT_EQ, which allows no tolerance for doubles. Each must
// therefore make the trip to the database and back without being rounded or shortened to a few
// digits.
TEST_F(SysTablesTest, DetailAmountsKeepFullPrecision) {
  CSysAccountDetailTab table;
  CSysAccountDetailTabRec rec;
  rec.key = u"20120304_093005_007";
  rec.totalCash = 1234567.89;     // 1234567.875 in single precision
  rec.usableCash = 0.1234567891;  // beyond "%f"'s six decimals
  rec.stockValue = -98765432.125;
  // With six decimals this would be written as 0.000000 and come back as zero.
  rec.cashInterest = 1e-9;
  rec.assetShares = 100000.000001;
  rec.investItems = u"UT_INVESTITEM_A";
  rec.hisOutline = u"UT_HISOUTLINE_A";
  rec.hisDetail = u"UT_HISDETAIL_A";
  ASSERT_EQ(table.Insert(rec), 1);
  // Reads the row afresh by its key and compares each field with the record given. Used after the
  // insert and again after the update, so both ways of writing are held to the same precision.
  const auto check = [&](const CSysAccountDetailTabRec& expected) {
    CSysAccountDetailTabRec back;
    table.Select(expected.key, back);
    EXPECT_EQ(back.key, expected.key);
    EXPECT_EQ(back.totalCash, expected.totalCash);
    EXPECT_EQ(back.usableCash, expected.usableCash);
    EXPECT_EQ(back.stockValue, expected.stockValue);
    EXPECT_EQ(back.cashInterest, expected.cashInterest);
    EXPECT_EQ(back.assetShares, expected.assetShares);
    EXPECT_EQ(back.investItems, expected.investItems);
    EXPECT_EQ(back.hisOutline, expected.hisOutline);
    EXPECT_EQ(back.hisDetail, expected.hisDetail);
  };
  check(rec);
  // Just two fields change before the update, and the check that follows also shows that the
  // others keep their values.
  rec.totalCash = 7654321.0987654;
  rec.hisDetail = u"UT_HISDETAIL_B";
  ASSERT_EQ(table.Update(rec), 1);
  check(rec);
}

// The values within a row differ from one another, so two columns swapped in the writing or
// reading would show up in the comparison.
TEST_F(SysTablesTest, EventSettingUserAndAccessRows) {
  CSysAssetEventTabRec events;
  events.key = u"k1";
  events.fund = u"f";
  events.trade = u"t";
  events.interestToCash = u"i";
  events.bonus = u"b";
  events.right = u"r";
  events.assetState = u"a";
  ASSERT_EQ(CSysAssetEventTab().Insert(events), 1);
  CSysAssetEventTabRec eventsBack;
  CSysAssetEventTab().Select(u"k1", eventsBack);
  EXPECT_EQ(std::vector<CString>({eventsBack.key, eventsBack.fund, eventsBack.trade, eventsBack.interestToCash,
                                  eventsBack.bonus, eventsBack.right, eventsBack.assetState}),
            std::vector<CString>({u"k1", u"f", u"t", u"i", u"b", u"r", u"a"}));

  CSysSettingTabRec setting;
  setting.key = u"k2";
  setting.mainSetting = u"c";
  setting.interestRate = u"ir";
  setting.interestPay = u"ip";
  setting.chargeRate = u"cr";
  ASSERT_EQ(CSysSettingTab().Insert(setting), 1);
  CSysSettingTabRec settingBack;
  CSysSettingTab().Select(u"k2", settingBack);
  EXPECT_EQ(std::vector<CString>({settingBack.key, settingBack.mainSetting, settingBack.interestRate,
                                  settingBack.interestPay, settingBack.chargeRate}),
            std::vector<CString>({u"k2", u"c", u"ir", u"ip", u"cr"}));

  // Values are bound: a quote in the remark is stored as it is.
  CSysUserTab users;
  // The fields are filled by position: user name, password, second password, last account, last
  // login, last logout, remark.
  CSysUserTabRow user{u"张三", u"pw", u"second", u"", u"", u"", u"it's 'mine'"};
  ASSERT_EQ(users.Insert(user), 1);
  user.lastAccount = u"Growth";
  user.lastLogin = u"2012-03-04 09:30:05";
  user.lastLogout = u"2012-03-04 10:00:00";
  ASSERT_EQ(users.Update(user), 1);
  // The copy empties both login times, while the expected row below still has those of the update
  // before: an empty time keeps what is stored, as it does for accounts.
  CSysUserTabRow visit = user;
  visit.lastLogin.Empty();
  visit.lastLogout.Empty();
  // A remark of 255 characters has to come back uncut.
  visit.remark = CString(std::u16string(255, u'r'));
  ASSERT_EQ(users.Update(visit), 1);
  CSysUserTabRow back;
  users.Select(u"张三", back);
  EXPECT_EQ(std::vector<CString>({back.userName, back.password, back.secondPassword, back.lastAccount, back.lastLogin,
                                  back.lastLogout, back.remark}),
            std::vector<CString>(
                {u"张三", u"pw", u"second", u"Growth", u"2012-03-04 09:30:05", u"2012-03-04 10:00:00", visit.remark}));

  CSysUserAccessTab access;
  // The braces fill user, account and access level, in that order.
  ASSERT_EQ(access.Insert({u"张三", u"Growth", 7}), 1);
  CSysUserAccessTabRow row;
  ASSERT_EQ(access.Select(u"张三", u"Growth", row), 1);
  EXPECT_EQ(row.userName, CString(u"张三"));
  EXPECT_EQ(row.accountName, CString(u"Growth"));
  EXPECT_EQ(row.access, 7);
  EXPECT_EQ(access.Exists(u"张三", u"Other"), 0);
  // Delete takes the account first and the user second, the reverse of Select and Exists; with
  // both being strings, the compiler can't notice a swap. Deleting a row that isn't there counts
  // as success.
  EXPECT_EQ(access.Delete(u"Other", u"张三"), 1) << "no such row";
  EXPECT_EQ(access.AccountHasUsers(u"Growth"), 1);

  std::vector<CSysUserAccessTabRow> rows;
  // %s stands for the table's name and the question marks for the values in the list, in order.
  // The stored level 7 passes the test >= 3, so the one row is found and the result is 1.
  EXPECT_EQ(access.SelectAccountsOfUser(u"Select * from %s Where F_USNAME=? and F_ACCESS>=?", rows, {u"张三", 3}), 1);
  // Level 7 fails >= 8, so the result is 0. The vector is left as the call before filled it, which
  // is why the size check below still expects one row.
  EXPECT_EQ(access.SelectAccountsOfUser(u"Select * from %s Where F_USNAME=? and F_ACCESS>=?", rows, {u"张三", 8}), 0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].accountName, CString(u"Growth"));
  // A statement that can't run gives -1, which callers can tell from the 0 of an empty result.
  EXPECT_EQ(access.SelectAccountsOfUser(u"Select * from %s Where NoColumn=1", rows), -1);

  EXPECT_EQ(access.Delete(u"Growth", u"张三"), 1);
  EXPECT_EQ(access.AccountHasUsers(u"Growth"), 0);
}

TEST_F(SysTablesTest, EmptyRowsAreRefusedWithoutAStatement) {
  // The return values alone would not show whether a refusal came from the class or from the
  // database. The statement counter does: it must stand at the same number after these calls.
  const uint64_t before = CDBConnection::GetStatementCount();
  EXPECT_EQ(CSysAccountTab().Insert(CSysAccountTabRec()), 0);
  EXPECT_EQ(CSysAccountTab().Update(CSysAccountTabRec()), 0);
  EXPECT_EQ(CSysAccountDetailTab().Insert(CSysAccountDetailTabRec()), 0);
  EXPECT_EQ(CSysAccountDetailTab().Update(CSysAccountDetailTabRec()), 0);
  EXPECT_EQ(CSysAssetEventTab().Insert(CSysAssetEventTabRec()), 0);
  EXPECT_EQ(CSysSettingTab().Insert(CSysSettingTabRec()), 0);
  EXPECT_EQ(CSysUserTab().Insert(CSysUserTabRow{}), 0);
  EXPECT_EQ(CSysUserTab().Update(CSysUserTabRow{}), 0);
  // An access row is keyed by user and account together, so a missing name on either side is
  // enough to refuse it.
  EXPECT_EQ(CSysUserAccessTab().Insert({u"", u"Growth", 7}), 0);
  EXPECT_EQ(CSysUserAccessTab().Insert({u"u", u"", 7}), 0);
  EXPECT_FALSE(CSysAccountDetailTab().DropTables(CSysAccountDetailTabRec()));
  EXPECT_EQ(CDBConnection::GetStatementCount(), before);
}

// Needs no database and so does without the fixture. FromValues takes its texts by position, which
// is why a list of the wrong length is refused as a whole: nine values for the ten account fields
// leave the name "Kept" untouched.
TEST(SysTableRecords, FromValuesNeedsTheExactCount) {
  CSysAccountTabRec account;
  account.account = u"Kept";
  const std::vector<CString> nine(9, CString(u"x"));
  EXPECT_FALSE(account.FromValues(nine));
  EXPECT_EQ(account.account, CString(u"Kept"));

  // The positions are name, type, detail key, event key, setting key, create time, creator, modify
  // time, last visitor and last visit time. The empty eighth text is the modify time, which then
  // takes the sixth.
  ASSERT_TRUE(account.FromValues({u"A", u"2", u"d", u"e", u"s", u"2012-03-04 09:30:05", u"me", u"", u"v", u""}));
  EXPECT_EQ(account.type, 2);
  EXPECT_EQ(account.modifyTime, CString(u"2012-03-04 09:30:05")) << "an empty modify time takes the create time";
  EXPECT_EQ(account.lastVisitor, CString(u"v"));
  // The count is right here, but a record without a name has no key and is still refused.
  EXPECT_FALSE(account.FromValues({u"", u"2", u"d", u"e", u"s", u"", u"", u"", u"", u""})) << "no name";

  CSysAccountDetailTabRec detail;
  EXPECT_FALSE(detail.FromValues(std::vector<CString>(10, CString(u"1"))));
  // An empty amount and one that is no number, such as "abc", both become 0 without making the
  // record fail. Signs and exponents are read, so "1e-7" gives 0.0000001.
  ASSERT_TRUE(detail.FromValues({u"k", u"1234567.89", u"", u"abc", u"-2.5", u"1e-7", u"i", u"o", u"d"}));
  EXPECT_EQ(detail.totalCash, 1234567.89);
  EXPECT_EQ(detail.usableCash, 0.0);
  EXPECT_EQ(detail.stockValue, 0.0);
  EXPECT_EQ(detail.cashInterest, -2.5);
  EXPECT_EQ(detail.assetShares, 1e-7);
  EXPECT_EQ(detail.hisDetail, CString(u"d"));

  // Events take exactly seven texts and settings exactly five. The refused lists are one short for
  // events and two over for settings, so both directions are covered.
  CSysAssetEventTabRec events;
  EXPECT_FALSE(events.FromValues(std::vector<CString>(6, CString(u"x"))));
  EXPECT_TRUE(events.FromValues(std::vector<CString>(7, CString(u"x"))));
  CSysSettingTabRec setting;
  EXPECT_FALSE(setting.FromValues(std::vector<CString>(7, CString(u"x"))));
  EXPECT_TRUE(setting.FromValues(std::vector<CString>(5, CString(u"x"))));
  EXPECT_EQ(setting.chargeRate, CString(u"x"));
}

// The keys forbid two rows of one name, so each case re-creates its table with
// every column in the key and writes two rows that differ elsewhere.
TEST_F(SysTablesTest, ASelectFindingTwoRowsFillsNothingAndLogsOnce) {
  // A case holds the statement for the looser table, the insert of its two rows, a select that
  // tells whether the record came back empty, and the single line expected in the log.
  const struct {
    const char* name;
    std::function<CString()> createSql;
    const char16_t* insertTwo;
    std::function<bool()> selectIsEmpty;
    const char16_t* line;
  } cases[] = {
      {"account", [] { return CreateSqlWithoutUniqueName(CSysAccountTab()); },
       u"insert into SysAssetAccount (F_ACCOUNT, F_TYPE) values ('A', 1), ('A', 2)",
       [] {
         CSysAccountTabRec rec;
         // The old name shows that Select clears the record, and doesn't merely leave it alone,
         // when it finds two rows.
         rec.account = u"stale";
         CSysAccountTab().Select(u"A", rec);
         return rec.IsEmpty() && rec.type == 0;
       },
       u"账户不唯一.( A)"},
      {"detail", [] { return CreateSqlWithoutUniqueName(CSysAccountDetailTab()); },
       u"insert into SysAccountDetail (F_NAME, F_TOTALCASH) values ('K', 1), ('K', 2)",
       [] {
         CSysAccountDetailTabRec rec;
         CSysAccountDetailTab().Select(u"K", rec);
         return rec.IsEmpty() && rec.totalCash == 0;
       },
       u"资产组合不唯一( K, 2 )."},
      {"events", [] { return CreateSqlWithoutUniqueName(CSysAssetEventTab()); },
       u"insert into SysAssetEvent (F_NAME, F_FUND) values ('K', 'a'), ('K', 'b')",
       [] {
         CSysAssetEventTabRec rec;
         CSysAssetEventTab().Select(u"K", rec);
         return rec.IsEmpty() && rec.fund.IsEmpty();
       },
       u"资产组合不唯一( K, 2 )."},
      {"setting", [] { return CreateSqlWithoutUniqueName(CSysSettingTab()); },
       u"insert into SysSetting (F_NAME, F_MAINSETTING) values ('K', 'a'), ('K', 'b')",
       [] {
         CSysSettingTabRec rec;
         CSysSettingTab().Select(u"K", rec);
         return rec.IsEmpty() && rec.mainSetting.IsEmpty();
       },
       u"系统设置记录不唯一( K, 2)."},
      {"user", [] { return CreateSqlWithoutUniqueName(CSysUserTab()); },
       u"insert into SysUser (F_USNAME, F_PWD) values ('U', 'a'), ('U', 'b')",
       [] {
         CSysUserTabRow row;
         CSysUserTab().Select(u"U", row);
         return row.userName.IsEmpty() && row.password.IsEmpty();
       },
       u"存在 2 个用户名为 U 的记录."},
      {"access", [] { return CreateSqlWithoutUniqueName(CSysUserAccessTab()); },
       u"insert into SysUserAccess (F_USNAME, F_ACCOUNT, F_ACCESS) values ('U', 'A', 3), ('U', 'A', 7)",
       [] {
         CSysUserAccessTabRow row;
         // The access select reports through its return value as well, and two rows give the same
         // 0 as no row.
         return CSysUserAccessTab().Select(u"U", u"A", row) == 0 && row.userName.IsEmpty();
       },
       u"记录不唯一.( A)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CString sql = c.createSql();
    // "Create Table " is 13 characters long, so the name runs from position 13 to the blank before
    // the parenthesis. For SysUser that parenthesis is found at 20, which gives Mid(13, 7).
    const CString table = sql.Mid(13, sql.Find(u" (") - 13);
    // The fixture has already made this table with its real key, so it has to go before the looser
    // one can take its name.
    ASSERT_EQ(CDBConnection::Execute(u"Drop Table " + table), 1);
    ASSERT_EQ(CDBConnection::Execute(sql), 1);
    ASSERT_EQ(CDBConnection::Execute(c.insertTwo), 1);
    // Opened after the table is set up, so that the messages compared below are those of the
    // select.
    TempLog log;
    EXPECT_TRUE(c.selectIsEmpty());
    // Comparing the whole list, and not searching it, makes a second or repeated line fail the
    // case.
    EXPECT_EQ(log.Messages(), std::vector<std::u16string>{c.line});
  }
}

TEST_F(SysTablesTest, CreateAccountTablesMakesThirteenTablesAndFourRows) {
  ASSERT_EQ(CSysAccountTab().CreateAccountTables(u"Growth", u"QnUser", u"2012-03-04 09:30:05"), 1);
  CSysAccountTabRec account;
  CSysAccountTab().Select(u"Growth", account);
  EXPECT_EQ(account.type, 0);
  EXPECT_EQ(account.creator, CString(u"QnUser"));
  EXPECT_EQ(account.createTime, CString(u"2012-03-04 09:30:05"));
  EXPECT_EQ(account.modifyTime, CString(u"2012-03-04 09:30:05"));
  // The key comes from the clock and not from the create time passed in: that text stops at the
  // second, while the key ends in the clock's 007 milliseconds.
  EXPECT_EQ(account.detailKey, CString(u"20120304_093005_007"));
  EXPECT_EQ(account.eventKey, account.detailKey);
  EXPECT_EQ(account.settingKey, account.detailKey);

  const std::vector<CString> names = NamesOfAccount(u"Growth");
  // Stands in the order of NamesOfAccount, since the two are compared by index; a change in one
  // needs the same change in the other.
  const char16_t* const prefixes[] = {u"UT_INVESTITEM_", u"UT_HISOUTLINE_",     u"UT_HISDETAIL_", u"UT_FUND_",
                                      u"UT_TRADE_",      u"UT_INTERESTTOCASH_", u"UT_BONUS_",     u"UT_RIGHT_",
                                      u"UT_ATST_",       u"UT_Config_",         u"UT_IRate_",     u"UT_IPay_",
                                      u"UT_CRate_"};
  std::vector<CString> sorted;
  for (size_t i = 0; i < names.size(); ++i) {
    // Find gives 0 only when the name begins with the prefix. The rest of the name is left open,
    // because it contains a drawn number.
    EXPECT_EQ(names[i].Find(prefixes[i]), 0) << ToUtf8(names[i].View());
    sorted.push_back(names[i]);
  }
  // AccountTables returns the names in the database's order, so this list must be sorted the same
  // way before the two can be compared.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(AccountTables(), sorted);

  // A second creation of the name touches nothing: one SELECT and done.
  const uint64_t before = CDBConnection::GetStatementCount();
  EXPECT_EQ(CSysAccountTab().CreateAccountTables(u"Growth", u"Other", u"2013-01-01 00:00:00"), 1);
  EXPECT_EQ(CDBConnection::GetStatementCount(), before + 1);
  CSysAccountTabRec again;
  CSysAccountTab().Select(u"Growth", again);
  EXPECT_EQ(again.creator, CString(u"QnUser"));
  EXPECT_EQ(AccountTables(), sorted);

  // An empty name is refused with 0, unlike an existing name, which gives 1; in both cases no
  // table is added.
  EXPECT_EQ(CSysAccountTab().CreateAccountTables(u"", u"QnUser", u"2012-03-04 09:30:05"), 0);
  EXPECT_EQ(AccountTables(), sorted);
}

// Two accounts made within one millisecond took the same system-row key, so
// the second one's rows were refused; the clock stands still here, and the
// third account finds two keys of its millisecond taken.
TEST_F(SysTablesTest, AccountsOfOneMillisecondGetKeysOfTheirOwn) {
  const char16_t* const accounts[] = {u"Growth", u"Income", u"Bonds"};
  const char16_t* const keys[] = {u"20120304_093005_007", u"20120304_093005_008", u"20120304_093005_009"};
  for (size_t i = 0; i < std::size(accounts); ++i) {
    SCOPED_TRACE(ToUtf8(accounts[i]));
    ASSERT_EQ(CSysAccountTab().CreateAccountTables(accounts[i], u"QnUser", u"2012-03-04 09:30:05"), 1);
    CSysAccountTabRec account;
    CSysAccountTab().Select(accounts[i], account);
    // The three keys move on together: Income finds 007 taken and gets 008 in its detail, event
    // and setting rows alike, and Bonds gets 009.
    EXPECT_EQ(account.detailKey, CString(keys[i]));
    EXPECT_EQ(account.eventKey, CString(keys[i]));
    EXPECT_EQ(account.settingKey, CString(keys[i]));
  }
  EXPECT_EQ(AccountTables().size(), 3 * 13u);
  // A key at the end of a second carries into the next one.
  EXPECT_EQ(CDBConnection::Execute(u"Update SysSetting set F_NAME='20120304_093005_999' where F_NAME=?",
                                   {CString(keys[0])}),
            1);
  // The clock stood at 7 milliseconds, and 7 + 992 = 999, the key that the setting row of Growth
  // has just been given. CreateNew finds it taken and goes one millisecond on, from 09:30:05.999
  // to 09:30:06.000.
  clock.Advance(992);
  CSysSettingTabRec setting;
  CSysSettingTab().CreateNew(setting);
  EXPECT_EQ(setting.key, CString(u"20120304_093006_000"));
}

// The trade table's name is the fifth draw after the seed (holdings, two
// history tables and the cash table come first); an index already under that
// name makes its CREATE fail (a table there would only be drawn around).
TEST_F(SysTablesTest, AFailedTradeTableLeavesNothingOfTheAccount) {
  const unsigned seed = 7;
  std::srand(seed);
  int draw = 0;
  // Repeats the drawing of the table names, whose numbers run from 100 to 1098. After the loop
  // draw holds the fifth number. If the formula or the count of earlier draws changed, the blocker
  // would get another name and the creation would no longer fail.
  for (int i = 0; i < 5; ++i) draw = std::rand() % 999 + 100;
  const CString blocker = MakeDataTableName(u"TRADE_", clock.LocalTime(), draw);
  // An index needs a table to stand on. UT_BLOCK is made before the snapshot of the table names,
  // so it belongs to the state expected afterwards.
  ASSERT_EQ(CDBConnection::Execute(u"Create Table UT_BLOCK (F_X INTEGER, primary key (F_X))"), 1);
  ASSERT_EQ(CDBConnection::Execute(u"Create Index " + blocker + u" on UT_BLOCK (F_X)"), 1);
  const CString tablesBefore = TableNames();

  // Seeding again with the same number replays the same draws, and the clock has not moved, so the
  // trade table comes out with exactly the blocker's name.
  std::srand(seed);
  TempLog log;
  EXPECT_EQ(CSysAccountTab().CreateAccountTables(u"Growth", u"QnUser", u"2012-03-04 09:30:05"), 0);
  // The tables created before the trade table have to be dropped again, so the list must equal the
  // snapshot. The counts below show the same for the four system rows.
  EXPECT_EQ(TableNames(), tablesBefore) << "no cash table, no detail tables";
  for (const char16_t* table : {u"SysAssetAccount", u"SysAccountDetail", u"SysAssetEvent", u"SysSetting"})
    EXPECT_EQ(Count(table), CString(u"0;")) << ToUtf8(table);
  // The message is searched for and not compared as a whole list, so other lines logged during the
  // failure do no harm.
  const auto messages = log.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), u"创建交易表失败."), messages.end());
}

// User A may use both accounts and B just Shared. Removing A must take OnlyA with it, as nobody is
// left who could use it, and must spare Shared, which B still reaches.
TEST_F(SysTablesTest, DeletingTheLastUserDropsTheAccountsOnlyThatUserCouldUse) {
  CSysUserTab users;
  ASSERT_EQ(users.Insert(User(u"A")), 1);
  ASSERT_EQ(users.Insert(User(u"B")), 1);
  CSysAccountTab accounts;
  ASSERT_EQ(accounts.CreateAccountTables(u"OnlyA", u"A", u"2012-03-04 09:30:05"), 1);
  // One second on, the second account gets a time of its own, so its keys don't depend on stepping
  // past those of the first.
  clock.Advance(1000);
  ASSERT_EQ(accounts.CreateAccountTables(u"Shared", u"A", u"2012-03-04 09:30:06"), 1);
  CSysUserAccessTab access;
  ASSERT_EQ(access.Insert({u"A", u"OnlyA", 7}), 1);
  ASSERT_EQ(access.Insert({u"A", u"Shared", 7}), 1);
  ASSERT_EQ(access.Insert({u"B", u"Shared", 3}), 1);
  // Read before the deletion, so that the tables left afterwards are compared with what Shared had
  // at the start and not with what its rows say later.
  std::vector<CString> shared = NamesOfAccount(u"Shared");
  std::sort(shared.begin(), shared.end());
  ASSERT_EQ(AccountTables().size(), 26u);

  EXPECT_EQ(users.DeleteUser(u"A"), 1);
  CSysUserTabRow row;
  users.Select(u"A", row);
  EXPECT_TRUE(row.userName.IsEmpty());
  CSysAccountTabRec gone, kept;
  accounts.Select(u"OnlyA", gone);
  accounts.Select(u"Shared", kept);
  EXPECT_TRUE(gone.IsEmpty());
  EXPECT_FALSE(kept.IsEmpty());
  EXPECT_EQ(AccountTables(), shared) << "the thirteen tables of OnlyA are dropped";
  // Of the two rows in each table, that of OnlyA is gone and that of Shared remains.
  for (const char16_t* table : {u"SysAccountDetail", u"SysAssetEvent", u"SysSetting"})
    EXPECT_EQ(Count(table), CString(u"1;")) << ToUtf8(table);
  EXPECT_EQ(Records(u"select F_USNAME, F_ACCOUNT from SysUserAccess"), CString(u"B|Shared;"));

  // The two calls treat a missing name differently: DeleteUser reports 0, while DeleteAccount
  // reports 1 because the account is already gone.
  EXPECT_EQ(users.DeleteUser(u"A"), 0) << "no such user";
  EXPECT_EQ(accounts.DeleteAccount(u"OnlyA"), 1) << "no such account";
}

// A table name read from a system row reaches SQL only when it is plain.
TEST_F(SysTablesTest, AnUnsafeRecordedNameIsNeverDropped) {
  Run({u"Create Table Victim (A INTEGER, primary key (A))"});
  CSysAccountDetailTabRec rec;
  rec.key = u"K";
  // Joined to "Drop Table " this text would make two statements, the first of which drops Victim.
  // The table is there so that such a drop would be seen.
  rec.investItems = u"Victim; Drop Table Victim";
  ASSERT_EQ(CSysAccountDetailTab().Insert(rec), 1);
  TempLog log;
  // Delete has to stop when a recorded table can't be dropped. The row stays, as the count of 1
  // below shows, so the names in it are not lost.
  EXPECT_EQ(CSysAccountDetailTab().Delete(u"K"), 0);
  EXPECT_EQ(log.Messages(), (std::vector<std::u16string>{u"删除投资项表失败(Victim; Drop Table Victim).",
                                                         u"删除相关的资产数据表失败(K)."}));
  EXPECT_EQ(Count(u"SysAccountDetail"), CString(u"1;"));
  EXPECT_NE(TableNames().Find(u"Victim;"), -1);
}

TEST_F(SysTablesTest, CreateFromRecordKeepsRecordedNamesAndKey) {
  CSysAssetEventTabRec rec;
  // The key lies two years before the fixture's clock, so a recorded name and a new one can be
  // told apart by their dates.
  rec.key = u"20100101_000000_000";
  rec.fund = u"UT_FUND_20100101_000000_000_100";
  rec.trade = u"UT_TRADE_20100101_000000_000_100";
  // The rest are empty and get new names.
  CSysAssetEventTab().CreateFromRecord(rec);
  ASSERT_FALSE(rec.IsEmpty());
  CSysAssetEventTabRec back;
  CSysAssetEventTab().Select(u"20100101_000000_000", back);
  EXPECT_EQ(back.fund, CString(u"UT_FUND_20100101_000000_000_100"));
  EXPECT_EQ(back.trade, CString(u"UT_TRADE_20100101_000000_000_100"));
  // The new name carries the clock's time and not the record's key. The comparison ends at the
  // last underscore, because the number after it is drawn.
  EXPECT_EQ(back.bonus.Find(u"UT_BONUS_20120304_093005_007_"), 0);
  // Two recorded names and four new ones: a name that was given is kept and its table is created
  // as well.
  EXPECT_EQ(AccountTables().size(), 6u);

  // Deleting the row also drops its six tables. A second call finds no row and returns 0, whereas
  // deleting a missing access row returns 1.
  EXPECT_EQ(CSysAssetEventTab().Delete(u"20100101_000000_000"), 1);
  EXPECT_TRUE(AccountTables().empty());
  EXPECT_EQ(CSysAssetEventTab().Delete(u"20100101_000000_000"), 0) << "no such row";
}

}  // namespace
}  // namespace Qn::AM::SysTablesTest
