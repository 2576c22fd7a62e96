// The ledger dump: two accounts dumped to files and restored into a new
// database, rows or accounts that a restore would lose, table kinds, and a
// rebuild that goes on past an account that cannot be recalculated.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/model/FundDistributionEvents.h"
#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::DataManage {
namespace {

constexpr const char16_t* kOther = u"Income";

std::set<std::string> FileNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  return names;
}

class XmlDumpTest : public Testing::LedgerAccountTest {
 protected:
  XmlDumpTest() {
    CreateTables({std::make_shared<GL::CSysUserTab>(), std::make_shared<GL::CSysUserAccessTab>()});
    EXPECT_EQ(1, CDBConnection::Execute(u"Insert Into SysUser (F_USNAME, F_PWD, F_LASTLOGIN) "
                                        u"Values ('QnUser', 'hash', '2012-03-04 09:30:05')"));
    clock.Advance(1000);  // table names carry their creation stamp
    EXPECT_EQ(1, GL::CSysAccountTab().CreateAccountTables(kOther, u"QnUser", u"2012-03-04 09:30:05"));
    clock.Advance(3600 * 1000);
    EnterInto(Testing::kAccountName, 300);
    EnterInto(kOther, 500);
    dump.folder = folder.Windows(u"dump");
    std::filesystem::create_directories(folder.Linux("dump"));
  }

  static void CreateTables(std::vector<std::shared_ptr<GL::CCommonTab>> tables) {
    for (const auto& table : tables) {
      GL::CTableDef def;
      table->GetColDefs(def);
      CString sql;
      def.BuildCreateSql(sql);
      ASSERT_EQ(1, CDBConnection::Execute(sql));
    }
  }

  static void EnterInto(const CString& name, double amount) {
    LC::CAssetAccount account(name);
    ASSERT_TRUE(account.CheckLoad());
    ASSERT_EQ(0, Testing::EnterCash(account, 0, amount, 20120304, 103000));
    account.Unload();
  }

  // Backs the ledger up, then opens a new empty database with the six
  // system tables of this layout, as an upgrade does.
  void BackUpAndSwitch() {
    ASSERT_EQ(1, io.ExportSystemTables(dump));
    ASSERT_EQ(1, io.ExportAllAccounts(dump));
    folder.WriteFile("New.mdb", "");
    ASSERT_EQ(1, CDBConnection::GetInstance()->Open(ConnectionString(u"New.mdb")));
    CAcImportAndExport::TableList tables;
    io.GetSystemTables(tables);
    std::vector<std::shared_ptr<GL::CCommonTab>> shared;
    for (auto& table : tables) shared.emplace_back(std::move(table));
    CreateTables(shared);
  }

  // The ledger's rows as the connection sees them.
  static CString Rows(const CString& query) {
    CQnAMRecordSet result;
    CDBConnection::Query(query, result);
    CString text;
    for (int row = 0; row < result.GetRowCount(); ++row)
      for (int col = 0; col < result.GetColCount(); ++col) text += result.GetCell(col, row) + u"|";
    return text;
  }

  // Rebuilds the restored accounts with message boxes answered and kept:
  // the rebuild succeeds, one message names Growth, and Income (500 in cash)
  // is rebuilt while Growth's cash stays 0.
  void ExpectOnlyGrowthFailsToRebuild() {
    std::vector<CString> messages;
    const MessageBoxHook previous = SetMessageBoxHook([&](HWND, const CString& text, const CString&, UINT) {
      messages.push_back(text);
      return IDOK;
    });
    EXPECT_EQ(1, io.RebuildAccounts(dump));
    SetMessageBoxHook(previous);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(0, messages[0].Find(u"重建账户Growth过程中"));
    EXPECT_EQ(u"0|500|", Rows(u"select F_TOTALCASH from SysAccountDetail order by F_TOTALCASH").Str());
  }

  CAcImportAndExport io;
  CXmlDump dump;
};

TEST_F(XmlDumpTest, TwoAccountsDumpAndRestore) {
  LC::CAssetAccount growth(Testing::kAccountName);
  ASSERT_TRUE(growth.CheckLoad());
  const CString cashBefore = Rows(u"select * from " + growth.GetEventTableName(0));
  ASSERT_FALSE(cashBefore.IsEmpty());
  std::vector<CString> growthTables;
  BackUpAndSwitch();
  EXPECT_EQ((std::set<std::string>{"SysUser.xml", "SysUserAccess.xml", "SysAssetAccount.xml", "SysAccountDetail.xml",
                                   "SysAssetEvent.xml", "SysSetting.xml"}),
            FileNames(folder.Linux("dump")));
  for (const CString& account : {CString(Testing::kAccountName), CString(kOther)}) {
    std::vector<CString> names;
    ASSERT_EQ(1, io.GetAccountTableNames(names, dump, account));
    ASSERT_EQ(7u, names.size());
    std::set<std::string> expected;
    for (const CString& name : names) expected.insert(ToUtf8(std::u16string_view(name)) + ".xml");
    EXPECT_EQ(7u, expected.size());
    EXPECT_EQ(expected, FileNames(folder.Linux("dump/" + ToUtf8(std::u16string_view(account)))));
    if (account == Testing::kAccountName) growthTables = names;
    // A dump made before bonus tables were dumped restores as well.
    if (account == kOther)
      std::filesystem::remove(folder.Linux("dump/" + ToUtf8(std::u16string_view(account)) + "/" +
                                           ToUtf8(std::u16string_view(names[6])) + ".xml"));
  }
  EXPECT_TRUE(growthTables[0].Left(7) == u"UT_FUND" && growthTables[1].Left(8) == u"UT_TRADE" &&
              growthTables[6].Left(8) == u"UT_BONUS");

  ASSERT_EQ(1, io.RestoreSystemTables(dump));
  EXPECT_EQ((std::vector<CString>{Testing::kAccountName, kOther}), dump.accounts);
  EXPECT_TRUE(dump.lostAccounts.empty());
  ASSERT_EQ(1, io.RestoreAccountTables(dump));
  EXPECT_EQ(0, dump.skippedRows);
  EXPECT_EQ(CString(u"QnUser|"), Rows(u"select F_USNAME from SysUser"));
  EXPECT_EQ(cashBefore.Str(), Rows(u"select * from " + growthTables[0]).Str());

  // The stored figures are recomputed from the records, not taken on trust.
  ASSERT_EQ(1, CDBConnection::Execute(u"Update SysAccountDetail set F_TOTALCASH=0"));
  ASSERT_EQ(1, io.RebuildAccounts(dump));
  EXPECT_EQ(u"300|500|", Rows(u"select F_TOTALCASH from SysAccountDetail order by F_TOTALCASH").Str());
}

// A restore gave back a spaces-only remark as an empty one (blank text was
// dropped on the way), and the account rows without their last visitor and
// visit time. Every cell of the dumped tables is compared, so a cell lost
// anywhere between the database, the file and the database shows.
TEST_F(XmlDumpTest, EveryDumpedCellComesBackAsItWas) {
  ASSERT_EQ(1, CDBConnection::Execute(u"Update SysUser set F_REMARK='   '"));
  ASSERT_EQ(1, CDBConnection::Execute(u"Update SysAssetAccount set F_LASTVISITOR='QnUser', "
                                      u"F_LASTVISITTIME='2012-03-04 11:00:00'"));
  std::vector<CString> tables;
  for (const char16_t* table : {u"SysUser", u"SysUserAccess", u"SysAssetAccount", u"SysAccountDetail",
                                u"SysAssetEvent", u"SysSetting"})
    tables.push_back(table);
  for (const CString& account : {CString(Testing::kAccountName), CString(kOther)}) {
    LC::CAssetAccount loaded(account);
    ASSERT_TRUE(loaded.CheckLoad());
    ASSERT_EQ(1, CDBConnection::Execute(u"Update " + loaded.GetEventTableName(0) + u" set F_REMARK='  '"));
    tables.push_back(loaded.GetEventTableName(0));
    tables.push_back(loaded.GetEventTableName(LC::CAssetAccount::kTradeEventCode));
    for (int i = 0; i < LC::CAssetAccount::kSettingTableCount; ++i) tables.push_back(loaded.GetSettingTableName(i));
    // A stored reinvestment is the one bonus row no rebuild makes again.
    const CString bonus = loaded.GetEventTableName(LC::CFundReinvestExtendEvent::kType);
    GL::CBonusTabRow reinvestment;
    reinvestment.date = u"2012-03-05 00:00:00";
    reinvestment.type = LC::CFundReinvestExtendEvent::kType;
    reinvestment.securityId = 1000001;
    reinvestment.cash = 12.5;
    ASSERT_TRUE(GL::CBonusTab(bonus).Insert(reinvestment));
    tables.push_back(bonus);
  }
  auto everyCell = [&] {
    std::vector<std::u16string> cells;
    for (const CString& table : tables) cells.push_back((table + u": " + Rows(u"select * from " + table)).Str());
    return cells;
  };
  const std::vector<std::u16string> before = everyCell();
  BackUpAndSwitch();
  ASSERT_EQ(1, io.RestoreSystemTables(dump));
  ASSERT_EQ(1, io.RestoreAccountTables(dump));
  EXPECT_EQ(before, everyCell());
}

// A ledger made elsewhere may hold account names that are no folder names.
// The backup wrote "<dump>\\<name>" for them (a separator made nested
// folders), and the restore left such an account out, which failed the
// upgrade at every logon. Such an account is now kept under a safe folder
// name; the plain name that its replacement would take keeps its own folder.
TEST_F(XmlDumpTest, AnAccountNameThatIsNoFolderNameIsKept) {
  const CString odd = u"a\\b:c/d";
  const CString plain = u"a_b_c_d";
  for (const CString& name : {odd, plain}) {
    clock.Advance(1000);
    ASSERT_EQ(1, GL::CSysAccountTab().CreateAccountTables(name, u"QnUser", u"2012-03-04 09:30:05"));
    EnterInto(name, name == odd ? 700 : 900);
  }
  BackUpAndSwitch();
  std::set<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Linux("dump")))
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  EXPECT_EQ((std::set<std::string>{"Growth", "Income", "a_b_c_d", "a_b_c_d~1"}), folders);

  ASSERT_EQ(1, io.RestoreSystemTables(dump));
  EXPECT_TRUE(dump.lostAccounts.empty());
  EXPECT_EQ((std::vector<CString>{Testing::kAccountName, kOther, odd, plain}), dump.accounts);
  ASSERT_EQ(1, io.RestoreAccountTables(dump));
  for (const CString& name : {odd, plain}) {
    LC::CAssetAccount account(name);
    ASSERT_TRUE(account.CheckLoad());
    EXPECT_EQ((name == odd ? u"2012-03-04 10:30:00|0|700||" : u"2012-03-04 10:30:00|0|900||"),
              Rows(u"select * from " + account.GetEventTableName(0)).Str());
  }
}

// The old restore skipped such an account silently; it is now named so that
// the upgrade can refuse to go on without it.
TEST_F(XmlDumpTest, AccountWithoutItsEventRowIsLeftOutAndNamed) {
  BackUpAndSwitch();
  std::vector<CString> names;
  ASSERT_EQ(1, io.GetAccountTableNames(names, dump, Testing::kAccountName));
  std::vector<CString> keys = {u"F_ASSETCHANGEEVENT", u"F_ACCOUNTDETAIL"};
  const CXmlTableFile accounts(dump.folder + u"\\SysAssetAccount.xml", u"SysAssetAccount");
  ASSERT_EQ(1, accounts.LookupRow(u"F_ACCOUNT", Testing::kAccountName, keys));
  // Rewrite the SysAssetEvent file without Growth's row.
  const CXmlTableFile events(dump.folder + u"\\SysAssetEvent.xml", u"SysAssetEvent");
  GL::CTableDef def;
  Qn::Core::Table rows;
  ASSERT_EQ(1, events.ReadColDefs(def));
  ASSERT_EQ(1, events.ReadRows(rows));
  const int row = FindRowByKey(keys[0], rows);
  ASSERT_GE(row, 0);
  rows.DeleteRow(static_cast<uint32_t>(row), 1);
  ASSERT_EQ(1, events.WriteTable(rows, def));

  ASSERT_EQ(1, io.RestoreSystemTables(dump));
  EXPECT_EQ(std::vector<CString>{kOther}, dump.accounts);
  EXPECT_EQ(std::vector<CString>{Testing::kAccountName}, dump.lostAccounts);
  EXPECT_EQ(CString(u"1|"), Rows(u"select count(*) from SysAccountDetail where F_NAME='" + keys[1] + u"'"));
  EXPECT_EQ(CString(u"Income|"), Rows(u"select F_ACCOUNT from SysAssetAccount"));
  EXPECT_EQ(CString(u"1|"), Rows(u"select count(*) from SysAssetEvent"));
  ASSERT_EQ(1, io.RestoreAccountTables(dump));
}

TEST_F(XmlDumpTest, RebuildGoesOnPastAnAccountThatDoesNotLoad) {
  BackUpAndSwitch();
  ASSERT_EQ(1, io.RestoreSystemTables(dump));
  ASSERT_EQ(1, io.RestoreAccountTables(dump));
  ASSERT_EQ(1, CDBConnection::Execute(u"Update SysAccountDetail set F_TOTALCASH=0"));
  // Growth's settings row is gone, so it cannot load.
  std::vector<CString> keys = {u"F_SETTING"};
  ASSERT_EQ(1, CXmlTableFile(dump.folder + u"\\SysAssetAccount.xml", u"SysAssetAccount")
                   .LookupRow(u"F_ACCOUNT", Testing::kAccountName, keys));
  ASSERT_EQ(1, CDBConnection::Execute(u"Delete from SysSetting where F_NAME='" + keys[0] + u"'"));

  ExpectOnlyGrowthFailsToRebuild();
}

// Growth loads but its replay fails: a withdrawal beyond its cash was
// restored with its records. One message names it, Income is still rebuilt
// and the rebuild itself succeeds.
TEST_F(XmlDumpTest, RebuildGoesOnPastAnAccountThatFailsToRecalculate) {
  BackUpAndSwitch();
  ASSERT_EQ(1, io.RestoreSystemTables(dump));
  ASSERT_EQ(1, io.RestoreAccountTables(dump));
  std::vector<CString> names;
  ASSERT_EQ(1, io.GetAccountTableNames(names, dump, Testing::kAccountName));
  GL::CFundTabRow withdrawal;
  withdrawal.date = u"2012-03-05 10:00:00";
  withdrawal.type = 1;
  withdrawal.sum = 1e6;
  ASSERT_TRUE(GL::CFundTab(names[0]).Insert(withdrawal));
  ASSERT_EQ(1, CDBConnection::Execute(u"Update SysAccountDetail set F_TOTALCASH=0"));

  ExpectOnlyGrowthFailsToRebuild();
}

TEST(TableKinds, FirstWordFoundGivesTheKind) {
  const CAcImportAndExport io;
  const struct {
    const char16_t* name;
    int kind;
  } cases[] = {
      {u"UT_FUND_1", 0},     {u"UT_TRADE_1", 1},   {u"UT_TRADE_FUND", 0}, {u"ut_hisdetail_1", 2},
      {u"UT_HISOUTLINE", 3}, {u"UT_Config_1", 4},  {u"UT_IRate_1", 5},    {u"UT_IPay_1", 6},
      {u"UT_CRate_1", 7},    {u"UT_RecOpLog", 8},  {u"UT_BONUS_1", 9},    {u"UT_OTHER", 0},
      {u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(c.kind, io.GetTableKind(c.name));
    EXPECT_EQ(c.kind != kKindRecOpLog, io.CreateTableObject(c.name) != nullptr);
  }
}

TEST(XmlDumpRefusals, EmptyFolderRefusesEveryOperation) {
  CAcImportAndExport io;
  CXmlDump dump;
  std::vector<CString> names;
  EXPECT_EQ(0, io.ExportSystemTables(dump));
  EXPECT_EQ(0, io.ReadAccountNames(dump, names));
  EXPECT_EQ(0, io.GetAccountTableNames(names, dump, u"a"));
  EXPECT_EQ(0, io.ExportTable(u"UT_FUND_1", dump, u"a"));
  EXPECT_EQ(0, io.ExportAllAccounts(dump));
  EXPECT_EQ(0, io.ExportAccountToFolder(u"a", dump));
  EXPECT_EQ(0, io.RestoreSystemTables(dump));
  EXPECT_EQ(0, io.RestoreAccountTables(dump));
  EXPECT_EQ(0, io.RebuildAccounts(dump));
}

}  // namespace
}  // namespace Qn::AM::DataManage
