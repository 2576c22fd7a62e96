#pragma once
// Moving ledger tables through table files: the dump and restore of the
// whole ledger that a database upgrade runs, and the dump of one account that
// its export packs. Operations taking a CXmlDump answer 1 for success and 0
// for failure, and refuse (0) at once when the dump's folder is empty.
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/datamanage/CXmlDump.h"
#include "portfolio/ledger/db/CCommonTab.h"

namespace Qn::AM::DataManage {

// The kinds of data tables by name: the first of these words found in the
// upper-cased name; a name with none of them is a cash table.
enum TableKind : int {
  kKindFund = 0,
  kKindTrade = 1,
  kKindHisDetail = 2,
  kKindHisOutline = 3,
  kKindConfig = 4,
  kKindIRate = 5,
  kKindIPay = 6,
  kKindCRate = 7,
  kKindRecOpLog = 8,  // no table class
  kKindBonus = 9,     // dumped since the stored reinvestments are lost without it
};

class CAcImportAndExport {
 public:
  using TableList = std::vector<std::unique_ptr<Qn::AM::GL::CCommonTab>>;

  CAcImportAndExport() = default;
  virtual ~CAcImportAndExport() = default;

  // The six dumped system tables in dump order (SysUser, SysUserAccess,
  // SysAssetAccount, SysAccountDetail, SysAssetEvent, SysSetting); 1.
  int GetSystemTables(TableList& tables) const;
  int GetTableKind(const CString& tableName) const;
  // A table object of the name's kind bound to the name; null for kind 8.
  std::unique_ptr<Qn::AM::GL::CCommonTab> CreateTableObject(const CString& tableName) const;

  // Backup: the system tables to "<folder>\<table>.xml"; 0 when a table
  // cannot be read or its file written.
  int ExportSystemTables(CXmlDump& dump);
  // The F_ACCOUNT column of the dump's SysAssetAccount file; 1 always.
  int ReadAccountNames(CXmlDump& dump, std::vector<CString>& names);
  // The account's seven data-table names from the dump's system files: cash
  // and trade (SysAssetEvent), then settings, interest rates, interest pay
  // days and charge rates (SysSetting), then bonus (SysAssetEvent). 0 when
  // the account row cannot be read.
  int GetAccountTableNames(std::vector<CString>& names, CXmlDump& dump, const CString& account);
  // The folder of the account's table files, "<folder>\<account's folder>"
  // (DumpAccountFolders over the dump's account names); an account the dump
  // does not name has its own name as folder when that is plain, else none
  // (empty).
  CString GetAccountFolder(CXmlDump& dump, const CString& account);
  // One data table to "<account's folder>\<table>.xml".
  int ExportTable(const CString& tableName, CXmlDump& dump, const CString& account);
  int ExportAllAccounts(CXmlDump& dump);
  int ExportAccountToFolder(const CString& account, CXmlDump& dump);

  // Restore into a database holding empty system tables of this layout.
  // System rows and each account's tables (created under their recorded
  // names); an account whose detail, event or setting row is missing, or
  // whose tables or row cannot be made, is left out and named in
  // dump.lostAccounts. An account keeps its name whatever it holds; only
  // its folder in the dump is a safe one.
  int RestoreSystemTables(CXmlDump& dump);
  // Each restored account's data tables from its folder; 0 at the first
  // file that cannot be read or table that cannot be written. A dump made
  // before bonus tables were dumped has no bonus file: the table stays empty.
  int RestoreAccountTables(CXmlDump& dump);
  // Recalculates each restored account from its modify time; an account
  // that fails to load or to recalculate gets a message and stays as it is.
  int RebuildAccounts(CXmlDump& dump);

  // Account export: the account's six data-table files packed flat into the
  // zip archive folder + fileName (the folder ends with a separator). The
  // dump is made in a new folder of its own beside the archive, removed
  // afterwards. 1 when the archive was written, 0 otherwise.
  int ExportAccount(const CString& account, const CString& folder, const CString& fileName);
  // Imports folder + name + ".zip" as the new account `name` of the logged-on
  // user, which then is the session's current account: 0, or -8 (not an
  // account archive; nothing is written), -1 (nobody logged on, or the
  // account could not be loaded), -14 (the name exists), -13 (the database
  // refused the account or a row; the new account is deleted again), or a
  // failed recalculation's code. The new account is filled and recalculated
  // outside the session, whose account stays current until the new one is
  // complete (and after any failure). Works in a new folder of its own.
  int ImportAccounts(const CString& folder, const CString& name);
  // Fills the new account's tables (cash, trade, interest rates, interest pay
  // days, charge rates, settings, as `names` holds them by prefix) from the
  // unpacked files: each file's columns are matched by name to the table's
  // own columns (others ignored) and its rows replace the table's. 1 when
  // every table was filled; a missing interest-rate file keeps the defaults.
  int ImportAccountTables(const std::vector<CString>& names, const CString& folder);
};

}  // namespace Qn::AM::DataManage
