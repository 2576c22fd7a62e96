// Creation and upgrade of the ledger database, each behind a progress window.
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"

#include <memory>

#include "core/ui/ProgressWnd.h"
#include "driver/io/CLogRecorder.h"
#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/base/Thread.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysClientInfoTab.h"
#include "portfolio/ledger/db/CSysQnUserAccessTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/CSysUserAccessTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"

namespace Qn::AM {
namespace ledgerupkeep {

using Qn::Drive::IO::Directory;
using Qn::Drive::IO::File;

void Log(const WCHAR* text) { Qn::Log::CLogRecorder::GetInstance()->WriteToLog(text, 0); }

// One progress item (id 1) with its caption, ended with ",完成!" or
// ",存在错误退出!".
class UpkeepProgress {
 public:
  explicit UpkeepProgress(const CString& caption) : m_caption(caption) {
    m_window.AddItem(kItem, caption, 0.0);
    m_window.Show(0);
  }
  // The detail is joined to the original caption, not to the text now shown, so each detail
  // replaces the one before. Without a detail the text stays as it is.
  void Step(double fraction, const WCHAR* detail = nullptr) {
    m_window.SetPercent(kItem, fraction);
    if (detail) m_window.SetText(kItem, m_caption + detail);
  }
  void Show() { m_window.Show(0); }
  void Hide() { m_window.Hide(); }
  // Fills the bar on failure too, since only the text tells the two outcomes apart, and hands `ok`
  // back so that a caller can return the result of this call directly.
  bool Finish(bool ok) {
    m_window.SetPercent(kItem, 1.0);
    m_window.SetText(kItem, m_caption + (ok ? u",完成!" : u",存在错误退出!"));
    m_window.Hide();
    return ok;
  }

 private:
  static constexpr unsigned kItem = 1;
  CString m_caption;
  Qn::Core::ProgressWnd m_window;
};

// Empty when the portfolio folder is unknown, which callers test before touching a file. No
// separator is inserted after the folder, so its path has to end with one.
CString DefaultTemplatePath() {
  const CString dir = GetPortfolioDir();
  return dir.IsEmpty() ? CString() : FormatString(u"%sDefault\\Default.mdb", dir);
}

}  // namespace ledgerupkeep

using namespace ledgerupkeep;

bool OpenDatabase() { return Qn::Portfolio::CQnAMModule::GetInstance()->DBOpen() != 0; }
void CloseDatabase() { Qn::Portfolio::CQnAMModule::GetInstance()->DBClose(); }
CString GetPortfolioDir() { return Qn::Portfolio::CQnAMModule::GetInstance()->GetAMDirPath(); }
CString GetDatabasePath() { return Qn::Portfolio::CQnAMModule::GetInstance()->GetAMDBPath(); }

void RemoveFolder(const CString& path) {
  Directory::Clear(path, u"*.*");
  Directory::Delete(path);
}

// Copies the kept file back over the database path; File::Copy takes the destination first. The
// kept copy is deleted only after the copy succeeded, so a failed restore does not lose the old
// ledger.
bool RestoreDatabaseFile(const CString& path, const CString& keptCopy) {
  if (path.IsEmpty() || keptCopy.IsEmpty()) return false;
  if (!File::Copy(path, keptCopy, 1)) return false;
  File::Delete(keptCopy);
  return true;
}

// Turns DefaultUs.mdb into the template Default.mdb. Only a missing folder, a missing source or a
// failed copy gives false; by the time the obsolete file and folders are removed the new template
// is in place, and their removal does not affect the result.
bool PromoteUpdatedTemplate() {
  const CString dir = GetPortfolioDir();
  const CString updated = FormatString(u"%sDefault\\DefaultUs.mdb", dir);
  const CString target = DefaultTemplatePath();
  if (dir.IsEmpty() || target.IsEmpty() || !File::Exists(updated)) return false;
  if (!File::Copy(target, updated, 1)) return false;
  File::Delete(updated);
  const CString obsolete = FormatString(u"%sDefault\\DefaultAccount.mdb", dir);
  if (File::Exists(obsolete)) File::Delete(obsolete);
  for (const WCHAR* folder : {u"System", u"ru007"}) {
    const CString path = dir + folder;
    if (Directory::Exists(path)) RemoveFolder(path);
  }
  return true;
}

bool CopyTemplateDatabase() {
  const CString source = DefaultTemplatePath();
  const CString target = GetDatabasePath();
  if (source.IsEmpty() || target.IsEmpty()) return false;
  // The updated template is looked for only when Default.mdb is missing; an existing Default.mdb
  // is used as it is.
  if (!File::Exists(source) && !PromoteUpdatedTemplate()) return false;
  return File::Copy(target, source, 1) != 0;
}

// Gives one create statement per system table, or none at all: a single definition that yields no
// SQL empties the whole list, so a partial set of tables is never created. CreateSystemTables
// takes the empty list as failure.
void BuildSystemTableStatements(CStringArray& statements) {
  const GL::CSysUserTab user;
  const GL::CSysUserAccessTab access;
  const GL::CSysAccountTab account;
  const GL::CSysAccountDetailTab detail;
  const GL::CSysAssetEventTab events;
  const GL::CSysSettingTab setting;
  const GL::CSysQnUserAccessTab qnAccess;
  const GL::CSysClientInfoTab client;
  const GL::CCommonTab* tables[] = {&user, &access, &account, &detail, &events, &setting, &qnAccess, &client};
  statements.SetSize(8);
  for (int i = 0; i < 8; ++i) {
    GL::CTableDef def;
    tables[i]->GetColDefs(def);
    def.BuildCreateSql(statements[i]);
    if (statements[i].IsEmpty()) {
      statements.RemoveAll();
      return;
    }
  }
}

bool CreateSystemTables() {
  CStringArray statements;
  BuildSystemTableStatements(statements);
  if (statements.GetSize() == 0) return false;
  return CDBConnection::ExecuteBatch(statements) != 0;
}

bool IsDatabaseVersionChanged() {
  const Qn::Portfolio::CQnAMModule* module = Qn::Portfolio::CQnAMModule::GetInstance();
  return module->GetDBFileVersion() != module->GetDBOpVersion();
}

// Builds a new ledger in a fixed order: copy the template, open it, create the system tables, then
// add the default user, who needs those tables. Each failure after the opening closes the database
// before it returns.
bool CreateDatabaseFirstUse() {
  const CString caption = u"首次使用，数据库初始化...";
  UpkeepProgress progress(caption);
  Log(u"准备从默认数据库创建.");
  if (!CopyTemplateDatabase()) {
    Log(u"复制新文件失败.");
    return progress.Finish(false);
  }
  progress.Step(0.1, u"\r\n打开数据库...");
  if (!OpenDatabase()) return progress.Finish(false);
  progress.Step(0.4, u"\r\n创建系统表...");
  if (!CreateSystemTables()) {
    Log(u"创建系统默认表失败.");
    CloseDatabase();
    return progress.Finish(false);
  }
  progress.Step(0.6, u"\r\n创建系统表...");
  Sleep(500);
  progress.Step(0.8, u"\r\n创建系统表...");
  CLoginSession::GetInstance();
  if (!CreateDefaultUser()) {
    Qn::Log::CLogRecorder::ReportMsg(u"创建系统默认用户失败.");
    CloseDatabase();
    return progress.Finish(false);
  }
  CloseDatabase();
  return progress.Finish(true);
}

bool BackupLedgerToXml() {
  UpkeepProgress progress(u"数据库结构升级...\r\n原有数据备份...");
  const CString dir = GetPortfolioDir();
  if (dir.IsEmpty()) return progress.Finish(false);
  const CString folder = FormatString(u"%sXmlToReCover", dir);
  // A folder left by an earlier upgrade is removed first, so that its files cannot mix with the
  // new dump and be restored as part of this ledger.
  if (Directory::Exists(folder)) RemoveFolder(folder);
  Directory::Create(folder);
  progress.Step(0.05);
  if (!OpenDatabase()) return progress.Finish(false);
  progress.Step(0.2);
  DataManage::CXmlDump dump;
  dump.folder = folder;
  DataManage::CAcImportAndExport io;
  if (!io.ExportSystemTables(dump)) return progress.Finish(false);
  progress.Step(0.5);
  if (!io.ExportAllAccounts(dump)) return progress.Finish(false);
  progress.Step(0.8);
  CloseDatabase();
  return progress.Finish(true);
}

// Fills a fresh copy of the template from the dump BackupLedgerToXml wrote. It expects the old
// database file to be saved elsewhere already, since the template goes to the same path;
// UpgradeDatabase sees to that and puts the old file back when this returns false.
bool RebuildLedgerFromXml() {
  UpkeepProgress progress(u"数据库结构升级...\r\n新数据库构建...");
  if (!CopyTemplateDatabase()) {
    Log(u"复制新文件失败.");
    return progress.Finish(false);
  }
  progress.Step(0.05);
  if (!CreateSystemTables()) {
    Log(u"创建系统默认表失败.");
    return progress.Finish(false);
  }
  progress.Step(0.2);
  const CString dir = GetPortfolioDir();
  const CString folder = dir.IsEmpty() ? CString() : FormatString(u"%s\\XmlToReCover", dir);
  if (!Directory::Exists(folder)) {
    Log(u"不存在重建数据库所需的文件.");
    return progress.Finish(false);
  }
  progress.Step(0.3);
  if (!OpenDatabase()) return progress.Finish(false);
  progress.Step(0.4);
  DataManage::CXmlDump dump;
  dump.folder = folder;
  DataManage::CAcImportAndExport io;
  // From here `ok` carries the outcome: after the first failure the remaining restore steps are
  // skipped, while the progress steps still run and the database is closed at the end.
  bool ok = io.RestoreSystemTables(dump) != 0;
  progress.Step(0.45);
  ok = ok && io.RestoreAccountTables(dump) != 0;
  // Nothing of the old ledger may stay behind: a left-out account or a
  // skipped row fails the rebuild, and the old file is put back.
  ok = ok && dump.lostAccounts.empty() && dump.skippedRows == 0;
  progress.Step(0.5);
  // The window is hidden while the accounts are rebuilt and shown again afterwards, also when a
  // failure skipped the rebuild.
  progress.Hide();
  ok = ok && io.RebuildAccounts(dump) != 0;
  progress.Show();
  progress.Step(0.9);
  if (!ok) {
    CloseDatabase();
    return progress.Finish(false);
  }
  CloseDatabase();
  return progress.Finish(true);
}

// Moves the ledger to the new layout by way of XML. The old file is deleted only once both the
// dump and a copy beside it exist, so each later failure still has something to return to. False
// means the upgrade did not happen, even when the old file is back in place.
bool UpgradeDatabase() {
  if (!BackupLedgerToXml()) return false;
  const CString path = GetDatabasePath();
  // A path ending in "Asset.mdb" gives a copy ending in "Asset.mdb1". After a successful upgrade
  // this copy stays on disk.
  const CString kept = path.IsEmpty() ? CString() : path + u"1";
  if (path.IsEmpty() || !File::Copy(kept, path, 1)) return false;
  // The backup may fail after opening the database; nothing may hold it now.
  CloseDatabase();
  File::Delete(path);
  if (RebuildLedgerFromXml()) return true;
  // The rebuild may have reopened the database it was filling: close it
  // before its file is replaced by the kept copy.
  CloseDatabase();
  RestoreDatabaseFile(path, kept);
  return false;
}

// Picks one of three courses: no database file means first use, a differing version means an
// upgrade, and otherwise the database is left alone.
bool CheckLocalDatabase() {
  const CString path = GetDatabasePath();
  bool ok = true;
  if (!File::Exists(path))
    ok = CreateDatabaseFirstUse();
  else if (IsDatabaseVersionChanged())
    ok = UpgradeDatabase();
  if (!ok) return false;
  // Comes last and only after success: a failed creation or upgrade returns above without changing
  // the version file, so the next check can try again.
  return Qn::Portfolio::CQnAMModule::GetInstance()->ChangeDBFileVersion() != 0;
}

}  // namespace Qn::AM
