#pragma once
// The program's folders and, once a user is known, the user's folders.
#include "platform/base/CString.h"

namespace Qn::Core {

class SystemPath {
 public:
  // The process-wide instance, built on the first call (from the start-up
  // thread) and destroyed at process exit.
  static SystemPath* GetInstance();

  // Takes the program folder and creates the program-wide folders.
  SystemPath();

  // Sets and creates the program-wide folders; the user folder goes back to
  // program folder + "Users". Failures are not reported.
  void CreatePath();
  // The user whose folders CreateUserPath makes; nothing else changes.
  void SetUserName(CString name);
  // The user folder becomes program folder + "Users\" + user name and the
  // per-user folders are set and created below it. Nothing happens for an
  // empty name or one that would leave the Users folder; running it again
  // gives the same folders.
  void CreateUserPath();
  // Deletes the files (not the folders) in the temporary folder and in the
  // intraday history's index folder.
  void DeleteFileQn();

  // The folder below GetHisRealPath() in which the intraday-history service
  // keeps each security's index of days, spelt as on disk.
  static constexpr const char16_t* kHisRealIndexFolder = u"index";

  // The program folder ends in a backslash, no other folder does.
  CString GetExePath() const { return m_strExePath; }
  CString GetMiscPath() const { return m_strMiscPath; }
  CString GetAssetPath() const { return m_strAssetPath; }
  CString GetBlockPath() const { return m_strBlockPath; }
  CString GetDataPath() const { return m_strDataPath; }
  CString GetXMLPath() const { return m_strXMLPath; }
  CString GetHisHqPath() const { return m_strHisHqPath; }
  CString GetHisRealPath() const { return m_strHisRealPath; }
  CString GetHisDayPath() const { return m_strHisDayPath; }
  CString GetHisMinePath() const { return m_strHisMinePath; }
  CString GetConfigPath() const { return m_strConfigPath; }
  CString GetConfigUIPath() const { return m_strConfigUIPath; }
  CString GetConfigHtmlPath() const { return m_strConfigHtmlPath; }
  CString GetConfigExcelPath() const { return m_strConfigExcelPath; }
  CString GetSystemDataPath() const { return m_strSystemDataPath; }
  CString GetUserPath() const { return m_strUserPath; }
  CString GetLogPath() const { return m_strLogPath; }
  CString GetUpdatePath() const { return m_strUpdatePath; }
  CString GetTempPathW() const { return m_strTempPath; }
  // Empty until CreateUserPath has run.
  CString GetWarningPath() const { return m_strWarningPath; }
  CString GetStatTemplatePath() const { return m_strStatTemplatePath; }

 private:
  CString m_strExePath;
  CString m_strMiscPath;
  CString m_strAssetPath;
  CString m_strBlockPath;
  CString m_strDataPath;
  CString m_strXMLPath;
  CString m_strHisHqPath;
  CString m_strHisRealPath;
  CString m_strHisDayPath;
  CString m_strHisMinePath;
  CString m_strConfigPath;
  CString m_strConfigUIPath;
  CString m_strConfigHtmlPath;
  CString m_strConfigExcelPath;
  CString m_strSystemDataPath;
  CString m_strUserPath;
  CString m_strLogPath;
  CString m_strUpdatePath;
  CString m_strTempPath;
  CString m_strWarningPath;
  CString m_strStatTemplatePath;
  CString m_strUserName;
};

}  // namespace Qn::Core
