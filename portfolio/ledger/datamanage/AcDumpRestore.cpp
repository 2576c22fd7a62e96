// The restore half of a ledger dump: system rows, each account's tables
// under their recorded names, the account's data rows, then a recalculation
// of every account.
#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/CTableRecord.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"

namespace Qn::AM::DataManage {
namespace acdumprestore {

using Qn::Drive::IO::Directory;
using Qn::Drive::IO::File;

// The record filled from row `row` of the rows; false when it cannot be.
bool FillRecord(const Qn::Core::Table& rows, int row, GL::CTableRecord& record) {
  std::vector<CString> values;
  return row >= 0 && GetRowTexts(rows, static_cast<uint32_t>(row), values) && record.FromValues(values);
}

// Inserts the account's row with its last visitor and visit time, which the
// insert of a new account leaves out.
bool RestoreAccountRow(const GL::CSysAccountTabRec& account) {
  CDBConnection::CTransaction transaction;
  GL::CSysAccountTab table;
  if (!table.Insert(account)) return false;
  if (!account.lastVisitor.IsEmpty() || !account.lastVisitTime.IsEmpty()) {
    if (!table.Update(account)) return false;
  }
  return transaction.Commit() != 0;
}

}  // namespace acdumprestore

using namespace acdumprestore;

int CAcImportAndExport::RestoreSystemTables(CXmlDump& dump) {
  if (dump.folder.IsEmpty()) return 0;
  TableList tables;
  GetSystemTables(tables);
  std::vector<Qn::Core::Table> rows(tables.size());
  for (size_t i = 0; i < tables.size(); ++i) {
    const CXmlTableFile file(FormatString(u"%s\\%s.xml", dump.folder, tables[i]->GetTableName()),
                             tables[i]->GetTableName());
    if (!file.ReadRows(rows[i])) return 0;
  }
  // The column definitions come from this build's classes, not the dump.
  for (size_t i = 0; i < 2; ++i) {
    GL::CTableDef def;
    tables[i]->GetColDefs(def);
    int skipped = 0;
    if (rows[i].GetColCount() != static_cast<uint32_t>(def.columns.GetSize()) ||
        !WriteTableToDB(rows[i], def, &skipped))
      return 0;
    dump.skippedRows += skipped;
  }
  const Qn::Core::Table& accounts = rows[2];
  const Qn::Core::Table& details = rows[3];
  const Qn::Core::Table& events = rows[4];
  const Qn::Core::Table& settings = rows[5];
  dump.accounts.clear();
  dump.lostAccounts.clear();
  for (uint32_t row = 0; row < accounts.GetRowCount(); ++row) {
    GL::CSysAccountTabRec account;
    if (!FillRecord(accounts, static_cast<int>(row), account)) return 0;
    // An account left out is named, so that the upgrade can refuse to lose it.
    auto leaveOut = [&] { dump.lostAccounts.push_back(account.account); };
    const int detailRow = FindRowByKey(account.detailKey, details);
    if (detailRow < 0) {
      leaveOut();
      continue;
    }
    GL::CSysAccountDetailTabRec detail;
    if (!FillRecord(details, detailRow, detail)) return 0;
    GL::CSysAccountDetailTab().CreateFromRecord(detail);
    const int eventRow = FindRowByKey(account.eventKey, events);
    if (detail.IsEmpty() || eventRow < 0) {
      leaveOut();
      continue;
    }
    GL::CSysAssetEventTabRec event;
    if (!FillRecord(events, eventRow, event)) return 0;
    GL::CSysAssetEventTab().CreateFromRecord(event);
    const int settingRow = FindRowByKey(account.settingKey, settings);
    if (event.IsEmpty() || settingRow < 0) {
      leaveOut();
      continue;
    }
    GL::CSysSettingTabRec setting;
    if (!FillRecord(settings, settingRow, setting)) return 0;
    GL::CSysSettingTab().CreateFromRecord(setting);
    if (setting.IsEmpty() || !RestoreAccountRow(account)) {
      leaveOut();
      continue;
    }
    dump.accounts.push_back(account.account);
  }
  return 1;
}

int CAcImportAndExport::RestoreAccountTables(CXmlDump& dump) {
  if (dump.folder.IsEmpty()) return 0;
  for (const CString& account : dump.accounts) {
    std::vector<CString> names;
    if (!GetAccountTableNames(names, dump, account)) continue;
    const CString folder = GetAccountFolder(dump, account);
    if (folder.IsEmpty() || !Directory::Exists(folder)) return 0;
    for (const CString& name : names) {
      if (name == NullColumnText) continue;
      if (!IsSafeSqlName(name)) return 0;
      const CString path = FormatString(u"%s\\%s.xml", folder, name);
      if (GetTableKind(name) == kKindBonus && !File::Exists(path)) continue;
      const CXmlTableFile file(path, name);
      GL::CTableDef def;
      Qn::Core::Table rows;
      int skipped = 0;
      if (!file.ReadColDefs(def) || !file.ReadRows(rows) || !WriteTableToDB(rows, def, &skipped)) return 0;
      dump.skippedRows += skipped;
    }
  }
  return 1;
}

int CAcImportAndExport::RebuildAccounts(CXmlDump& dump) {
  if (dump.folder.IsEmpty()) return 0;
  for (const CString& name : dump.accounts) {
    LC::CAssetAccount account(name);
    // An account that does not load has nothing to recalculate from: the user
    // is told as for a failed recalculation and repairs it by hand.
    const bool loaded = account.CheckLoad();
    const int result = loaded ? LC::CAssetEventManagerProxy(&account).RecalculateFromModifyTime() : 1;
    if (result != 0) {
      AfxMessageBox(FormatString(u"重建账户%s过程中%s\r\n请在所有账户重建完成后手动修改记录并重新计算完善此账户!\r\n"
                                 u"如仍有问题请联系我们!",
                                 name, Qn::Portfolio::CQnAMModule::GetInstance()->GetLastError()),
                    MB_OK);
    }
    if (loaded) account.Unload();
  }
  return 1;
}

}  // namespace Qn::AM::DataManage
