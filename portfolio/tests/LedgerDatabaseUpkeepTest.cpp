// The ledger database's first use and upgrade in the module's portfolio
// folder: templates, system tables, the version file, and a failed rebuild
// that puts the old database back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "driver/tests/EngineHome.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/PathConvert.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM {
namespace {

namespace fs = std::filesystem;
using Portfolio::CQnAMModule;

// Each test works on real files in the module's own folder, so the constructor and the destructor
// both clean it: a run that was cut short leaves nothing that the next test would take for an
// existing ledger.
class UpkeepTest : public ::testing::Test {
 protected:
  UpkeepTest() {
    EngineHome();
    Clean();
  }
  ~UpkeepTest() override {
    // The process-wide connection outlives the fixture, so it is closed before its file is
    // deleted. Forget also leaves it without a usable string, so that no later statement
    // reconnects.
    Testing::LedgerDbTest::Forget();
    Clean();
  }

  static fs::path Dir() { return ToLinuxPath(CQnAMModule::GetInstance()->GetAMDirPath().View()); }
  // The list has to name every file and folder that a test here writes or checks for. remove_all
  // takes files and folders alike and accepts a name that does not exist.
  static void Clean() {
    for (const char* name : {"Asset.mdb", "Asset.mdb1", "DBFileVersion.dat", "Default", "XmlToReCover", "System",
                             "ru007"})
      fs::remove_all(Dir() / name);
  }
  // Writing replaces the whole file, so empty bytes truncate an existing one. The stream is a
  // temporary, closed at the end of the statement, so the bytes are in the file before the next
  // call.
  static void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((Dir() / relative).parent_path());
    std::ofstream(Dir() / relative, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, just like an empty one; use Has where the difference
  // matters.
  static std::string Read(const std::string& relative) {
    std::ifstream in(Dir() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Has(const std::string& relative) { return fs::exists(Dir() / relative); }
  // A refused query and a query without rows both give "(failed)", which no count can equal.
  static CString Cell(const CString& query) {
    CQnAMRecordSet result;
    if (!CDBConnection::Query(query, result) || result.GetRowCount() == 0) return u"(failed)";
    return result.GetCell(0, 0);
  }
  static bool HasLine(const TempLog& log, const std::u16string& text) {
    const auto messages = log.Messages();
    return std::find(messages.begin(), messages.end(), text) != messages.end();
  }
  // A table exists if counting its rows succeeds: an empty one answers "0" and adds 1, a missing
  // one answers "(failed)" and adds 0.
  static int SystemTableCount() {
    int count = 0;
    for (const char16_t* table : {u"SysUser", u"SysUserAccess", u"SysAssetAccount", u"SysAccountDetail",
                                  u"SysAssetEvent", u"SysSetting", u"SysQnUserAccess", u"SysClientInfo"})
      count += Cell(CString(u"select count(*) from ") + table) != u"(failed)";
    return count;
  }
};

TEST_F(UpkeepTest, FirstUseFromTheTemplate) {
  // A file of zero bytes serves as the template, so the tables and the user row found below were
  // made by the check and not copied.
  Write("Default/Default.mdb", "");
  ASSERT_TRUE(CheckLocalDatabase());
  EXPECT_EQ(1, CQnAMModule::GetInstance()->IsVersionIdentical());
  ASSERT_TRUE(OpenDatabase());
  EXPECT_EQ(8, SystemTableCount());
  EXPECT_EQ(CString(u"1"), Cell(u"select count(*) from SysUser"));
  EXPECT_TRUE(Has("Default/Default.mdb")) << "the template stays";
}

TEST_F(UpkeepTest, FirstUseTakesOverTheUpdatedTemplate) {
  Write("Default/DefaultUs.mdb", "");
  Write("Default/DefaultAccount.mdb", "old");
  Write("System/a.dat", "x");
  Write("ru007/b.dat", "y");
  ASSERT_TRUE(CheckLocalDatabase());
  // The test wrote no Default.mdb, so this one can only have come from the check.
  EXPECT_TRUE(Has("Default/Default.mdb"));
  for (const char* gone : {"Default/DefaultUs.mdb", "Default/DefaultAccount.mdb", "System", "ru007"})
    EXPECT_FALSE(Has(gone)) << gone;
  ASSERT_TRUE(OpenDatabase());
  EXPECT_EQ(8, SystemTableCount());
}

TEST_F(UpkeepTest, FirstUseWithoutTemplateFails) {
  TempLog log;
  EXPECT_FALSE(CheckLocalDatabase());
  EXPECT_FALSE(Has("Asset.mdb"));
  EXPECT_FALSE(Has("DBFileVersion.dat"));
  EXPECT_TRUE(HasLine(log, u"复制新文件失败."));
}

TEST_F(UpkeepTest, TemplateHoldingASystemTableCreatesNone) {
  Write("Default/Default.mdb", "");
  // Opens the template itself, not Asset.mdb. The file name is appended directly, so the folder
  // path has to end with a separator.
  const CString connection = u"DBQ=" + CQnAMModule::GetInstance()->GetAMDirPath() +
                             u"Default\\Default.mdb;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;";
  ASSERT_EQ(1, CDBConnection::GetInstance()->Open(connection));
  ASSERT_EQ(1, CDBConnection::Execute(u"Create Table SysSetting (F_NAME varchar(64) not null, primary key (F_NAME))"));
  // Lets go of the template, so that the check neither finds it open nor runs its statements on
  // it.
  Testing::LedgerDbTest::Forget();
  TempLog log;
  EXPECT_FALSE(CheckLocalDatabase());
  EXPECT_TRUE(HasLine(log, u"创建系统默认表失败."));
  EXPECT_FALSE(Has("DBFileVersion.dat"));
  ASSERT_TRUE(OpenDatabase());
  // SysSetting came along with the copied template and counts 1; none of the other seven may
  // remain after the failure.
  EXPECT_EQ(1, SystemTableCount()) << "only the template's own table";
}

TEST_F(UpkeepTest, SameTagOnlyRewritesTheVersionFile) {
  Write("Default/Default.mdb", "");
  ASSERT_TRUE(CheckLocalDatabase());
  // The same tag followed by a zero unit and more text: read as the same.
  std::string bytes = Read("DBFileVersion.dat");
  // The length 4 is given because the literal starts with zeros and would otherwise read as empty.
  // The bytes are two UTF-16 units, a zero and an "x".
  Write("DBFileVersion.dat", bytes + std::string("\0\0x\0", 4));
  ASSERT_TRUE(CheckLocalDatabase());
  // Neither the XML export nor the kept copy exists, so no upgrade ran.
  EXPECT_FALSE(Has("XmlToReCover"));
  EXPECT_FALSE(Has("Asset.mdb1"));
  EXPECT_EQ(bytes, Read("DBFileVersion.dat"));
}

TEST_F(UpkeepTest, MissingVersionFileUpgradesAndKeepsTheData) {
  Write("Default/Default.mdb", "");
  ASSERT_TRUE(CheckLocalDatabase());
  // The comma operator opens the database first and drops the result; a failed open shows up as
  // "(failed)" in the next line.
  const CString before = (OpenDatabase(), Cell(u"select F_ACCOUNT from SysAssetAccount"));
  ASSERT_NE(CString(u"(failed)"), before);
  CloseDatabase();
  fs::remove(Dir() / "DBFileVersion.dat");

  ASSERT_TRUE(CheckLocalDatabase());
  EXPECT_TRUE(Has("XmlToReCover/SysUser.xml"));
  EXPECT_TRUE(Has("Asset.mdb1")) << "the previous database stays beside the new one";
  EXPECT_EQ(1, CQnAMModule::GetInstance()->IsVersionIdentical());
  ASSERT_TRUE(OpenDatabase());
  EXPECT_EQ(before, Cell(u"select F_ACCOUNT from SysAssetAccount"));
  // Still one user: the rebuilt database does not hold a default user beside the restored one.
  EXPECT_EQ(CString(u"1"), Cell(u"select count(*) from SysUser"));
}

// The database file is deleted before the rebuild, which then finds no
// template: the kept copy goes back and is deleted, the version stays.
TEST_F(UpkeepTest, FailedRebuildPutsTheOldFileBack) {
  Write("Default/Default.mdb", "");
  ASSERT_TRUE(CheckLocalDatabase());
  // An empty version file does not match the tag, which sends the next check into the upgrade.
  Write("DBFileVersion.dat", "");
  fs::remove(Dir() / "Default/Default.mdb");
  const std::string old = Read("Asset.mdb");
  // Read gives an empty string for a missing file, so without this the comparison below could pass
  // with no database at all.
  ASSERT_FALSE(old.empty());

  TempLog log;
  EXPECT_FALSE(CheckLocalDatabase());
  EXPECT_TRUE(HasLine(log, u"复制新文件失败."));
  EXPECT_EQ(old, Read("Asset.mdb"));
  EXPECT_FALSE(Has("Asset.mdb1"));
  EXPECT_EQ(std::string(), Read("DBFileVersion.dat"));
}

// The old upgrade succeeded while it lost data: it left out an account whose
// system rows were broken, and it logged a row the new database refused and
// went on. Each now fails the upgrade after the new database was reopened,
// which is closed before the old file comes back whole.
TEST_F(UpkeepTest, UpgradeThatWouldLoseAnAccountOrARowFails) {
  // An ASSERT inside a spoil function leaves only that function, so the loop body goes on after it
  // fails.
  const struct {
    const char* name;
    // Spoils the ledger; the query and answer that show the old file is back.
    std::function<void(CString& query, CString& answer)> spoil;
  } cases[] = {
      {"an account without its event row",
       [](CString& query, CString& answer) {
         ASSERT_EQ(1, CDBConnection::Execute(u"Delete from SysAssetEvent"));
         query = u"select count(*) from SysAssetEvent";
         answer = u"0";
       }},
      {"a cash row whose sum is no number (the old file took it)",
       [](CString& query, CString& answer) {
         // F_FUND holds the name of the account's cash table, which the next statements use as
         // their table.
         const CString cash = Cell(u"select F_FUND from SysAssetEvent");
         ASSERT_NE(CString(u"(failed)"), cash);
         ASSERT_EQ(1, CDBConnection::Execute(u"Insert Into " + cash +
                                             u" (F_DATE, F_TYPE, F_SUM) Values ('2012-03-05 10:00:00', 0, 'lots')"));
         query = u"select F_SUM from " + cash;
         answer = u"lots";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture object, so each repeats its clean start, closing the connection
    // before deleting the files.
    Testing::LedgerDbTest::Forget();
    Clean();
    Write("Default/Default.mdb", "");
    ASSERT_TRUE(CheckLocalDatabase());
    ASSERT_TRUE(OpenDatabase());
    CString query, answer;
    c.spoil(query, answer);
    CloseDatabase();
    Write("DBFileVersion.dat", "");
    // Read after the spoiling and the close, so the bytes compared below include the spoiled rows.
    const std::string old = Read("Asset.mdb");

    EXPECT_FALSE(CheckLocalDatabase());
    EXPECT_EQ(old, Read("Asset.mdb"));
    EXPECT_FALSE(Has("Asset.mdb1"));
    EXPECT_EQ(std::string(), Read("DBFileVersion.dat"));
    EXPECT_EQ(answer, Cell(query));
    EXPECT_EQ(CString(u"1"), Cell(u"select count(*) from SysAssetAccount"));
  }
}

}  // namespace
}  // namespace Qn::AM
