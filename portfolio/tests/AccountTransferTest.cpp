// Account export to a zip archive and import as a new account: the archive's
// shape, the user's own folders left alone, archives refused before anything
// is written, files of another column layout, and the accounts a failed
// import leaves behind (none).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/zip/Unzip.h"
#include "core/zip/Zip.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/CUserInfo.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/AccountArchive.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/tests/LedgerAccountTables.h"
#include "portfolio/tests/LedgerDbFixture.h"

namespace Qn::AM::DataManage {
namespace {

namespace fs = std::filesystem;
constexpr const char16_t* kSource = u"QnUser_default";

std::string U8(const CString& text) { return ToUtf8(text.View()); }

class AccountTransferTest : public Testing::LedgerDbTest {
 protected:
  AccountTransferTest() {
    EXPECT_EQ(1, OpenLedger());
    EXPECT_TRUE(CreateSystemTables());
    Session()->Logout();
    EXPECT_EQ(1, CreateDefaultUser());
    EXPECT_EQ(0, Session()->LoginUser(u"QnUser", GetDefaultUserPassword()));
    EXPECT_EQ(1, Session()->LoginAccount(u"QnUser", kSource));
    clock.Advance(3600 * 1000);
    EXPECT_EQ(0, Testing::EnterCash(*Account(), 0, 300, 20080501, 93240));
    EXPECT_EQ(0, Testing::EnterCash(*Account(), 0, 500, 20080501, 94000));
    fs::create_directories(folder.Linux("out"));
    out = folder.Windows(u"out\\");
  }
  ~AccountTransferTest() override { Session()->Logout(); }

  // Each import in a second of its own: a new account's keys carry the time.
  int Import(const CString& name) {
    clock.Advance(1000);
    return io.ImportAccounts(out, name);
  }
  static CLoginSession* Session() { return CLoginSession::GetInstance(); }
  static LC::CAssetAccount* Account() { return Session()->GetCurrentAccount(); }
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Linux("out")))
      names.insert(fs::relative(entry.path(), folder.Linux("out")).string());
    return names;
  }
  static CString Cell(const CString& query) {
    CQnAMRecordSet result;
    return CDBConnection::Query(query, result) && result.GetRowCount() > 0 ? result.GetCell(0, 0) : CString();
  }
  static int AccountCount() { return std::stoi(U8(Cell(u"select count(*) from SysAssetAccount"))); }
  // The account's rows of one table without its name: "a|b;c|d;".
  static std::string TableRows(const CString& table) {
    CQnAMRecordSet result;
    CDBConnection::Query(u"select * from " + table, result);
    std::string text;
    for (int row = 0; row < result.GetRowCount(); ++row) {
      for (int col = 0; col < result.GetColCount(); ++col) text += U8(result.GetCell(col, row)) + "|";
      text += ";";
    }
    return text;
  }
  // An archive of the exported one's entries that the filter keeps, plus
  // extra entries (name, content).
  void Repack(const char* from, const char* to, bool (*keep)(const std::string&),
              std::vector<std::pair<CString, std::string>> extra = {}) {
    const std::string unpacked = folder.Linux("unpacked");
    fs::remove_all(unpacked);
    fs::create_directories(unpacked);
    MorLib::Compress::Unzip source;
    ASSERT_TRUE(source.Open(out + FromUtf8(from)));
    ASSERT_TRUE(source.ExTractWholeZip(folder.Windows(u"unpacked\\")));
    source.Close();
    MorLib::Compress::Zip archive;
    ASSERT_TRUE(archive.Open(out + FromUtf8(to), 0));
    for (const auto& entry : fs::directory_iterator(unpacked)) {
      const std::string name = entry.path().filename().string();
      if (keep(name)) archive.AddFile(folder.Windows(u"unpacked\\" + FromUtf8(name).Str()), FromUtf8(name));
    }
    for (const auto& [name, content] : extra) {
      folder.WriteFile("extra.bin", content);
      EXPECT_TRUE(archive.AddFile(folder.Windows(u"extra.bin"), name));
    }
    archive.Close();
  }

  SimulatedClock clock{SYSTEMTIME{2008, 5, 4, 1, 9, 0, 0, 0}};
  TempFolder folder;
  CString out;
  CAcImportAndExport io;
};

TEST_F(AccountTransferTest, ExportLeavesTheUsersTempAndPacksSixFlatEntries) {
  folder.WriteFile("out/Temp/mine.txt", "the user's");
  ASSERT_EQ(1, io.ExportAccount(kSource, out, u"a.zip"));
  EXPECT_EQ((std::set<std::string>{"Temp", "Temp/mine.txt", "a.zip"}), Listing());
  std::vector<CString> entries;
  ASSERT_TRUE(CheckAccountArchive(out + u"a.zip", entries));
  std::set<std::string> expected;
  for (const CString& table : {Account()->GetEventTableName(0), Account()->GetEventTableName(3),
                               Account()->GetSettingTableName(0), Account()->GetSettingTableName(1),
                               Account()->GetSettingTableName(2), Account()->GetSettingTableName(3)})
    expected.insert(U8(table) + ".xml");
  EXPECT_EQ(expected, std::set<std::string>(
                          [&] {
                            std::set<std::string> names;
                            for (const CString& e : entries) names.insert(U8(e));
                            return names;
                          }()));
  EXPECT_EQ(0, io.ExportAccount(u"", out, u"b.zip"));
  EXPECT_EQ(0, io.ExportAccount(kSource, out, u""));
}

TEST_F(AccountTransferTest, ImportMakesANewAccountFromTheArchive) {
  ASSERT_EQ(1, io.ExportAccount(kSource, out, u"imported.zip"));
  const std::string cash = TableRows(Account()->GetEventTableName(0));
  const std::string rates = TableRows(Account()->GetSettingTableName(2));
  // The import released the account current before and then filled and
  // recalculated the new one as the session's, under the session's lock.
  // Now the new account is made outside the session: the previous account
  // stays current at every statement until the new one is complete.
  std::vector<std::u16string> currents;
  CDBConnection::SetStatementHook([&currents](uint64_t) {
    const LC::CAssetAccount* current = Account();
    const std::u16string name = current ? current->GetName().Str() : u"(none)";
    if (currents.empty() || currents.back() != name) currents.push_back(name);
  });
  const int result = Import(u"imported");
  CDBConnection::SetStatementHook(nullptr);
  ASSERT_EQ(0, result);
  EXPECT_EQ(currents, (std::vector<std::u16string>{kSource, u"imported"}));
  EXPECT_EQ(u"2008-05-01 09:32:39", Cell(u"select F_CREATETIME from SysAssetAccount where F_ACCOUNT='imported'").Str());
  EXPECT_EQ((std::set<std::string>{"imported.zip"}), Listing()) << "the unpacked files are gone";
  LC::CAssetAccount* imported = Account();
  ASSERT_NE(nullptr, imported);
  EXPECT_EQ(u"imported", imported->GetName().Str());
  EXPECT_EQ(cash, TableRows(imported->GetEventTableName(0)));
  EXPECT_EQ(rates, TableRows(imported->GetSettingTableName(2)));
  // One second before the earliest cash record (2008-05-01 09:32:40).
  EXPECT_EQ(u"2008-05-01 09:32:39", imported->GetCreateDateTime().Format().Str());
  EXPECT_EQ(u"2008-05-01 09:32:39", imported->GetModifyTime().Str());
  EXPECT_EQ(800, imported->GetDetails()->F_TOTALCASH);

  // The same name again.
  EXPECT_EQ(-14, Import(u"imported"));
  EXPECT_EQ(2, AccountCount());
  EXPECT_EQ((std::set<std::string>{"imported.zip"}), Listing());
}

// The times an import gives the new account were written without looking at the
// answer: when the write failed, the account was recalculated from the times
// in memory and kept, its stored row saying otherwise. A failed write now
// undoes the import as other database failures do.
TEST_F(AccountTransferTest, AnImportWhoseTimesAreNotWrittenIsUndone) {
  ASSERT_EQ(1, io.ExportAccount(kSource, out, u"imported.zip"));
  // The ledger speaks the Access dialect, which has no triggers: the refusal goes in through SQLite itself.
  sqlite3* db = nullptr;
  const std::string path = U8(Cell(u"select file from pragma_database_list where name = 'main'"));
  ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
  const int created = sqlite3_exec(db,
                                   "create trigger refuse_times before update of F_CREATETIME on SysAssetAccount "
                                   "when NEW.F_CREATETIME <> OLD.F_CREATETIME begin select raise(abort, 'no'); end",
                                   nullptr, nullptr, nullptr);
  const std::string error = sqlite3_errmsg(db);
  sqlite3_close(db);
  ASSERT_EQ(SQLITE_OK, created) << error;
  const int accounts = AccountCount();
  EXPECT_EQ(-13, Import(u"imported"));
  EXPECT_EQ(accounts, AccountCount());
  EXPECT_EQ(CString(kSource), Account()->GetName());
}

TEST_F(AccountTransferTest, MissingFilesAndRefusedRows) {
  ASSERT_EQ(1, io.ExportAccount(kSource, out, u"a.zip"));
  Repack("a.zip", "norate.zip", [](const std::string& name) { return name.rfind("UT_IRate", 0) != 0; });
  Repack("a.zip", "notrade.zip", [](const std::string& name) { return name.rfind("UT_TRADE", 0) != 0; });
  // A cash file of another layout: columns in another order and one unknown.
  GL::CTableDef def;
  for (const char16_t* name : {u"F_EXTRA", u"F_SUM", u"F_DATE", u"F_TYPE"}) {
    def.columns.SetSize(def.columns.GetSize() + 1);
    def.columns[def.columns.GetSize() - 1].Set(name, name == CString(u"F_DATE") ? GL::kColDateTime : GL::kColVarChar, 30);
  }
  def.SetTableName(u"UT_FUND_9");
  auto cashFile = [&](const CString& sum) {
    Qn::Core::Table rows;
    for (int i = 0; i < 4; ++i) rows.AddCol(Qn::Core::dtype_val_string, false);
    rows.AddRow(1);
    const CString cells[] = {u"x", sum, u"2009-01-05 10:00:00", u"0"};
    for (uint32_t i = 0; i < 4; ++i) rows.SetCell(i, 0u, cells[i]);
    EXPECT_EQ(1, CXmlTableFile(folder.Windows(u"UT_FUND_9.xml"), u"UT_FUND_9").WriteTable(rows, def));
    return folder.ReadFile("UT_FUND_9.xml");
  };
  const std::string otherLayout = cashFile(u"250");
  Repack("a.zip", "layout.zip", [](const std::string& name) { return name.rfind("UT_FUND", 0) != 0; },
         {{u"UT_FUND_9.xml", otherLayout}});
  const std::string refused = cashFile(u"lots");
  Repack("a.zip", "refused.zip", [](const std::string& name) { return name.rfind("UT_FUND", 0) != 0; },
         {{u"UT_FUND_9.xml", refused}});

  ASSERT_EQ(0, Import(u"norate"));
  {
    clock.Advance(1000);
    ASSERT_EQ(0, CreateAccount(u"fresh", u"QnUser"));
    LC::CAssetAccount fresh(u"fresh");
    ASSERT_TRUE(fresh.CheckLoad());
    EXPECT_EQ(TableRows(fresh.GetSettingTableName(0)), TableRows(Account()->GetSettingTableName(0)))
        << "the default rates stay";
  }

  EXPECT_EQ(-13, Import(u"notrade"));
  EXPECT_EQ(u"norate", Account()->GetName().Str()) << "the previous account is back";
  EXPECT_EQ(CString(), Cell(u"select F_ACCOUNT from SysAssetAccount where F_ACCOUNT='notrade'"));

  ASSERT_EQ(0, Import(u"layout"));
  EXPECT_EQ("2009-01-05 10:00:00|0|250||;", TableRows(Account()->GetEventTableName(0)));

  // The old import lost such a row and succeeded.
  EXPECT_EQ(-13, Import(u"refused"));
  EXPECT_EQ(CString(), Cell(u"select F_ACCOUNT from SysAssetAccount where F_ACCOUNT='refused'"));
  EXPECT_EQ(u"layout", Account()->GetName().Str());
}

// Archives refused before anything is unpacked or created.
TEST_F(AccountTransferTest, ForeignArchivesAreRefused) {
  ASSERT_EQ(1, io.ExportAccount(kSource, out, u"a.zip"));
  folder.WriteFile("out/nozip.zip", "PK\x03\x04 not really");
  const struct {
    const char* archive;
    CString entry;
  } cases[] = {
      {"up.zip", u"..\\x"},
      {"up2.zip", u"..\\..\\UT_FUND_1.xml"},
      {"deep.zip", u"d\\UT_FUND_1.xml"},
      {"text.zip", u"UT_FUND_1.txt"},
      {"other.zip", u"readme.xml"},
      {"colon.zip", u"UT_FUND:1.xml"},
  };
  for (const auto& c : cases)
    Repack("a.zip", c.archive, [](const std::string&) { return true; }, {{c.entry, "<data/>"}});
  const int accounts = AccountCount();
  const std::set<std::string> before = Listing();
  EXPECT_EQ(-8, io.ImportAccounts(out, u"nozip"));
  EXPECT_EQ(-8, io.ImportAccounts(out, u"missing"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    const std::string name(c.archive);
    EXPECT_EQ(-8, io.ImportAccounts(out, FromUtf8(name.substr(0, name.size() - 4))));
  }
  EXPECT_EQ(before, Listing());
  EXPECT_FALSE(fs::exists(folder.Linux("x"))) << "nothing beside the folder";
  EXPECT_EQ(accounts, AccountCount());
  EXPECT_EQ(CString(kSource), Account()->GetName());
}

TEST(AccountEntryNames, OnlyWhatAnExportWrites) {
  const struct {
    const char16_t* name;
    bool accepted;
  } cases[] = {
      {u"UT_FUND_20120304093005123_41.xml", true}, {u"UT_Config_1.xml", true}, {u"UT_CRate_1.xml", true},
      {u"UT_config_1.xml", false},  {u"UT_FUND_1.XML", false}, {u"UT_FUND_1.xml.xml", false},
      {u"..\\UT_FUND_1.xml", false}, {u"UT_FUND 1.xml", false}, {u".xml", false}, {u"UT_Other.xml", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.accepted, IsAccountEntryName(c.name)) << U8(c.name);
}

}  // namespace
}  // namespace Qn::AM::DataManage
