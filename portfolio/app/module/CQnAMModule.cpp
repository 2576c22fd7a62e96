/*
 * Locates the ledger folder, opens and closes the database connection, and takes the user through
 * login. The paths build on each other: GetAMDirPath gives the folder, GetAMDBPath adds the
 * database file name, and DBOpen puts the result into a connection string. The version methods
 * share that folder, and GetDBFileVersion reads back what ChangeDBFileVersion wrote. The
 * connection belongs to the CDBConnection instance, so opening or closing it here affects other
 * ledger code that uses that instance.
 */
#include "portfolio/app/module/CQnAMModule.h"

#include <string>

#include "driver/io/CLogRecorder.h"
#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/base/CFile.h"
#include "platform/base/CFileException.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/windows/CLoginDlg.h"
#include "profile/SystemPath.h"

namespace Qn::Portfolio {

namespace {

// Joins without adding a separator, so the folder must already end in one, as GetAMDirPath returns
// it.
CString VersionFilePath(const CString& folder) { return folder + AM::DBVersionFileName; }

}  // namespace

int CQnAMModule::s_initialised = 0;

CQnAMModule* CQnAMModule::GetInstance() {
  static CQnAMModule module;
  return &module;
}

int CQnAMModule::Init(const WCHAR* path) {
  if (s_initialised) return 1;
  CString folder;
  if (path) {
    folder = path;
    Drive::IO::Directory::FormatPath(folder);
  } else {
    Drive::IO::Directory::GetCurDir(folder, 0);
    folder += u"Portfolior\\";
  }
  if (!Drive::IO::Directory::CheckPath(folder)) {
    CString text;
    text.Format(u"fail to check path : %s", folder);
    Log::CLogRecorder::ReportMsg(text);
  }
  return 0;
}

int CQnAMModule::UserInitLogin() {
  int loggedIn = 0;
  // The check comes before DBOpen because opening does not create a missing ledger file.
  if (!AM::CheckLocalDatabase()) {
    Log::CLogRecorder::ReportMsg(u"检查本地数据库失败.");
  } else if (DBOpen()) {
    loggedIn = 1;
    AM::CLoginSession* session = AM::CLoginSession::GetInstance();
    // The dialog is built and shown only when no account is loaded, since && stops at the first
    // false operand.
    if (!session->IsAccountLoaded() && AM::UI::DLG::CLoginDlg().DoModal() != IDOK) {
      Log::CLogRecorder::ReportMsg(u"取消登陆");
      // A user left without an account is no login either.
      session->Logout();
      loggedIn = 0;
    }
  }
  DBClose();
  return loggedIn;
}

void CQnAMModule::ReportMsg(const WCHAR* text, emReportType mode) {
  if (!text) return;
  if (mode == kReportBox || mode == kReportBoxAndLog) AfxMessageBox(text, MB_OK);
  if (mode == kReportLog || mode == kReportBoxAndLog) Log::CLogRecorder::GetInstance()->WriteToLog(text, 0);
}

CString CQnAMModule::GetAMDirPath() const {
  CString folder = Core::SystemPath::GetInstance()->GetAssetPath();
  Drive::IO::Directory::FormatPath(folder);
  return folder;
}

CString CQnAMModule::GetAMDBPath() const {
  const CString folder = GetAMDirPath();
  // An empty folder must stay empty: the bare file name would be a relative path, and DBOpen's
  // test for an empty path would miss it.
  return folder.IsEmpty() ? CString() : folder + AM::DBFileName;
}

int CQnAMModule::DBOpen() {
  const CString path = GetAMDBPath();
  if (path.IsEmpty()) return 0;
  CString connection;
  connection.Format(u"DBQ=%s;DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=%s;PWD=%s;",
                    static_cast<const WCHAR*>(path), u"", u"");
  return AM::CDBConnection::GetInstance()->Open(connection);
}

void CQnAMModule::DBClose() { AM::CDBConnection::GetInstance()->Close(); }

CString CQnAMModule::GetDBFileVersion() const {
  const CString folder = GetAMDirPath();
  if (folder.IsEmpty()) return CString();
  CFile file;
  if (!file.Open(VersionFilePath(folder), CFile::modeRead | CFile::shareDenyNone)) return CString();
  std::u16string text;
  try {
    unsigned char bytes[2];
    // Reads one UTF-16 unit at a time; a single odd byte at the end stops the loop and is dropped.
    while (file.Read(bytes, 2) == 2) {
      // The low byte comes first: 0x41 0x00 becomes 0x0041, the letter A.
      const char16_t unit = static_cast<char16_t>(bytes[0] | bytes[1] << 8);
      if (unit == 0) break;
      text.push_back(unit);
    }
  } catch (const CFileException&) {
    // A read error discards the units already collected, so a half-read tag is not returned as a
    // version.
    return CString();
  }
  const std::u16string_view marker = AM::DBVersionMarker;
  // The marker must be the very first text; a byte-order mark in front of it would make the file
  // count as unmarked.
  if (!text.starts_with(marker)) return CString();
  return CString(text.substr(marker.size()));
}

CString CQnAMModule::GetDBOpVersion() const { return AM::DBVersionTag; }

int CQnAMModule::ChangeDBFileVersion() {
  const CString folder = GetAMDirPath();
  if (folder.IsEmpty()) return 0;
  // The marker goes first because GetDBFileVersion strips it from the start and returns the rest
  // as the tag.
  const CString text = CString(AM::DBVersionMarker) + GetDBOpVersion();
  // The platform keeps no hidden attribute and the name has no leading dot,
  // so the file is never hidden.
  return Drive::IO::File::WriteText(VersionFilePath(folder), text) ? 1 : 0;
}

// A missing or unmarked file reads as empty and so differs from a non-empty build tag.
int CQnAMModule::IsVersionIdentical() const { return GetDBFileVersion() == GetDBOpVersion() ? 1 : 0; }

}  // namespace Qn::Portfolio

namespace Qn::AM {

CString GetAssetDirPath() { return Portfolio::CQnAMModule::GetInstance()->GetAMDirPath(); }

}  // namespace Qn::AM
