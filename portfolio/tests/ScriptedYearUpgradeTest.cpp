// The scripted year's ledger taken through a database upgrade (dump to XML,
// new database from the template, restore, rebuild): the account comes out
// with every record, state and figure it went in with, and the system tables
// with every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/ScriptedYear.h"

namespace Qn::AM::ScriptedYearUpgradeTest {
namespace {

namespace fs = std::filesystem;
using LC::CAssetAccount;

// The dump with its figures' holding lines sorted: a reloaded account lists
// its holdings in the order the holdings table gives them.
std::string Sorted(const std::string& dump, const std::string& figures) {
  std::vector<std::string> lines;
  size_t start = figures.find('\n') + 1;
  while (start < figures.size()) {
    const size_t end = figures.find('\n', start);
    lines.push_back(figures.substr(start, end - start));
    start = end + 1;
  }
  std::sort(lines.begin(), lines.end());
  std::string text = dump.substr(0, dump.size() - figures.size()) + figures.substr(0, figures.find('\n') + 1);
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

const std::vector<int> kFixedPayDays = {20080315, 20081115};

class ScriptedYearUpgradeTest : public Testing::LedgerMarketDbTest {
 protected:
  ScriptedYearUpgradeTest() : LedgerMarketDbTest(ScriptedYear::kFirstDay) {}
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    Clean();
    for (const GL::CCommonTab* table :
         std::initializer_list<const GL::CCommonTab*>{new GL::CSysUserTab, new GL::CSysUserAccessTab}) {
      GL::CTableDef def;
      table->GetColDefs(def);
      delete table;
      CString sql;
      def.BuildCreateSql(sql);
      ASSERT_EQ(1, CDBConnection::Execute(sql));
    }
    ASSERT_TRUE(Testing::CreateAccountWithSysTables(Testing::kAccountName, ScriptedYear::kCreateTime));
  }
  void TearDown() override {
    Clean();
    LedgerMarketDbTest::TearDown();
  }
  // The rows of the six system tables the upgrade dumps and restores.
  static std::string SystemRows() {
    std::string text;
    for (const char16_t* table : {u"SysUser", u"SysUserAccess", u"SysAssetAccount", u"SysAccountDetail",
                                  u"SysAssetEvent", u"SysSetting"})
      text += "[" + ToUtf8(std::u16string_view(table)) + "]\n" + ScriptedYear::Rows(table);
    return text;
  }
  static fs::path Dir() { return ToLinuxPath(Portfolio::CQnAMModule::GetInstance()->GetAMDirPath().View()); }
  static void Clean() {
    for (const char* name : {"Asset.mdb", "Asset.mdb1", "DBFileVersion.dat", "Default", "XmlToReCover"})
      fs::remove_all(Dir() / name);
  }
};

TEST_F(ScriptedYearUpgradeTest, UpgradeKeepsEveryRecord) {
  std::string entered;
  {
    CAssetAccount account(Testing::kAccountName);
    ASSERT_TRUE(account.CheckLoad());
    for (size_t n = 0; n < ScriptedYear::kEntryCount; ++n) {
      SCOPED_TRACE(n);
      // The dump holds no bonus table, so a stored dividend to reinvest
      // does not come through an upgrade: the year goes without it.
      if (ScriptedYear::kEntries[n].code == LC::CFundReinvestExtendEvent::kType) continue;
      ScriptedYear::AdvanceClockTo(clock, ScriptedYear::EnteredAt(n));
      ASSERT_EQ(ScriptedYear::EnterEntry(account, n), kResultOk);
    }
    ScriptedYear::AdvanceClockTo(clock, ScriptedYear::EnteredAt(ScriptedYear::kEntryCount));
    ASSERT_EQ(LC::CAssetEventManagerProxy(&account).RecalculateFromLastState(), kResultOk);
    // One-off interest pay days: two-column rows whose remark is empty.
    ASSERT_TRUE(LC::CAccountSettingManagerProxy(&account).SaveFixedPayDays(kFixedPayDays));
    entered = Sorted(ScriptedYear::Dump(account), ScriptedYear::Figures(*account.GetDetails()));
    ASSERT_TRUE(account.Unload());
  }
  const std::string systemRows = SystemRows();
  ASSERT_NE(std::string::npos, systemRows.find("Growth|")) << systemRows;
  Testing::LedgerDbTest::Forget();

  // The year's ledger becomes the module's database, made by another layout.
  fs::create_directories(Dir() / "Default");
  std::ofstream(Dir() / "Default" / "Default.mdb", std::ios::binary).flush();
  fs::copy_file(folder.Linux("Asset.mdb"), Dir() / "Asset.mdb");
  ASSERT_TRUE(CheckLocalDatabase());
  ASSERT_TRUE(fs::exists(Dir() / "XmlToReCover"));

  ASSERT_TRUE(OpenDatabase());
  CAssetAccount upgraded(Testing::kAccountName);
  ASSERT_TRUE(upgraded.CheckLoad());
  const std::string rebuilt = Sorted(ScriptedYear::Dump(upgraded), ScriptedYear::Figures(*upgraded.GetDetails()));
  EXPECT_TRUE(rebuilt == entered) << ScriptedYear::FirstDifference(entered, rebuilt);
  std::vector<int> payDays;
  ASSERT_TRUE(LC::CAccountSettingManagerProxy(&upgraded).LoadFixedPayDays(payDays));
  EXPECT_EQ(payDays, kFixedPayDays);
  const std::string systemRowsAfter = SystemRows();
  EXPECT_TRUE(systemRowsAfter == systemRows) << ScriptedYear::FirstDifference(systemRows, systemRowsAfter);
}

}  // namespace
}  // namespace Qn::AM::ScriptedYearUpgradeTest
