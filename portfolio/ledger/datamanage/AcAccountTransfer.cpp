// Account export to a zip archive of its table files, and import of such an
// archive as a new account of the logged-on user.
#include <atomic>

#include "core/zip/Unzip.h"
#include "core/zip/Zip.h"
#include "driver/io/Directory.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/AccountArchive.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::DataManage {
namespace acaccounttransfer {

using Qn::Drive::IO::Directory;

constexpr int kBadArchive = -8;
constexpr int kNotLoaded = -1;
constexpr int kDatabaseFailure = -13;

// A folder made new for one call below the parent (which ends with a
// separator), so that nothing of the user's is ever cleared; without a
// trailing separator. Empty when none could be made.
CString MakeOwnFolder(const CString& parent, const WCHAR* stem) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const CString path = FormatString(u"%s~%s.%u.%u", parent, stem, static_cast<unsigned>(GetTickCount()),
                                      counter.fetch_add(1));
    if (CreateDirectory(path)) return path;
  }
  return CString();
}

// The rows of a file mapped onto the table's own columns by name; a column
// the file lacks reads "NULL_COL" (stored as empty).
Qn::Core::Table MapColumns(const GL::CTableDef& fileDef, const Qn::Core::Table& fileRows, const GL::CTableDef& def) {
  Qn::Core::Table rows;
  const int count = def.columns.GetSize();
  for (int i = 0; i < count; ++i) rows.AddCol(Qn::Core::dtype_val_string, false);
  rows.AddRow(fileRows.GetRowCount());
  for (int i = 0; i < count; ++i) {
    const CString name(def.columns[i].name);
    int source = -1;
    for (int j = 0; j < fileDef.columns.GetSize() && static_cast<uint32_t>(j) < fileRows.GetColCount(); ++j)
      if (name.CompareNoCase(fileDef.columns[j].name) == 0) {
        source = j;
        break;
      }
    for (uint32_t row = 0; row < fileRows.GetRowCount(); ++row) {
      CString text(NullColumnText);
      if (source >= 0) fileRows.GetCell(static_cast<uint32_t>(source), row, text);
      rows.SetCell(static_cast<uint32_t>(i), row, text);
    }
  }
  return rows;
}

}  // namespace acaccounttransfer

using namespace acaccounttransfer;

int CAcImportAndExport::ExportAccount(const CString& account, const CString& folder, const CString& fileName) {
  if (account.IsEmpty() || folder.IsEmpty() || fileName.IsEmpty()) return 0;
  const CString temp = MakeOwnFolder(folder, u"Temp");
  if (temp.IsEmpty()) return 0;
  CXmlDump dump;
  dump.folder = temp;
  ExportAccountToFolder(account, dump);
  const CString accountFolder = GetAccountFolder(dump, account);
  const CString accountDir = accountFolder + u"\\";
  int result = 0;
  if (!accountFolder.IsEmpty() && Directory::Exists(accountDir)) {
    CStringArray files;
    Directory::GetFiles(files, accountDir, u"*.xml");
    MorLib::Compress::Zip archive;
    if (archive.Open(FormatString(u"%s%s", folder, fileName), 0)) {
      for (int i = 0; i < files.GetSize(); ++i) archive.AddFile(accountDir + files[i], files[i]);
      archive.Close();
      result = 1;
    }
  }
  RemoveFolder(temp);
  return result;
}

int CAcImportAndExport::ImportAccountTables(const std::vector<CString>& names, const CString& folder) {
  if (folder.IsEmpty()) return 0;
  CString picked[6];
  for (int i = 0; i < 6; ++i) {
    for (const CString& name : names)
      if (name.Find(kAccountTablePrefixes[i]) == 0) {
        picked[i] = name;
        break;
      }
    if (picked[i].IsEmpty()) return 0;
  }
  if (!Directory::Exists(folder)) return 0;
  CStringArray files;
  Directory::GetFiles(files, folder, u"*.xml");
  CString dir = folder;
  if (dir.Right(1) == u"\\") dir = dir.Left(dir.GetLength() - 1);
  for (int i = 0; i < 6; ++i) {
    CString file;
    for (int f = 0; f < files.GetSize() && file.IsEmpty(); ++f)
      if (files[f].Find(kAccountTablePrefixes[i]) >= 0) file = files[f];
    if (file.IsEmpty()) {
      // Without its file the account keeps its default interest rates.
      if (CString(kAccountTablePrefixes[i]) == u"UT_IRate") continue;
      return 0;
    }
    const CXmlTableFile source(FormatString(u"%s\\%s", dir, file), file.Left(file.Find(u".xml")));
    GL::CTableDef fileDef;
    Qn::Core::Table fileRows;
    if (!source.ReadColDefs(fileDef) || !source.ReadRows(fileRows)) return 0;
    const std::unique_ptr<GL::CCommonTab> target = CreateTableObject(picked[i]);
    if (!target) return 0;
    GL::CTableDef def;
    target->GetColDefs(def);
    if (!WriteTableToDB(MapColumns(fileDef, fileRows, def), def)) return 0;
  }
  return 1;
}

int CAcImportAndExport::ImportAccounts(const CString& folder, const CString& name) {
  const CString archivePath = FormatString(u"%s%s.zip", folder, name);
  std::vector<CString> entries;
  if (!CheckAccountArchive(archivePath, entries)) return kBadArchive;
  const CString unpackDir = MakeOwnFolder(folder, u"Import");
  if (unpackDir.IsEmpty()) return kBadArchive;
  {
    MorLib::Compress::Unzip archive;
    if (!archive.Open(archivePath) || !archive.ExTractWholeZip(unpackDir + u"\\")) {
      RemoveFolder(unpackDir);
      return kBadArchive;
    }
  }
  CLoginSession* session = CLoginSession::GetInstance();
  CString user;
  CString previous;
  {
    auto lock = session->Hold();
    if (CUserInfo* info = session->GetCurrentUser()) user = info->userName;
    if (session->IsAccountLoaded()) previous = session->GetCurrentAccount()->GetName();
  }
  if (user.IsEmpty()) {
    RemoveFolder(unpackDir);
    return kNotLoaded;
  }
  if (const int created = CreateAccount(name, user); created != 0) {
    RemoveFolder(unpackDir);
    return created;
  }
  // The new account is filled and recalculated in an object of this call's
  // own, outside the session and its lock; the account current before stays
  // current until the new one is complete. Nothing else can reach the object.
  LC::CAssetAccount account(name);
  const bool loaded = account.CheckLoad();
  std::vector<CString> names;
  if (loaded) {
    names = {account.GetEventTableName(0), account.GetEventTableName(LC::CAssetAccount::kTradeEventCode)};
    for (int i = 0; i < LC::CAssetAccount::kSettingTableCount; ++i) names.push_back(account.GetSettingTableName(i));
  }
  const int filled = loaded ? ImportAccountTables(names, unpackDir) : 0;
  RemoveFolder(unpackDir);
  if (!loaded || !filled) {
    DeleteAccount(name, user);
    return loaded ? kDatabaseFailure : kNotLoaded;
  }
  GL::CFundTabRow first;
  if (GL::CFundTab(names[0]).SelectFirst(first) && !first.date.IsEmpty()) {
    CQnAMDateTime start(first.date);
    start.AddSeconds(-1);
    account.SetCreateDateTime(start);
    account.SetModifyDateTime(start);
    // Written now: the recalculation starts from them, and a crash before
    // the unload must not lose them.
    if (!account.SaveRow()) {
      account.Unload();
      DeleteAccount(name, user);
      return kDatabaseFailure;
    }
  }
  const int recalculated = LC::CAssetEventManagerProxy(&account).RecalculateFromModifyTime();
  account.Unload();
  if (recalculated != 0) {
    DeleteAccount(name, user);
    return recalculated;
  }
  // The login unloads the account current before, which stores its state;
  // when the new one does not load, the previous one is logged in again.
  if (session->LoginAccount(user, name)) return 0;
  if (!previous.IsEmpty()) session->LoginAccount(user, previous);
  DeleteAccount(name, user);
  return kNotLoaded;
}

}  // namespace Qn::AM::DataManage
