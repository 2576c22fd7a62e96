#include "profile/SystemPath.h"

#include "core/base/OS.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramFolder.h"
#include "profile/UserName.h"

namespace Qn::Core {

namespace {

// Sets the text and creates the folder; a folder that cannot be created
// keeps its text all the same.
void SetAndCreate(CString& text, const CString& path) {
  text = path;
  MorLib::OS::CreatePath(path);
}

// Deletes every file of the folder; entries that are folders stay.
void DeleteFilesIn(const CString& folder) {
  CFileFind finder;
  BOOL more = finder.FindFile(folder + u"\\*.*");
  while (more) {
    more = finder.FindNextFile();
    const CString path = folder + u'\\' + finder.GetFileName();
    if (finder.IsDots() || GetFileAttributes(path) == FILE_ATTRIBUTE_DIRECTORY)
      continue;
    try {
      CFile::Remove(path);
    } catch (const CFileException&) {
      // A file in use stays; the next clean-up tries again.
    }
  }
}

}  // namespace

SystemPath* SystemPath::GetInstance() {
  static SystemPath instance;
  return &instance;
}

SystemPath::SystemPath() : m_strExePath(GetProgramFolder()) { CreatePath(); }

void SystemPath::CreatePath() {
  SetAndCreate(m_strMiscPath, m_strExePath + u"Config\\Misc");
  SetAndCreate(m_strAssetPath, m_strExePath + u"Asset");
  SetAndCreate(m_strDataPath, m_strExePath + u"Data");
  SetAndCreate(m_strXMLPath, m_strExePath + u"XML");
  SetAndCreate(m_strHisHqPath, m_strExePath + u"HisHq");
  SetAndCreate(m_strHisRealPath, m_strExePath + u"HisReal");
  SetAndCreate(m_strHisDayPath, m_strExePath + u"HisDay");
  SetAndCreate(m_strHisMinePath, m_strExePath + u"HisMine");
  SetAndCreate(m_strSystemDataPath, m_strExePath + u"System");
  SetAndCreate(m_strConfigPath, m_strExePath + u"Config");
  SetAndCreate(m_strConfigUIPath, m_strConfigPath + u"\\UI");
  SetAndCreate(m_strConfigHtmlPath, m_strConfigPath + u"\\Html");
  SetAndCreate(m_strConfigExcelPath, m_strConfigPath + u"\\Excel");
  SetAndCreate(m_strUserPath, m_strExePath + u"Users");
  SetAndCreate(m_strLogPath, m_strExePath + u"Log");
  SetAndCreate(m_strUpdatePath, m_strExePath + u"Update");
  SetAndCreate(m_strTempPath, m_strExePath + u"Temp");
}

void SystemPath::SetUserName(CString name) { m_strUserName = std::move(name); }

void SystemPath::CreateUserPath() {
  // The name comes from the login hand-over; it must not lead the folders
  // out of Users.
  if (m_strUserName.IsEmpty() || !IsValidUserName(m_strUserName))
    return;
  m_strUserPath = m_strExePath + u"Users\\" + m_strUserName;
  SetAndCreate(m_strWarningPath, m_strUserPath + u"\\Warning");
  SetAndCreate(m_strBlockPath, m_strUserPath + u"\\Block");
  SetAndCreate(m_strStatTemplatePath, m_strUserPath + u"\\StatTemplate");
}

void SystemPath::DeleteFileQn() {
  DeleteFilesIn(m_strTempPath);
  DeleteFilesIn(m_strHisRealPath + u'\\' + kHisRealIndexFolder);
}

}  // namespace Qn::Core
