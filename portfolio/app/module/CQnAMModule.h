#pragma once
// The portfolio module: where the ledger lives, its database connection and
// version file, the portfolio's own login before a frame opens, messages to
// the user, and the error text and totals window the portfolio windows share.
#include "platform/base/CString.h"

class CWnd;

namespace Qn::Portfolio {

// How ReportMsg reports: a message box, a log line, or both.
enum emReportType { kReportBox = 1, kReportLog = 2, kReportBoxAndLog = 3 };

class CQnAMModule {
 public:
  // The one module object, built on first use.
  static CQnAMModule* GetInstance();

  // Creates the module folder: the path (normalised) or the program's folder
  // + "Portfolior\". Answers 1 only when already initialised, which nothing
  // marks, so its answer is no success flag.
  int Init(const WCHAR* path);
  int IsInit() const { return s_initialised; }
  // Checks (creating or upgrading) and opens the ledger and, unless a
  // portfolio user is logged in with a current account, runs the login
  // dialog: 1 when a user and an account are logged in. A cancelled dialog
  // leaves nobody logged in. The connection is closed on every return; it
  // reopens itself for the next statement.
  int UserInitLogin();
  // A null text, or another mode, does nothing.
  static void ReportMsg(const WCHAR* text, emReportType mode);
  // ReportMsg(text, kReportLog): a line in the system log only.
  static void LogMsg(const WCHAR* text) { ReportMsg(text, kReportLog); }

  // The information strip of the open frame, which views notify after they
  // reload; not owned.
  CWnd* GetAssetTotalInfoWnd() const { return m_totalInfoWnd; }
  void SetAssetTotalInfoWnd(CWnd* wnd) { m_totalInfoWnd = wnd; }

  void SetErrorMsg(const CString& text) { m_errorText = text; }
  CString GetLastError() const { return m_errorText; }

  // The profile's Asset folder with '\' separators and a trailing '\';
  // empty when the profile gives none.
  CString GetAMDirPath() const;
  // The folder + "Asset.mdb"; empty when the folder is.
  CString GetAMDBPath() const;

  // Opens the ledger connection on GetAMDBPath; 1 on success, 0 for an
  // empty path or a failed open (a missing file is not created).
  int DBOpen();
  // Closes the connection; it keeps its string and reopens for the next
  // statement.
  void DBClose();

  // The layout tag after the marker word in "DBFileVersion.dat" (UTF-16LE up
  // to the first zero unit); empty when the file is missing, empty or
  // unmarked.
  CString GetDBFileVersion() const;
  // This build's layout tag.
  CString GetDBOpVersion() const;
  // Writes the marker and this build's tag (UTF-16LE, no byte-order mark, no
  // terminator); 1 on success, 0 when the file cannot be written.
  int ChangeDBFileVersion();
  // 1 when the stored tag is this build's.
  int IsVersionIdentical() const;

 private:
  CQnAMModule() = default;

  static int s_initialised;
  CWnd* m_totalInfoWnd = nullptr;
  CString m_errorText;
};

}  // namespace Qn::Portfolio

namespace Qn::AM {

// The portfolio folder (CQnAMModule::GetAMDirPath) for callers without the module.
CString GetAssetDirPath();

}  // namespace Qn::AM
