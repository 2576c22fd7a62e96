// The backup half of a ledger dump: system tables, then each account's data
// tables in a folder of its own.
#include "driver/io/Directory.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/datamanage/DumpAccountFolders.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CInterestPayTab.h"
#include "portfolio/ledger/db/CInterestRateTab.h"
#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/db/CTradeTab.h"

namespace Qn::AM::DataManage {
namespace acdumpexport {

using Qn::Drive::IO::Directory;

// The words of the table kinds, searched in kind order.
constexpr const char16_t* kKindWords[] = {u"FUND",   u"TRADE", u"HISDETAIL", u"HISOUTLINE", u"CONFIG",
                                          u"IRATE",  u"IPAY",  u"CRATE",     u"RECOPLOG", u"BONUS"};

// Reads the table and writes its file; 0 when either fails.
int DumpTable(const GL::CCommonTab& table, const CString& path) {
  // One definition drives both the read and the write, because WriteTable refuses rows whose
  // column count differs from the definition's.
  GL::CTableDef def;
  table.GetColDefs(def);
  Qn::Core::Table rows;
  if (!ReadTableFromDB(rows, def)) return 0;
  return CXmlTableFile(path, def.tableName).WriteTable(rows, def);
}

}  // namespace acdumpexport

using namespace acdumpexport;

int CAcImportAndExport::GetSystemTables(TableList& tables) const {
  // The order is a contract: RestoreSystemTables addresses the same list by position, writing
  // entries 0 and 1 in bulk and taking 2 to 5 as accounts, details, events and settings. Clearing
  // first keeps those positions right when a used list is passed in.
  tables.clear();
  tables.push_back(std::make_unique<GL::CSysUserTab>());
  tables.push_back(std::make_unique<GL::CSysUserAccessTab>());
  tables.push_back(std::make_unique<GL::CSysAccountTab>());
  tables.push_back(std::make_unique<GL::CSysAccountDetailTab>());
  tables.push_back(std::make_unique<GL::CSysAssetEventTab>());
  tables.push_back(std::make_unique<GL::CSysSettingTab>());
  return 1;
}

// The position of the matching word in kKindWords is the kind, so the array and TableKind must
// stay in step. The earliest word in the array wins: "UT_IRate7" becomes "UT_IRATE7", misses words
// 0 to 4 and matches at 5, while a name holding both FUND and TRADE is kind 0.
int CAcImportAndExport::GetTableKind(const CString& tableName) const {
  CString upper = tableName;
  upper.MakeUpper();
  for (int kind = 0; kind < static_cast<int>(std::size(kKindWords)); ++kind)
    if (upper.Find(kKindWords[kind]) >= 0) return kind;
  return kKindFund;
}

std::unique_ptr<GL::CCommonTab> CAcImportAndExport::CreateTableObject(const CString& tableName) const {
  switch (GetTableKind(tableName)) {
    case kKindFund: return std::make_unique<GL::CFundTab>(tableName);
    case kKindTrade: return std::make_unique<GL::CTradeTab>(tableName);
    case kKindHisDetail: return std::make_unique<GL::CAssetHisDetailTab>(tableName);
    case kKindHisOutline: return std::make_unique<GL::CAssetHisOutlineTab>(tableName);
    case kKindConfig: return std::make_unique<GL::CConfigTab>(tableName);
    case kKindIRate: return std::make_unique<GL::CInterestRateTab>(tableName);
    case kKindIPay: return std::make_unique<GL::CInterestPayTab>(tableName);
    case kKindCRate: return std::make_unique<GL::CChargeRateTab>(tableName);
    case kKindBonus: return std::make_unique<GL::CBonusTab>(tableName);
    // Kind 8 is the one that ends here, since GetTableKind returns nothing outside 0 to 9.
    // ExportTable answers 0 for the null.
    default: return nullptr;
  }
}

// Has to run before the per-account steps of a backup: account names, table names and folders are
// looked up in the files written here, not in the database.
int CAcImportAndExport::ExportSystemTables(CXmlDump& dump) {
  if (dump.folder.IsEmpty()) return 0;
  TableList tables;
  GetSystemTables(tables);
  // A file that cannot be written fails the backup too: the upgrade would
  // otherwise replace the database with nothing to restore it from.
  for (const auto& table : tables)
    if (!DumpTable(*table, FormatString(u"%s\\%s.xml", dump.folder, table->GetTableName()))) return 0;
  return 1;
}

int CAcImportAndExport::ReadAccountNames(CXmlDump& dump, std::vector<CString>& names) {
  if (dump.folder.IsEmpty()) return 0;
  // ReadColumn empties the list before it reads, so nothing from an earlier call stays in it.
  CXmlTableFile(FormatString(u"%s\\SysAssetAccount.xml", dump.folder), u"SysAssetAccount")
      .ReadColumn(u"F_ACCOUNT", names);
  return 1;
}

// Follows keys from file to file: the account's row in SysAssetAccount gives an event key and a
// setting key, which are then matched against F_NAME in SysAssetEvent and SysSetting. An account
// with the event key "E1" gets its cash, trade and bonus names from the SysAssetEvent row whose
// F_NAME is "E1".
int CAcImportAndExport::GetAccountTableNames(std::vector<CString>& names, CXmlDump& dump, const CString& account) {
  if (dump.folder.IsEmpty()) return 0;
  // LookupRow overwrites this list in place: field names go in, and afterwards keys[1] holds the
  // event key and keys[2] the setting key.
  std::vector<CString> keys = {u"F_ACCOUNTDETAIL", u"F_ASSETCHANGEEVENT", u"F_SETTING"};
  if (!CXmlTableFile(FormatString(u"%s\\SysAssetAccount.xml", dump.folder), u"SysAssetAccount")
           .LookupRow(u"F_ACCOUNT", account, keys))
    return 0;
  std::vector<CString> events = {u"F_FUND", u"F_TRADE", u"F_BONUS"};
  const bool eventsFound = CXmlTableFile(FormatString(u"%s\\SysAssetEvent.xml", dump.folder), u"SysAssetEvent")
                               .LookupRow(u"F_NAME", keys[1], events);
  // With both files read, the list holds cash and trade at 0 and 1, the four SysSetting names at 2
  // to 5 and bonus at 6. A lookup that matches no row still succeeds and leaves empty strings
  // here, which ExportTable turns away.
  if (eventsFound) names = {events[0], events[1]};
  std::vector<CString> settings = {u"F_MAINSETTING", u"F_InterestRate", u"F_InterestPay", u"F_ChargeRate"};
  if (CXmlTableFile(FormatString(u"%s\\SysSetting.xml", dump.folder), u"SysSetting")
          .LookupRow(u"F_NAME", keys[2], settings))
    names.insert(names.end(), settings.begin(), settings.end());
  // Last, so that the tables of older dumps keep their places: the bonus
  // table holds the stored reinvestments, which no rebuild makes again.
  if (eventsFound) names.push_back(events[2]);
  return 1;
}

CString CAcImportAndExport::GetAccountFolder(CXmlDump& dump, const CString& account) {
  if (dump.folder.IsEmpty()) return CString();
  std::vector<CString> names;
  ReadAccountNames(dump, names);
  // The folders run parallel to the names, so the index of the account's name picks its folder; of
  // equal names the first one counts.
  const std::vector<CString> folders = DumpAccountFolders(names);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == account) return FormatString(u"%s\\%s", dump.folder, folders[i]);
  return IsPlainName(account) ? FormatString(u"%s\\%s", dump.folder, account) : CString();
}

int CAcImportAndExport::ExportTable(const CString& tableName, CXmlDump& dump, const CString& account) {
  // NullColumnText in place of a name marks an entry without a table, which RestoreAccountTables
  // passes over as well.
  if (dump.folder.IsEmpty() || account.IsEmpty() || tableName.IsEmpty() || tableName == NullColumnText) return 0;
  const CString folder = GetAccountFolder(dump, account);
  const std::unique_ptr<GL::CCommonTab> table = CreateTableObject(tableName);
  if (folder.IsEmpty() || !table) return 0;
  return DumpTable(*table, FormatString(u"%s\\%s.xml", folder, tableName));
}

int CAcImportAndExport::ExportAllAccounts(CXmlDump& dump) {
  if (dump.folder.IsEmpty()) return 0;
  std::vector<CString> accounts;
  ReadAccountNames(dump, accounts);
  for (const CString& account : accounts) {
    std::vector<CString> names;
    if (!GetAccountTableNames(names, dump, account)) continue;
    const CString folder = GetAccountFolder(dump, account);
    // ExportTable works out the same folder again but does not create it, so it is made here
    // before the first file is written.
    if (!Directory::Exists(folder)) Directory::Create(folder);
    for (const CString& name : names) ExportTable(name, dump, account);
  }
  return 1;
}

int CAcImportAndExport::ExportAccountToFolder(const CString& account, CXmlDump& dump) {
  if (dump.folder.IsEmpty() || account.IsEmpty()) return 0;
  // Needed even for a single account, because GetAccountTableNames and GetAccountFolder below read
  // the files this call writes.
  if (!ExportSystemTables(dump)) return 0;
  std::vector<CString> names;
  if (!GetAccountTableNames(names, dump, account)) return 0;
  const CString folder = GetAccountFolder(dump, account);
  // An empty result means the account has no usable folder name. Stopping here keeps Create from
  // being called with an empty path.
  if (folder.IsEmpty()) return 0;
  if (!Directory::Exists(folder)) Directory::Create(folder);
  // The account archive keeps the six entries other installations read.
  for (const CString& name : names)
    if (GetTableKind(name) != kKindBonus) ExportTable(name, dump, account);
  return 1;
}

}  // namespace Qn::AM::DataManage
