#pragma once
// Where the calculation files live: the three configuration folders under
// the program folder (dictionaries and config.ini) and the user's export and
// screening template folders. Fixed when first asked for.
#include "platform/base/CString.h"

class CfgManager {
 public:
  static CfgManager* GetInstance();

  // Each ends in a backslash.
  CString GetStockIndicatorPath() const { return m_exeFolder + u"Config\\Report\\Stock\\"; }
  CString GetCommonIndicatorPath() const { return m_exeFolder + u"Config\\Report\\Common\\"; }
  CString GetFundIndicatorPath() const { return m_exeFolder + u"Config\\Report\\Fund\\"; }
  // Without a trailing backslash; the program folder (with its backslash)
  // when the template folder cannot be made.
  CString GetExportTemplatePath() const { return m_exportFolder; }
  CString GetFilterTemplatePath() const { return m_filterFolder; }

  CfgManager(const CfgManager&) = delete;
  CfgManager& operator=(const CfgManager&) = delete;

 protected:
  // The program folder (with its backslash) and the user's statistics-template folder.
  CfgManager(const CString& exeFolder, const CString& templates);

 private:
  // The template folder of that name, made with its parents, else the program folder.
  CString TemplateFolder(const CString& templates, const char16_t* name) const;

  CString m_exeFolder;
  CString m_exportFolder;
  CString m_filterFolder;
};
